# Runs a test program under Wine for CTest (the programs that share the build's Wine
# prefix and display): `cmake -DWINE_RUN=tools/wine-run -DPROGRAM=x_tests.exe
# -DOUTPUT=file -P RunTestProgram.cmake [-- ARGS...]`. The program writes into OUTPUT,
# not into CTest's pipe, which is shown when it ends: a program that Wine starts in
# the background for it (its services or desktop, when the prefix's server had to
# start again) and that outlives it holds the file, and cannot keep the test
# waiting for the pipe's end until that server ends. The exit status is the
# program's.
cmake_minimum_required(VERSION 3.25)
set(arguments "")
set(take FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(take)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(take TRUE)
  endif()
endforeach()
execute_process(COMMAND ${WINE_RUN} ${PROGRAM} ${arguments} RESULT_VARIABLE result
                OUTPUT_FILE ${OUTPUT} ERROR_FILE ${OUTPUT}.err)
foreach(file ${OUTPUT} ${OUTPUT}.err)
  file(READ ${file} text)
  if(NOT text STREQUAL "")
    string(REGEX REPLACE "\n$" "" text "${text}")
    message(NOTICE "${text}")
  endif()
endforeach()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()

# Runs the Session host on one script under Wine's trace of loaded libraries and
# checks whether the host's own process loaded the display driver (winex11.drv).
# A script of text commands must run without it: connecting to the display is the
# largest part of a start-up. A script that draws a graph must load it, which shows
# that the check sees the driver when it is there.
#   cmake -DPROGRAM=qvxsession.exe -DWINE_RUN=tools/wine-run -DSCRIPT=file.qvx
#         -DWORK=folder -DDRIVER=YES|NO -P RunSessionDisplayUse.cmake
if(NOT DEFINED ENV{DISPLAY} OR "$ENV{DISPLAY}" STREQUAL "")
  message(FATAL_ERROR "the display-use check needs the test display (DISPLAY is not set)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${SCRIPT} NAME)
file(COPY ${SCRIPT} DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEDEBUG=+loaddll ${WINE_RUN} ${PROGRAM} ${name}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE trace)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qvxsession ended with ${result} on ${name}:\n${output}")
endif()
# Every trace line starts with the process's number; the host's is the one that
# loaded qvxsession.exe (a Wine server started by this run adds its own programs).
if(NOT trace MATCHES "([0-9a-f]+):trace:loaddll:[^\n]*qvxsession\\.exe")
  message(FATAL_ERROR "no trace of qvxsession.exe being loaded: the check cannot see its libraries\n${trace}")
endif()
set(process ${CMAKE_MATCH_1})
if(trace MATCHES "${process}:trace:loaddll:[^\n]*winex11\\.drv")
  set(loaded YES)
else()
  set(loaded NO)
endif()
if(NOT loaded STREQUAL DRIVER)
  message(FATAL_ERROR "${name}: display driver loaded ${loaded}, expected ${DRIVER}\n${output}")
endif()

# The deadline of a test program's end (the test test_exit_deadline, run by CTest as
# `cmake -DWINE_RUN=tools/wine-run -DFIXTURE=exit_deadline_fixture.exe -P`): the
# fixture's test passes, but at its exit a clean-up waits for ever; with a deadline
# of 3 s the program ends by itself with status 3 and names the window it left.
cmake_minimum_required(VERSION 3.25)
set(ENV{QVX_TEST_EXIT_DEADLINE} 3)
# This limit only keeps the check from waiting on a program that breaks the rule.
execute_process(COMMAND ${WINE_RUN} ${FIXTURE} RESULT_VARIABLE result TIMEOUT 120
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failures "")
if(NOT result STREQUAL "3")
  list(APPEND failures "the fixture ended with \"${result}\", not status 3")
endif()
foreach(expected "[  PASSED  ] 1 test."
                 "test program: the process did not end within 3 s after its last test; still there:"
                 "  window \"a window left open\" (class Static)")
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND failures "no \"${expected}\" in its output")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\noutput:\n${out}${err}")
endif()

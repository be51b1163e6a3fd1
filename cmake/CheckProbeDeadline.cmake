# The deadline rule of the end-to-end tests' probe (the test probe_deadlines, run by
# CTest as `cmake -DWINE_RUN=tools/wine-run -DPROBE=qvxprobe.exe -P`, on a display
# where no program runs): each wait for a window that never comes ends by itself
# after its seconds with status 1 and says what did not come.
cmake_minimum_required(VERSION 3.25)
set(cases
  "wait|a frame with a Session window"
  "prompt|the prompt"
  "dialog|a dialog of the program")
set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 verb)
  list(GET fields 1 what)
  # The probe's own deadline is 2 s; this one only keeps the check from waiting on
  # a probe that breaks the rule.
  execute_process(COMMAND ${WINE_RUN} ${PROBE} ${verb} 2 RESULT_VARIABLE result TIMEOUT 120
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(expected "qvxprobe: ${what} did not come in 2 s")
  if(NOT result STREQUAL "1")
    list(APPEND failures "qvxprobe ${verb} 2 ended with ${result}, not 1")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at LESS 0)
    list(APPEND failures "qvxprobe ${verb} 2 did not say \"${expected}\": [${err}]")
  endif()
endforeach()
if(failures)
  foreach(failure ${failures})
    message(NOTICE "  ${failure}")
  endforeach()
  message(FATAL_ERROR "the probe's waits broke the deadline rule")
endif()
message(STATUS "each of the probe's waits ended after its deadline with what it waited for")

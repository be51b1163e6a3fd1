# The message-number check (run by CTest as `cmake -DAPP=<folder> -P`).
#
# A numbered message is reported by its name from qvxmessages.h, never by a
# literal: every REPERR, REPERK or SUBCERR call in the sources below APP (their
# tests/ folders aside, where the recorder's own tests feed it plain numbers) whose
# first argument starts with a digit fails the check.

cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources ${APP}/*.cpp ${APP}/*.h)
set(failures "")
foreach(source ${sources})
  file(RELATIVE_PATH where ${APP} ${source})
  if(where MATCHES "(^|/)tests/")
    continue()
  endif()
  file(STRINGS ${source} calls REGEX "(REPERR|REPERK|SUBCERR)[ \t]*\\([ \t]*[0-9]")
  foreach(call ${calls})
    string(STRIP "${call}" call)
    string(REPLACE ";" "," call "${call}")
    list(APPEND failures "${where}: ${call}")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "message numbers written as literals (name them from qvxmessages.h):\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "message-number check: ${count} files, every message named")

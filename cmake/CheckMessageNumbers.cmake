# The message-number check (run by CTest as `cmake -DAPP=<folder> -P`).
#
# A numbered message is reported by its name from qvxmessages.h, never by a
# literal, and with a named severity (sev:: of qvxseverities.h), never a number. In
# the sources below APP (their tests/ folders aside, where the recorder's own tests
# feed it plain numbers) the check fails
# - every REPERR, REPERK or SUBCERR call whose first argument starts with a digit;
# - every REPERR or REPERK call, and every report of the kernels
#   (mKernelReports().message), whose last argument, the severity, is a number
#   literal, also where the call spans lines;
# - every OUTTEXT or OUTERROR call that measures its own text (its count taken from
#   strlen, sizeof, char_traits, .size() or .length(), or a number written beside a
#   quoted text): the command kit (interp/CommandKit.h) puts a whole text, and a
#   string_view of it a part. The kit's own file and the output line's, which the
#   kit is built on, are the two places such a call belongs;
# - every read of a command's arguments or of its error count in an older spelling
#   (GETNARG, GETAVAL, GETAKIND, GETIERR, ArgNumber, the parsed command's ArgCount,
#   ArgKind, ArgRef and ArgGroup fields, a comparison of mErrorState().IERROR)
#   outside the interpreter's folder (and the layers below it, which the error
#   recorder and the parsed command's record serve and the kit cannot): the kit's mArgCount, mArgKind, mArgRef,
#   mArgGroup and mErrorCount read them, counted from 1, in every command.

cmake_minimum_required(VERSION 3.25)

# One argument list of a call: text without ";" and with parentheses nested once.
set(arguments "([^;()]|\\([^;()]*\\))*")
set(severityCall "(REPERR|REPERK|mKernelReports\\(\\)\\.message)[ \t\r\n]*\\(${arguments},[ \t\r\n]*[0-9]+[ \t\r\n]*\\)")
# An output call whose count, its first argument, is measured from a text.
set(space "[ \t\r\n]*")
set(measuredCall "OUT(TEXT|ERROR)${space}\\([^,;]*(strlen${space}\\(|sizeof|char_traits|\\.size${space}\\(${space}\\)|\\.length${space}\\(${space}\\))[^,;]*,[^;]*")
set(literalCountCall "OUT(TEXT|ERROR)${space}\\(${space}[0-9]+${space},${space}\"[^;]*")
set(outputOwners "interp/CommandKit.cpp" "interp/OutputLine.cpp")
# An older argument or error-count read: a word not preceded by a name character.
set(oldArgumentRead "(^|[^A-Za-z0-9_])(GETNARG|GETAVAL|GETAKIND|GETIERR|ArgNumber)[ \t]*\\(|[A-Za-z0-9_)]\\.(ArgCount|ArgKind|ArgRef|ArgGroup)([^A-Za-z0-9_]|$)|mErrorState\\(\\)\\.IERROR[ \t]*([<>!]|==)")

# Appends to the list `out` each line of `source` that matches `regex`, as
# "where: line" (stripped, its ";" shown as ",").
function(append_matching_lines out source where regex)
  file(STRINGS ${source} lines REGEX "${regex}")
  set(found ${${out}})
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(REPLACE ";" "," line "${line}")
    list(APPEND found "${where}: ${line}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources ${APP}/*.cpp ${APP}/*.h)
set(failures "")
set(severities "")
set(measured "")
set(oldReads "")
foreach(source ${sources})
  file(RELATIVE_PATH where ${APP} ${source})
  if(where MATCHES "(^|/)tests/")
    continue()
  endif()
  append_matching_lines(failures ${source} ${where} "(REPERR|REPERK|SUBCERR)[ \t]*\\([ \t]*[0-9]")
  file(READ ${source} text)
  string(REGEX MATCHALL "${severityCall}" calls "${text}")
  foreach(call ${calls})
    string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
    list(APPEND severities "${where}: ${call}")
  endforeach()
  if(NOT where MATCHES "^(interp|compute|worksheet|kernels)/")
    append_matching_lines(oldReads ${source} ${where} "${oldArgumentRead}")
  endif()
  if(NOT where IN_LIST outputOwners)
    string(REGEX MATCHALL "${measuredCall}|${literalCountCall}" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
      list(APPEND measured "${where}: ${call}")
    endforeach()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  set(failures "message numbers written as literals (name them from qvxmessages.h):\n${text}\n")
endif()
if(severities)
  list(JOIN severities "\n" text)
  string(APPEND failures "severities written as numbers (name them sev::kNote, sev::kError, sev::kSevere):\n${text}")
endif()
if(measured)
  list(JOIN measured "\n" text)
  string(APPEND failures "\noutput calls that measure their own text (use mPutText, mPutLine, mPutForcedLine or mPutError of interp/CommandKit.h):\n${text}")
endif()
if(oldReads)
  list(JOIN oldReads "\n" text)
  string(APPEND failures "\narguments or error counts read in an older spelling (use mArgCount, mArgKind, mArgRef, mArgGroup, mSetArgCount, mSetArgGroup or mErrorCount of interp/CommandKit.h):\n${text}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH sources count)
message(STATUS "message-number check: ${count} files, every message and severity named, no output call measuring its text, arguments read through the kit")

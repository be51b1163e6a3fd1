# The hook check (run by CTest as `cmake -DROOT=<source folder> -P`).
#
# The base library's hooks (qvxSetPromptHook, qvxSetExitHook, qvxSetSysAllocHook)
# are for the tests, the benchmarks and the windowless Session host, which install
# them. No product source may call a setter: a routine that set one to read it back
# would ask whether a test is watching and behave one way for the test and another
# for the user. A prompt of a deliverable goes through its prompt service instead
# (shell/ProgramPrompts.h for the program, GraphPrompts in qvxgraf), which a test
# replaces whole.

cmake_minimum_required(VERSION 3.25)

# Every deliverable's folder but the base library's, which defines the setters; not
# the build, the benchmarks or the build tools.
file(GLOB folders LIST_DIRECTORIES true ${ROOT}/*)
list(FILTER folders EXCLUDE REGEX "^${ROOT}/(build[^/]*|base|bench|cmake|tools|\\..*)$")
set(sources "")
foreach(folder ${folders})
  if(IS_DIRECTORY ${folder})
    file(GLOB_RECURSE found ${folder}/*.cpp ${folder}/*.h)
    list(APPEND sources ${found})
  endif()
endforeach()
list(FILTER sources EXCLUDE REGEX "/(tests|libtests|testhost)/")

set(failures "")
foreach(source ${sources})
  file(STRINGS ${source} calls REGEX "qvxSet(Prompt|Exit|SysAlloc)Hook")
  if(calls)
    file(RELATIVE_PATH where ${ROOT} ${source})
    list(APPEND failures "${where}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "product sources that set the base library's test hooks:\n${text}")
endif()

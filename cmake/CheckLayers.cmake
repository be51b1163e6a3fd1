# The layer check (run by CTest as `cmake -DAPP=<app folder> -DMAP=<layers.txt> -P`).
#
# layers.txt has one line per subsystem in the order of declaration:
# NAME|LAYER|FOLDERS|USES, lists separated by commas, as qvx_subsystem records them.
# Each line is declared again, in order, through the rule of cmake/Layers.cmake: a
# USES entry that names a subsystem declared later or of a higher layer fails.
# Then every #include "x/..." in the sources of a subsystem (its folders, without
# their tests) that names another subsystem must name one the rule lets it use and
# that it USES; and every USES entry must be included somewhere in its sources.
# A folder of the program is read at its top (its subfolders are declared folders
# of their own); a folder outside the program's (../graphlib, ../filelib: a library
# beside the program) is read at every depth, all but its tests (tests/, libtests/),
# so that no file of the library, however deep, includes the program.
# The tests are held to the rule too: every #include "x/..." of a file below a
# tests/ folder (at any depth) names its own subsystem or one the rule lets that
# subsystem use (a test's includes need not be in the USES list). A test file belongs
# to the subsystem that declares the longest folder its path starts with.
# A test lives with the code it tests: each test file of a subsystem's test program
# (a *_test.cpp directly in a tests/ folder) includes a product header of its own
# subsystem itself, a header in none of the test folders (tests/, libtests/,
# testsupport/). A helper of its tests does not count, whether the test names it with
# its folder or beside it, nor does the product header a helper includes: a test
# that only reaches its subsystem through such a helper belongs with the code whose
# headers it includes.
# KEPT (optional) names a file that lists the test files kept apart all the same,
# one a line with its reason ("path  reason"; # begins a comment): each must exist
# and still include no product header of its subsystem, so that the list only
# shrinks.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

file(STRINGS ${MAP} lines)
# Every declared folder with its subsystem, as "folder|name" (a folder outside app/
# such as ../graphlib is named as its includes name it: graphlib).
set(owners "")
foreach(line ${lines})
  qvx_layer_map_line("${line}" name layer folders uses)
  foreach(folder ${folders})
    string(REGEX REPLACE "^(\\.\\./)+" "" folder "${folder}")
    list(APPEND owners "${folder}|${name}")
  endforeach()
endforeach()

# The subsystem an include path belongs to: the one that declares the longest
# folder that is a prefix of it ("stats/basic/X.h" -> stats/basic;
# "stats/basic/distrib/X.h" -> stats/basic, which declares that folder too;
# "graphlib/X.h" -> graphlib).
function(owner_of include result)
  set(best "")
  set(bestLength 0)
  foreach(entry ${owners})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 name)
    string(LENGTH "${folder}/" n)
    string(SUBSTRING "${include}" 0 ${n} head)
    if(head STREQUAL "${folder}/" AND n GREATER bestLength)
      set(best ${name})
      set(bestLength ${n})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

# The test files, as "relative path|subsystem".
file(GLOB_RECURSE testFiles RELATIVE ${APP} ${APP}/*.cpp ${APP}/*.h)
list(FILTER testFiles INCLUDE REGEX "(^|/)tests/")
set(testOwners "")
foreach(where ${testFiles})
  owner_of("${where}" owner)
  if(NOT owner STREQUAL "")
    list(APPEND testOwners "${where}|${owner}")
  endif()
endforeach()

# The includes of `source` (a path below APP) that name a subsystem other than
# `name`, as "path|subsystem" entries in `result`.
function(foreign_includes source name result)
  file(STRINGS ${APP}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  set(found "")
  foreach(include ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${include}")
    owner_of("${path}" owner)
    if(NOT owner STREQUAL "" AND NOT owner STREQUAL name)
      list(APPEND found "${path}|${owner}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Whether `source` (a path below APP) of subsystem `name` includes a product header
# of its own subsystem itself: a path that `name` owns and that goes through none of
# the test folders.
function(includes_own source name result)
  file(STRINGS ${APP}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  set(found FALSE)
  foreach(include ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${include}")
    if(path MATCHES "(^|/)(tests|libtests|testsupport)/")
      continue()
    endif()
    owner_of("${path}" owner)
    if(owner STREQUAL name)
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(failures "")
set(kept "")
if(KEPT)
  file(STRINGS ${KEPT} keptLines REGEX "^[^#]")
  foreach(keptLine ${keptLines})
    string(REGEX REPLACE "[ \t].*$" "" keptPath "${keptLine}")
    list(APPEND kept ${keptPath})
    if(NOT EXISTS ${APP}/${keptPath})
      list(APPEND failures "${keptPath} is kept apart in ${KEPT} but does not exist")
    endif()
  endforeach()
endif()

# The subsystems in their order: each is declared, and its uses and includes are
# judged while exactly those before it are declared.
set(testIncludes 0)
set(libraryFiles 0)
foreach(line ${lines})
  qvx_layer_map_line("${line}" name layer folders uses)
  qvx_layer_declare(${name} LAYER "${layer}" FOLDERS ${folders} USES ${uses} ERRORS errors)
  list(APPEND failures ${errors})
  set(included "")
  foreach(folder ${folders})
    if(folder MATCHES "^\\.\\./")
      file(GLOB_RECURSE sources RELATIVE ${APP} ${APP}/${folder}/*.cpp ${APP}/${folder}/*.h)
      list(FILTER sources EXCLUDE REGEX "/(tests|libtests)/")
      list(LENGTH sources count)
      math(EXPR libraryFiles "${libraryFiles} + ${count}")
    else()
      file(GLOB sources RELATIVE ${APP} ${APP}/${folder}/*.cpp ${APP}/${folder}/*.h)
    endif()
    foreach(where ${sources})
      foreign_includes(${where} ${name} includes)
      foreach(entry ${includes})
        string(REPLACE "|" ";" pair "${entry}")
        list(GET pair 0 path)
        list(GET pair 1 owner)
        list(APPEND included ${owner})
        qvx_layer_use_error(${name} ${layer} ${owner} error)
        if(error)
          list(APPEND failures "${where} includes ${path}: ${error}")
        elseif(NOT owner IN_LIST uses)
          list(APPEND failures "${where} includes ${path}: ${name} does not use ${owner}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  foreach(test ${testOwners})
    string(REPLACE "|" ";" pair "${test}")
    list(GET pair 0 where)
    list(GET pair 1 owner)
    if(NOT owner STREQUAL name)
      continue()
    endif()
    if(where MATCHES "(^|/)tests/[^/]+_test\\.cpp$")
      includes_own(${where} ${name} own)
      if(own AND where IN_LIST kept)
        list(APPEND failures "${where} includes a product header of ${name} now: take it off ${KEPT}")
      elseif(NOT own AND NOT where IN_LIST kept)
        list(APPEND failures "${where} includes no product header of ${name}: it belongs with the code it tests")
      endif()
    endif()
    foreign_includes(${where} ${name} includes)
    foreach(entry ${includes})
      string(REPLACE "|" ";" pair "${entry}")
      list(GET pair 0 path)
      list(GET pair 1 used)
      math(EXPR testIncludes "${testIncludes} + 1")
      qvx_layer_use_error(${name} ${layer} ${used} error)
      if(error)
        list(APPEND failures "${where} includes ${path}: ${error}")
      endif()
    endforeach()
  endforeach()
  foreach(used ${uses})
    if(NOT used IN_LIST included)
      list(APPEND failures "${name} uses ${used}, but none of its sources includes it")
    endif()
  endforeach()
endforeach()

if(failures)
  qvx_layer_fail("layer check failed" "${failures}")
endif()
list(LENGTH lines subsystems)
list(LENGTH testOwners tests)
message(STATUS "layer check: ${subsystems} subsystems, every use and include as the layers allow "
               "(${libraryFiles} files of the libraries beside the program, at every depth); "
               "${tests} test files, their ${testIncludes} includes of other subsystems as the layers allow")

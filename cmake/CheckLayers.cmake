# The layer check (run by CTest as `cmake -DAPP=<app folder> -DMAP=<layers.txt> -P`).
#
# layers.txt has one line per subsystem: NAME|FOLDERS|USES, lists separated by
# commas, as app/CMakeLists.txt declares them. Every #include "x/..." in the
# sources of a subsystem (its folders, without their tests) that names another
# subsystem must name one that the subsystem USES.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${MAP} lines)
# Every declared folder with its subsystem, as "folder|name" (a folder outside app/
# such as ../graphlib is named as its includes name it: graphlib).
set(owners "")
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 folders)
  string(REPLACE "," ";" folders "${folders}")
  foreach(folder ${folders})
    string(REGEX REPLACE "^(\\.\\./)+" "" folder "${folder}")
    list(APPEND owners "${folder}|${name}")
  endforeach()
endforeach()

# The subsystem an include path belongs to: the one that declares the longest
# folder that is a prefix of it ("stats/basic/kernels/X.h" -> kernels, which
# declares that folder; "stats/basic/X.h" -> stats/basic; "graphlib/X.h" ->
# graphlib).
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

set(failures "")
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  while(count LESS 3)
    list(APPEND fields "")
    math(EXPR count "${count} + 1")
  endwhile()
  list(GET fields 0 name)
  list(GET fields 1 folders)
  list(GET fields 2 uses)
  string(REPLACE "," ";" folders "${folders}")
  string(REPLACE "," ";" uses "${uses}")
  foreach(folder ${folders})
    file(GLOB sources ${APP}/${folder}/*.cpp ${APP}/${folder}/*.h)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
      foreach(include ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${include}")
        owner_of("${path}" owner)
        if(owner STREQUAL "" OR owner STREQUAL name)
          continue()
        endif()
        if(NOT owner IN_LIST uses)
          file(RELATIVE_PATH where ${APP} ${source})
          list(APPEND failures "${where} includes ${path}: ${name} does not use ${owner}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "layer check failed:\n${text}")
endif()
list(LENGTH lines subsystems)
message(STATUS "layer check: ${subsystems} subsystems, every include as declared")

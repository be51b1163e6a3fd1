# The layer rules of the program's subsystems, in one place for the build and the
# layer check.
#
# Each subsystem of app/ has a layer number and a place in the order of declaration
# (app/CMakeLists.txt). It may use a subsystem of a lower layer, or one of its own
# layer declared before it: never one declared after it, never one of a higher
# layer. qvx_subsystem applies the rule to its USES list while the build is
# configured; cmake/CheckLayers.cmake (the test layer_check) reads the declarations
# back from the map that the build writes (build/layers.txt) and applies the same
# rule to each USES list and to each #include of the sources.

# Why `name` (layer `layer`) may not use `used`, in `result`; empty when it may.
# What counts as declared before is what qvx_layer_declare has recorded so far.
function(qvx_layer_use_error name layer used result)
  get_property(declared GLOBAL PROPERTY QVX_LAYER_${used} SET)
  get_property(usedLayer GLOBAL PROPERTY QVX_LAYER_${used})
  if(used STREQUAL name)
    set(${result} "${name} uses itself" PARENT_SCOPE)
  elseif(NOT declared)
    set(${result} "${name} uses ${used}, which is not declared before it" PARENT_SCOPE)
  elseif(usedLayer GREATER layer)
    set(${result} "${name} (layer ${layer}) may not use ${used} (layer ${usedLayer}), a higher layer" PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

# qvx_layer_declare(NAME LAYER n [FOLDERS f ...] [USES s ...] ERRORS var)
# Records the subsystem's layer (from here on it counts as declared) and its line
# of the map, NAME|LAYER|FOLDERS|USES; sets var to the rule's objections to its
# USES list, one per entry that breaks it.
function(qvx_layer_declare name)
  cmake_parse_arguments(S "" "LAYER;ERRORS" "FOLDERS;USES" ${ARGN})
  set(errors "")
  get_property(again GLOBAL PROPERTY QVX_LAYER_${name} SET)
  if(again)
    list(APPEND errors "${name} is declared twice")
  endif()
  if(NOT S_LAYER MATCHES "^[0-9]+$")
    list(APPEND errors "${name} has no layer number (LAYER '${S_LAYER}')")
  endif()
  foreach(used ${S_USES})
    qvx_layer_use_error(${name} "${S_LAYER}" ${used} error)
    if(error)
      list(APPEND errors "${error}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY QVX_LAYER_${name} ${S_LAYER})
  string(JOIN "," folders ${S_FOLDERS})
  string(JOIN "," uses ${S_USES})
  set_property(GLOBAL APPEND_STRING PROPERTY QVX_LAYER_MAP "${name}|${S_LAYER}|${folders}|${uses}\n")
  set(${S_ERRORS} "${errors}" PARENT_SCOPE)
endfunction()

# Stops with `title`, each of the list `failures` on a line of its own first (as
# written: a fatal error's own text is wrapped).
function(qvx_layer_fail title failures)
  foreach(failure ${failures})
    message(NOTICE "  ${failure}")
  endforeach()
  message(FATAL_ERROR "${title}")
endfunction()

# Splits one line of the map into the subsystem's name, layer, folders and uses
# (lists).
function(qvx_layer_map_line line nameVar layerVar foldersVar usesVar)
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  while(count LESS 4)
    list(APPEND fields "")
    math(EXPR count "${count} + 1")
  endwhile()
  list(GET fields 0 name)
  list(GET fields 1 layer)
  list(GET fields 2 folders)
  list(GET fields 3 uses)
  string(REPLACE "," ";" folders "${folders}")
  string(REPLACE "," ";" uses "${uses}")
  set(${nameVar} "${name}" PARENT_SCOPE)
  set(${layerVar} "${layer}" PARENT_SCOPE)
  set(${foldersVar} "${folders}" PARENT_SCOPE)
  set(${usesVar} "${uses}" PARENT_SCOPE)
endfunction()

# qvx_subsystem(NAME LAYER n [FOLDERS f ...] [USES s ...])
# NAME is the subsystem's folder below the calling folder (stats/basic); its library
# is qvxapp_stats_basic. FOLDERS lists its source folders when there are several.
# A USES entry that breaks the layer rule fails the configure step. A subsystem
# whose folders hold no source yet is declared all the same (its layer, folders and
# place in the order are what its callers and the layer check need): its library
# is an interface library until its first .cpp arrives.
function(qvx_subsystem name)
  cmake_parse_arguments(S "" "LAYER" "FOLDERS;USES" ${ARGN})
  if(NOT S_FOLDERS)
    set(S_FOLDERS ${name})
  endif()
  qvx_layer_declare(${name} LAYER "${S_LAYER}" FOLDERS ${S_FOLDERS} USES ${S_USES} ERRORS errors)
  if(errors)
    qvx_layer_fail("layer rule broken by the declaration of ${name}" "${errors}")
  endif()
  set(sources "")
  foreach(folder ${S_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  string(REPLACE "/" "_" target "qvxapp_${name}")
  set(usedTargets "")
  foreach(used ${S_USES})
    string(REPLACE "/" "_" usedTarget "qvxapp_${used}")
    list(APPEND usedTargets ${usedTarget})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
    # The window API (user32, gdi32) is for the commands and the layers above them:
    # the layers below tell the windows through interfaces the shell installs, and
    # their link check (app/CMakeLists.txt) finds no window library.
    if(S_LAYER LESS 5)
      target_link_libraries(${target} PUBLIC qvxbase kernel32 advapi32 ole32 ${usedTargets})
      set_property(GLOBAL APPEND PROPERTY QVX_WINDOWLESS_TARGETS ${target})
    else()
      target_link_libraries(${target} PUBLIC qvxbase user32 kernel32 gdi32 advapi32 ole32 ${usedTargets})
    endif()
    qvx_warnings(${target})
    # The subsystems share one precompiled header of the standard library (cmake/Quorvex.cmake).
    if(TARGET qvxapp_pch)
      qvx_product_precompiled_header(${target} qvxapp_pch)
    endif()
    qvx_product_unity(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${usedTargets})
  endif()
  set_property(GLOBAL APPEND PROPERTY QVX_SUBSYSTEM_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY QVX_SUBSYSTEM_FOLDERS ${S_FOLDERS})
endfunction()

# Helpers shared by every deliverable's CMake file.

# The build's and the tests' Python (the unity-batch check, the outline comparer of the
# graphs a transcript makes, tools/graph_outline.py): the system's own first, since a version manager's
# shim on the PATH can take seconds to start each time under load.
find_program(QVX_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)

# Warnings for our own code.
function(qvx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The standard headers that nearly every source of the product includes, parsed once
# into a precompiled header: they cost more to parse than most of our own sources. The
# subsystems of the program share one (their flags are the same); each other library
# has its own. -fpch-preprocess lets the compiler cache keep using it, and
# -Winvalid-pch says so when a target's flags keep it from being used.
set(QVX_PRODUCT_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <memory> <span> <string> <string_view> <utility> <vector>)
function(qvx_product_precompiled_header target)
  target_compile_options(${target} PRIVATE -fpch-preprocess -Winvalid-pch)
  if(ARGN)
    target_precompile_headers(${target} REUSE_FROM ${ARGN})
  else()
    target_precompile_headers(${target} PRIVATE ${QVX_PRODUCT_PCH_HEADERS})
  endif()
endfunction()

# The product's files are compiled in batches too (a unity build: each batch one object
# that includes up to QVX_PRODUCT_UNITY_BATCH files of a library), which parses the
# headers that a library's files share once per batch instead of once per file. The
# files of a batch share one scope, so the batches are formed when the build is
# configured (qvx_product_unity_batches, through tools/unity_clashes.py) such that no
# file meets one whose file-local names it could pick up or clash with; a file that
# leaves a macro or a #pragma behind is compiled on its own. The test unity_clashes
# checks the batches the build holds (a source edited since the configure step may
# need them formed anew: run cmake again). -DQVX_PRODUCT_UNITY=OFF compiles every file
# on its own.
option(QVX_PRODUCT_UNITY "Compile the product's files in batches" ON)
set(QVX_PRODUCT_UNITY_BATCH 8 CACHE STRING "Product files compiled together in one batch at most")
# Files compiled on their own all the same, by path below the top folder: what they
# include clashes with what other files of their library include.
set(QVX_UNITY_ALONE
  # graphlib/GraphLibraryServices.h declares the graph library's entry points as the
  # program's stand-ins, unlike graphlib/include/qvxgraf.h (GraphLibraryInit_w.cpp)
  app/graph/elements/GraphLibraryLink.cpp)
function(qvx_product_unity target)
  if(NOT QVX_PRODUCT_UNITY)
    return()
  endif()
  # A file names itself to the base library's diagnostics by defining QVX_MODULE
  # (qvxbase.h): each file of a batch starts without the name of the file before it.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
                                             UNITY_BUILD_CODE_AFTER_INCLUDE "#undef QVX_MODULE")
  set_property(GLOBAL APPEND PROPERTY QVX_PRODUCT_UNITY_TARGETS ${target})
endfunction()

# Forms the batches of every target given to qvx_product_unity; called once, after
# the last of them is declared. Writes build/product_unity_targets.txt for the test.
function(qvx_product_unity_batches)
  get_property(targets GLOBAL PROPERTY QVX_PRODUCT_UNITY_TARGETS)
  set(listing "")
  set(folders "")
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    get_target_property(binaryDir ${target} BINARY_DIR)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      if(NOT relative IN_LIST QVX_UNITY_ALONE)
        string(APPEND listing "${target}\t${source}\n")
      endif()
    endforeach()
    string(APPEND folders "${target} ${binaryDir}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/product_unity_targets.txt "${folders}")
  if(NOT targets)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/product_unity_sources.txt "${listing}")
  execute_process(COMMAND ${QVX_PYTHON} ${PROJECT_SOURCE_DIR}/tools/unity_clashes.py --group
                          ${QVX_PRODUCT_UNITY_BATCH} QVX_MODULE ${CMAKE_BINARY_DIR}/product_unity_sources.txt
                          ${CMAKE_BINARY_DIR}/product_unity_batches.txt
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the product's unity batches could not be formed")
  endif()
  file(STRINGS ${CMAKE_BINARY_DIR}/product_unity_batches.txt lines)
  foreach(line ${lines})
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 target)
    list(GET fields 1 source)
    list(GET fields 2 batch)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${batch})
  endforeach()
endfunction()

# Test code is compiled for speed of building, not of running: what it calls of the
# product keeps the product's own flags.
function(qvx_test_code target)
  # -fpch-preprocess lets the compiler cache keep using the precompiled header below;
  # -Winvalid-pch says so when a program's flags keep it from being used.
  target_compile_options(${target} PRIVATE -O0 -fpch-preprocess -Winvalid-pch)
endfunction()

# A test file whose own code does heavy work (checks that walk millions of values) is
# compiled optimised after all, without the unoptimised test code's precompiled header;
# call it in the folder that makes the test program.
function(qvx_optimised_test_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON
                                                 SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# What nearly every test file includes (Google Test, <windows.h>, the standard library)
# is parsed once, into one precompiled header that every test program uses: parsing it
# costs more than the rest of a typical test file. It is built by a library of its own,
# with the test programs' flags.
function(qvx_test_precompiled_header)
  add_library(qvx_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(qvx_test_pch PRIVATE gtest)
  qvx_warnings(qvx_test_pch)
  qvx_test_code(qvx_test_pch)
  target_precompile_headers(qvx_test_pch PRIVATE
    <gtest/gtest.h> <windows.h>
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <fstream> <functional>
    <map> <memory> <optional> <set> <span> <sstream> <string> <string_view> <utility> <vector>)
endfunction()

# Every test has a time limit, so that no test can wait unseen (a Wine process that
# never ends would hold CTest until the run is stopped): QVX_TEST_TIMEOUT seconds unless
# the test sets a limit of its own. qvx_test_timeouts() gives every test of the calling
# folder without a limit the default once the folder's CMakeLists.txt has been read; the
# test helpers below call it, and a folder that adds tests with add_test alone calls it
# itself. The test test_timeouts fails on a test of the build without a limit.
set(QVX_TEST_TIMEOUT 300 CACHE STRING "Seconds a test may run unless it sets its own limit")
function(qvx_test_timeouts)
  get_property(deferred DIRECTORY PROPERTY QVX_TEST_TIMEOUTS_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY QVX_TEST_TIMEOUTS_DEFERRED ON)
    cmake_language(DEFER CALL qvx_default_test_timeouts)
  endif()
endfunction()
function(qvx_default_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${QVX_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# One test program per library or subsystem, run by CTest under Wine.
#   qvx_add_test_program(NAME SOURCES ... LIBS ... [ISOLATED] [NO_UNITY] [SHARDS n])
# QVX_TEST_FILTER (a regular expression on the file name) keeps only some test
# sources: handy while working on one area of a library. An ISOLATED program runs on
# an X display and in a Wine prefix of its own (tools/isolated): one whose tests take
# the focus, use the clipboard or print, which would otherwise have to wait for each
# other.
# The test files of a program are compiled in batches (a unity build: each batch one
# object that includes QVX_TEST_UNITY_BATCH files), since most of a test file's cost is
# loading the precompiled header and the product's headers, which a batch does once.
# The files of a batch therefore share one scope: a helper that several files need lives
# in a shared header, and a file whose local names would meet another file's, or that
# opens a namespace with `using namespace`, keeps its code in a namespace named after the
# file (FreeGrammar_test.cpp: free_grammar_test) instead of the anonymous one, so that
# nothing of it reaches the files after it. NO_UNITY compiles a program's files one by
# one.
option(QVX_TEST_UNITY "Compile each test program's files in batches" ON)
set(QVX_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one batch")
set(QVX_TEST_FILTER "" CACHE STRING "Build only test sources whose name matches this regular expression")
function(qvx_add_test_program name)
  cmake_parse_arguments(T "ISOLATED;NO_UNITY" "SHARDS" "SOURCES;LIBS" ${ARGN})
  if(QVX_TEST_FILTER)
    list(FILTER T_SOURCES INCLUDE REGEX "(${QVX_TEST_FILTER})|\\.rc$")
    set(cpp ${T_SOURCES})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
      return()  # nothing of this program matches the filter
    endif()
  endif()
  # Every test program ends by itself at a deadline after its last test, saying what
  # is still there, should anything keep it alive (cmake/googletest/exit_deadline.cpp).
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:qvx_exit_deadline>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  qvx_warnings(${name})
  qvx_test_code(${name})
  target_precompile_headers(${name} REUSE_FROM qvx_test_pch)
  if(QVX_TEST_UNITY AND NOT T_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QVX_TEST_UNITY_BATCH})
  endif()
  # A long program runs as SHARDS tests (NAME_1 ... NAME_n), each taking its share
  # of the program's tests by Google Test's sharding, with a limit of its own, a
  # working folder of its own and, when isolated, a display and prefix of its own:
  # they run side by side.
  set(tests ${name})
  set(shards 1)
  if(T_SHARDS AND T_SHARDS GREATER 1)
    set(shards ${T_SHARDS})
    set(tests "")
  endif()
  foreach(shard RANGE 1 ${shards})
    set(test ${name})
    set(environment "QVX_BUILD_DIR=${CMAKE_BINARY_DIR}")
    set(folder ${CMAKE_BINARY_DIR}/bin)
    if(shards GREATER 1)
      # Each shard in a working folder of its own: files that tests write by a fixed
      # name in the working folder must not meet another shard's.
      set(test ${name}_${shard})
      set(folder ${CMAKE_BINARY_DIR}/shards/${test})
      file(MAKE_DIRECTORY ${folder})
      math(EXPR index "${shard} - 1")
      list(APPEND environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
      list(APPEND tests ${test})
    endif()
    if(T_ISOLATED)
      add_test(NAME ${test} COMMAND ${PROJECT_SOURCE_DIR}/tools/isolated ${test}
                                    ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:${name}> --gtest_brief=1)
    else()
      add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    endif()
    set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY ${folder} ENVIRONMENT "${environment}")
  endforeach()
  # The tests that run the program, for the properties a folder gives them
  # (qvx_tests_of).
  set_property(GLOBAL PROPERTY QVX_TESTS_OF_${name} ${tests})
  qvx_test_timeouts()
endfunction()

# The CTest tests that run test program NAME (its shards, or the one test), in VAR.
function(qvx_tests_of name var)
  get_property(tests GLOBAL PROPERTY QVX_TESTS_OF_${name})
  set(${var} ${tests} PARENT_SCOPE)
endfunction()

# The test program of one subsystem of qvxapp: every *_test.cpp in the folder,
# linked with the whole program's code (qvxapp_lib) and the program's test guard.
# Test helpers shared by the subsystems live in their tests/ folders, named
# *_test_support.h, and are included by their path below app/.
function(qvx_add_app_test_program name)
  qvx_add_layer_test_program(${name} qvxapp_lib ${ARGN})
  if(TARGET ${name})
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/app/shell/testsupport/program_state_guard.cpp)
  endif()
endfunction()

# The test program of a subsystem that is tested on its own layer: every
# *_test.cpp in the folder, linked with the given libraries only, so that a call
# into a layer the libraries do not include fails to link; the folder's
# *_test_support.cpp (its layer's test guard, say) go in too.
#   qvx_add_layer_test_program(NAME LIBRARIES... [FILES regex] [EXCLUDE regex] [ISOLATED] [SHARDS n])
# A folder whose tests would make one long program is split by subject into several:
# FILES keeps the test files whose names match, EXCLUDE drops those that match (the
# files the folder's other programs take).
function(qvx_add_layer_test_program name)
  cmake_parse_arguments(L "ISOLATED" "FILES;EXCLUDE;SHARDS" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(L_FILES)
    list(FILTER sources INCLUDE REGEX "/(${L_FILES})_test\\.cpp$")
  endif()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/(${L_EXCLUDE})_test\\.cpp$")
  endif()
  if(NOT sources)
    return()  # a test folder with only transcripts so far
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test_support.cpp)
  set(isolated "")
  if(L_ISOLATED)
    set(isolated ISOLATED)
  endif()
  qvx_add_test_program(${name} SOURCES ${sources} ${support} LIBS ${L_UNPARSED_ARGUMENTS} ${isolated} SHARDS "${L_SHARDS}")
  if(NOT TARGET ${name})
    return()
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/base/tests)
  if(NOT QVX_TEST_FILTER)
    add_dependencies(${name} qvxbase)
  endif()
endfunction()

# Transcript tests: every SCRIPT.qvx in the folder with its SCRIPT.out beside it
# is run by qvxsession in a fresh copy of the folder (so files the script writes
# stay out of the source tree), and its Session text compared with the .out file
# line by line. The test is transcript_<subsystem>_SCRIPT, or
# transcript_<subsystem>_<folder>_SCRIPT for a folder other than transcripts/
# (app/interp/tests/startup_exec: transcript_interp_startup_exec_SCRIPT).
# With WINDOW each script also runs through a real Session window (qvxsession
# --window, which needs the test display) against the same .out file, as
# transcript_window_<subsystem>_SCRIPT; WINDOW_EXCLUDE names the scripts whose
# text the window shows differently on purpose. DEFINITIONS names a compiled command
# definition file that the scripts run with in place of the program's; DIALOGS a
# folder of compiled dialog definitions (QXS12.INX, QXS12.DLG) in place of the
# program's. With PEER a script with a SCRIPT.peer file beside it runs while the DDE
# test program ddepeer serves the service that file names (RunTranscript.cmake).
# A folder outside app/ (scripts the build writes) names its GROUP; TIMEOUT gives
# its scripts a longer limit than the usual one.
function(qvx_add_transcript_tests folder)
  cmake_parse_arguments(T "WINDOW;PEER" "DEFINITIONS;DIALOGS;GROUP;TIMEOUT" "WINDOW_EXCLUDE" ${ARGN})
  file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.qvx)
  if(T_GROUP)
    set(group ${T_GROUP})
  else()
    file(RELATIVE_PATH group ${CMAKE_SOURCE_DIR}/app ${folder})
    string(REPLACE "/tests/" "/" group "${group}")
    string(REGEX REPLACE "/transcripts$" "" group "${group}")
    string(REPLACE "/" "_" group "${group}")
  endif()
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    if(QVX_TEST_FILTER AND NOT name MATCHES "${QVX_TEST_FILTER}")
      continue()
    endif()
    set(kinds transcript)
    if(T_WINDOW AND NOT name IN_LIST T_WINDOW_EXCLUDE)
      list(APPEND kinds transcript_window)
    endif()
    foreach(kind ${kinds})
      set(test ${kind}_${group}_${name})
      set(mode "")
      set(timeout 120)
      if(kind STREQUAL "transcript_window")
        set(mode "--window")
        set(timeout 300)  # each line is typed and painted: slower under a loaded machine
      endif()
      set(peer "")
      set(isolated "")
      if(T_PEER)  # ddepeer comes from the link manager's tests, read after this folder
        set(peer -DPEER=$<TARGET_FILE:ddepeer> -DWITH_PEER=${PROJECT_SOURCE_DIR}/tools/with-ddepeer)
        set(timeout 300)  # the peer's start and its probe conversations are Wine processes too
        # On a display and in a prefix of their own: every conversation begins with a
        # message sent to each top-level window of the Wine server, and a window of
        # another test's program that is not pumping (busy, or starved on a loaded
        # machine) holds each beginning, window after window.
        set(isolated ${PROJECT_SOURCE_DIR}/tools/isolated ${test})
      endif()
      if(T_TIMEOUT AND T_TIMEOUT GREATER timeout)
        set(timeout ${T_TIMEOUT})
      endif()
      math(EXPR deadline "${timeout} * 5 / 6")  # the session's own end comes first
      add_test(NAME ${test}
               COMMAND ${isolated} ${CMAKE_COMMAND} -DSOURCE=${folder} ${peer} -DWORK=${CMAKE_BINARY_DIR}/transcripts/${test}
                       -DNAME=${name} -DPROGRAM=$<TARGET_FILE:qvxsession> -DMODE=${mode}
                       -DDEFINITIONS=${T_DEFINITIONS} -DDIALOGS=${T_DIALOGS}
                       -DWINE_RUN=${PROJECT_SOURCE_DIR}/tools/wine-run
                       -DPYTHON=${QVX_PYTHON} -DOUTLINE=${PROJECT_SOURCE_DIR}/tools/graph_outline.py
                       -DDEADLINE=${deadline} -P ${PROJECT_SOURCE_DIR}/cmake/RunTranscript.cmake)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "QVX_BUILD_DIR=${CMAKE_BINARY_DIR}" TIMEOUT ${timeout})
    endforeach()
  endforeach()
  qvx_test_timeouts()
endfunction()

# The command-definition compiler runs on the build machine: built once with the
# native g++ from tools/cdlc and the program's own definition-error text.
find_program(QVX_HOST_CXX NAMES g++ REQUIRED)
set(QVX_CDLC ${CMAKE_BINARY_DIR}/tools/cdlc)
set(QVX_CDLC_SOURCES ${PROJECT_SOURCE_DIR}/tools/cdlc/cdlc.cpp ${PROJECT_SOURCE_DIR}/app/interp/cdl/CDLErrorText.cpp)
add_custom_command(OUTPUT ${QVX_CDLC}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
                   COMMAND ${QVX_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -I${PROJECT_SOURCE_DIR}/app -I${PROJECT_SOURCE_DIR}/base/include -o ${QVX_CDLC}
                           ${QVX_CDLC_SOURCES}
                   DEPENDS ${QVX_CDLC_SOURCES} ${PROJECT_SOURCE_DIR}/app/interp/cdl/CDLErrorText.h
                           ${PROJECT_SOURCE_DIR}/app/interp/cdl/CDLFormat.h ${PROJECT_SOURCE_DIR}/base/include/qvxconsts.h
                   COMMENT "Building the command-definition compiler")
add_custom_target(qvx_cdlc DEPENDS ${QVX_CDLC})

# qvx_compile_command_definitions(TARGET OUTPUT FOLDER): compiles the *.cdl sources of
# FOLDER, in name order, into OUTPUT; a source that breaks the language fails the build
# with the definition-error text of its reason.
function(qvx_compile_command_definitions target output folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cdl)
  list(SORT sources)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${QVX_CDLC} ${output} ${sources}
                     DEPENDS ${QVX_CDLC} ${sources}
                     COMMENT "Compiling the command definitions of ${folder}")
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# The dialog-definition compiler runs on the build machine too (tools/dlgc), with
# the record check that the program runs when it reads a record.
set(QVX_DLGC ${CMAKE_BINARY_DIR}/tools/dlgc)
set(QVX_DLGC_SOURCES ${PROJECT_SOURCE_DIR}/tools/dlgc/dlgc.cpp ${PROJECT_SOURCE_DIR}/tools/dlgc/records.cpp ${PROJECT_SOURCE_DIR}/tools/dlgc/templates.cpp
                      ${PROJECT_SOURCE_DIR}/app/dialogs/ClgRecord.cpp)
add_custom_command(OUTPUT ${QVX_DLGC}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tools
                   COMMAND ${QVX_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -I${PROJECT_SOURCE_DIR}/app -o ${QVX_DLGC} ${QVX_DLGC_SOURCES}
                   DEPENDS ${QVX_DLGC_SOURCES} ${PROJECT_SOURCE_DIR}/app/dialogs/ClgRecord.h
                           ${PROJECT_SOURCE_DIR}/tools/dlgc/templates.h
                   COMMENT "Building the dialog-definition compiler")
add_custom_target(qvx_dlgc DEPENDS ${QVX_DLGC})

# The dialog compiler refuses each broken source of tools/dlgc/tests with its
# reason, and writes the least record byte for byte as worked out by hand.
add_test(NAME dlgc_refusals
         COMMAND ${CMAKE_COMMAND} -DDLGC=${QVX_DLGC} -DFOLDER=${PROJECT_SOURCE_DIR}/tools/dlgc/tests
                 -DWORK=${CMAKE_BINARY_DIR}/tools -P ${PROJECT_SOURCE_DIR}/cmake/CheckDlgc.cmake)

# The compiler refuses each broken source of tools/cdlc/tests with its text.
add_test(NAME cdlc_refusals
         COMMAND ${CMAKE_COMMAND} -DCDLC=${QVX_CDLC} -DFOLDER=${PROJECT_SOURCE_DIR}/tools/cdlc/tests
                 -DWORK=${CMAKE_BINARY_DIR}/tools -P ${PROJECT_SOURCE_DIR}/cmake/CheckCdlc.cmake)

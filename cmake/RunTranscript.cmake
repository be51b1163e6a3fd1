# Runs one transcript test: copies the script's folder to a fresh working folder
# and runs qvxsession --check there under Wine.
#   cmake -DSOURCE=folder -DWORK=folder -DNAME=script -DPROGRAM=qvxsession.exe
#         -DWINE_RUN=tools/wine-run [-DMODE=--window] [-DDEFINITIONS=file] [-DDIALOGS=folder]
#         [-DPYTHON=python3 -DOUTLINE=tools/graph_outline.py] [-DDEADLINE=seconds] -P RunTranscript.cmake
# DEFINITIONS: a compiled command-definition file used in place of the program's.
# DIALOGS: a folder of compiled dialog definitions used in place of the program's.
# Outlines: when the folder holds NAME.graphN.txt files, the session writes its
# graphs to graphs/graphN.qxg (qvxsession --graphs) and each outline is compared
# with its graph by the outline comparer OUTLINE.
# Peer: with -DPEER=ddepeer.exe -DWITH_PEER=tools/with-ddepeer and a file NAME.peer
# in the folder (ddepeer's serve arguments one a line: service, then topic, item and
# answer of each item), the session runs while ddepeer serves that service, and the
# executes and pokes the peer received (NAME.peerlog) are compared with the file
# NAME.peerlog.expect when there is one.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
set(definitions "")
if(DEFINITIONS)
  set(definitions --definitions ${DEFINITIONS})
endif()
if(DIALOGS)
  list(APPEND definitions --dialogs ${DIALOGS})
endif()
file(GLOB outlines RELATIVE ${SOURCE} ${SOURCE}/${NAME}.graph*.txt)
list(FILTER outlines INCLUDE REGEX "^${NAME}\\.graph[0-9]+\\.txt$")
list(SORT outlines)
set(graphs "")
if(outlines)
  set(graphs --graphs graphs)
endif()
set(peer "")
if(PEER AND EXISTS ${SOURCE}/${NAME}.peer)
  set(peer ${WITH_PEER} ${WINE_RUN} ${PEER} ${NAME}.peer ${NAME}.peerlog)
endif()
# The session writes into files of the work folder, shown when it ends. DEADLINE
# seconds end a session that does not end, with the reason, before CTest's limit.
if(NOT DEADLINE)
  set(DEADLINE 100)
endif()
execute_process(COMMAND ${peer} ${WINE_RUN} ${PROGRAM} ${definitions} ${graphs} ${MODE} --check ${NAME}.qvx ${NAME}.out
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result TIMEOUT ${DEADLINE}
                OUTPUT_FILE ${WORK}/${NAME}.stdout ERROR_FILE ${WORK}/${NAME}.stderr)
foreach(stream stdout stderr)
  file(READ ${WORK}/${NAME}.${stream} text)
  if(NOT text STREQUAL "")
    string(REGEX REPLACE "\n$" "" text "${text}")
    message(NOTICE "${text}")
  endif()
endforeach()
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "transcript ${NAME}: the session did not end in ${DEADLINE} s (${result})")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "transcript ${NAME} differs (exit status ${result})")
endif()
if(peer AND EXISTS ${SOURCE}/${NAME}.peerlog.expect)
  set(received "")
  if(EXISTS ${WORK}/${NAME}.peerlog)
    file(READ ${WORK}/${NAME}.peerlog received)
  endif()
  file(READ ${SOURCE}/${NAME}.peerlog.expect expected)
  if(NOT received STREQUAL expected)
    message(FATAL_ERROR "transcript ${NAME}: the peer received\n${received}\ninstead of\n${expected}")
  endif()
endif()
set(differing "")
foreach(outline ${outlines})
  string(REGEX REPLACE "^.*\\.graph([0-9]+)\\.txt$" "\\1" n "${outline}")
  execute_process(COMMAND ${PYTHON} ${OUTLINE} ${outline} graphs/graph${n}.qxg
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND differing "graph${n}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "transcript ${NAME}: graphs differing from their outlines: ${differing}")
endif()

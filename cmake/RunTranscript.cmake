# Runs one transcript test: copies the script's folder to a fresh working folder
# and runs qvxsession --check there under Wine.
#   cmake -DSOURCE=folder -DWORK=folder -DNAME=script -DPROGRAM=qvxsession.exe
#         -DWINE_RUN=tools/wine-run [-DMODE=--window] [-DDEFINITIONS=file]
#         -P RunTranscript.cmake
# DEFINITIONS: a compiled command-definition file used in place of the program's.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
set(definitions "")
if(DEFINITIONS)
  set(definitions --definitions ${DEFINITIONS})
endif()
execute_process(COMMAND ${WINE_RUN} ${PROGRAM} ${definitions} ${MODE} --check ${NAME}.qvx ${NAME}.out
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "transcript ${NAME} differs (exit status ${result})")
endif()

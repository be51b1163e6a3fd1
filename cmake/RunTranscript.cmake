# Runs one transcript test: copies the script's folder to a fresh working folder
# and runs qvxsession --check there under Wine.
#   cmake -DSOURCE=folder -DWORK=folder -DNAME=script -DPROGRAM=qvxsession.exe
#         -DWINE_RUN=tools/wine-run [-DMODE=--window] -P RunTranscript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
execute_process(COMMAND ${WINE_RUN} ${PROGRAM} ${MODE} --check ${NAME}.qvx ${NAME}.out
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "transcript ${NAME} differs (exit status ${result})")
endif()

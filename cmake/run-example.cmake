# Runs the program as a user would, on the bundled example, in a fresh folder, and checks that
# it ends with status 0 and writes exactly the expected output.txt:
#   cmake -DPROGRAM=... [-DLAUNCHER=wine] -DEXAMPLES=<examples folder> -DWORK=<scratch folder> -P run-example.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${EXAMPLES}/input.txt DESTINATION ${WORK})
execute_process(COMMAND ${LAUNCHER} ${PROGRAM} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                OUTPUT_VARIABLE console ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}, expected 0; standard error: ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/output.txt ${EXAMPLES}/output.txt
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${WORK}/output.txt differs from ${EXAMPLES}/output.txt")
endif()

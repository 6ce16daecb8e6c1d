# Run by cpack after it packs the user's Windows ZIP: cpack again, in a folder of its own, for
# the developers' ZIP, the components library and development under their own name
# (quadratic-dev-<version>-win64, which is the one folder in it as well), with the same fixed
# modes and times as every package; the ZIP then goes beside the user's.
if(NOT CPACK_GENERATOR STREQUAL "ZIP" OR CPACK_QUADRATIC_DEVELOPER_PASS)
    return()
endif()
set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Developer")
file(REMOVE_RECURSE "${work}")
# The configuration file's own settings win over cpack's -D, so the project's file (read after
# it) makes the change, told by the environment.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUADRATIC_DEVELOPER_ZIP=1
    "${CPACK_QUADRATIC_CPACK_COMMAND}" -G ZIP --config "${CPACK_OUTPUT_CONFIG_FILE}" -B "${work}"
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack could not make the developers' ZIP")
endif()
file(RENAME "${work}/${CPACK_QUADRATIC_DEVELOPER_FILE_NAME}.zip" "${CPACK_PACKAGE_DIRECTORY}/${CPACK_QUADRATIC_DEVELOPER_FILE_NAME}.zip")
file(REMOVE_RECURSE "${work}")

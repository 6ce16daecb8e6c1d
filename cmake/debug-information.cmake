# Run by cpack after it packs the Debian packages: the shared library's debug information, which
# the packaged library is stripped of, into debug/.build-id/<first 2 digits>/<the rest>.debug
# beside the packages, named by the build ID that the packaged library carries too.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_QUADRATIC_SHARED_LIBRARY)
    return()
endif()
set(library "${CPACK_QUADRATIC_SHARED_LIBRARY}")
execute_process(COMMAND readelf -n "${library}" OUTPUT_VARIABLE notes RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${library} has no build ID")
endif()
set(output "${CPACK_PACKAGE_DIRECTORY}/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
get_filename_component(folder "${output}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND objcopy --only-keep-debug --compress-debug-sections "${library}" "${output}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not take the debug information of ${library}")
endif()
file(CHMOD "${output}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Run by cpack as it stages the source package: copies the sources into it, and nothing else of
# the tree. In the project's own repository the sources are the files that git tracks, whatever
# else lies beside them (build folders and install prefixes of any name); elsewhere (a tree
# unpacked from the tarball) every file but those of the build folder, of the folders named
# build*, and of git's own.
set(sources "${CPACK_QUADRATIC_SOURCE_DIR}")
set(package "${CMAKE_INSTALL_PREFIX}")  # the staging folder

set(files "")
execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY "${sources}"
    OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0)
    file(REAL_PATH "${top_level}" top_level)
    file(REAL_PATH "${sources}" real_sources)
endif()
if(status EQUAL 0 AND top_level STREQUAL real_sources)
    # One name a line, unquoted (a CMake string holds no NUL, which -z would give); a ; in a
    # name is kept from splitting it.
    execute_process(COMMAND git -c core.quotePath=false ls-files WORKING_DIRECTORY "${sources}"
        OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ls-files failed in ${sources}")
    endif()
    string(REPLACE ";" "\\;" listed "${listed}")
    string(REPLACE "\n" ";" files "${listed}")
else()
    file(GLOB_RECURSE found RELATIVE "${sources}" LIST_DIRECTORIES false "${sources}/*")
    file(RELATIVE_PATH binary "${sources}" "${CPACK_QUADRATIC_BINARY_DIR}")
    foreach(name IN LISTS found)
        string(FIND "${name}" "${binary}/" in_binary)
        if(NOT name MATCHES "^(build[^/]*|\\.git)/" AND NOT in_binary EQUAL 0)
            list(APPEND files "${name}")
        endif()
    endforeach()
endif()
foreach(name IN LISTS files)
    if(name STREQUAL "")
        continue()
    endif()
    get_filename_component(folder "${name}" DIRECTORY)
    file(COPY "${sources}/${name}" DESTINATION "${package}/${folder}")
endforeach()

# Run by cpack as it stages the source package: copies the sources into it, and nothing else of
# the tree. In the project's own repository the sources are the files of the last commit,
# whatever else lies beside them (build folders and install prefixes of any name, edits not
# committed); elsewhere (a tree unpacked from the tarball) every file but those of the build
# folder, of the folders named build*, and of git's own.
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
    # The last commit's files as committed, which the tarball's recorded time is the time of:
    # an edit not yet committed, or a tracked file deleted, is not packed, and is named.
    execute_process(COMMAND git status --porcelain --untracked-files=no WORKING_DIRECTORY "${sources}"
        OUTPUT_VARIABLE uncommitted OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uncommitted STREQUAL "")
        message(WARNING "The source package holds the last commit: these changes are not in it:\n${uncommitted}")
    endif()
    execute_process(COMMAND git archive --format=tar HEAD WORKING_DIRECTORY "${sources}"
        COMMAND tar -x -C "${package}" RESULT_VARIABLE status)
    if(NOT status MATCHES "^0(;0)?$")
        message(FATAL_ERROR "git archive could not give the last commit's files of ${sources} (${status})")
    endif()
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

# The project's one version, as <quadratic/roots.h> states it in QUADRATIC_VERSION_MAJOR, _MINOR
# and _PATCH: MAJOR.MINOR, and .PATCH where it is not 0 (2.0, 2.1.3). Read by CMakeLists.txt
# before project(), and printed by
#   cmake -P cmake/project-version.cmake
# for the scripts.
function(quadratic_read_version header out)
    foreach(part MAJOR MINOR PATCH)
        file(STRINGS ${header} line REGEX "^#define QUADRATIC_VERSION_${part} [0-9]+$")
        if(NOT line)
            message(FATAL_ERROR "${header} has no line '#define QUADRATIC_VERSION_${part} <number>'")
        endif()
        string(REGEX REPLACE ".* " "" ${part} "${line}")
    endforeach()
    set(version ${MAJOR}.${MINOR})
    if(NOT PATCH EQUAL 0)
        string(APPEND version .${PATCH})
    endif()
    set(${out} ${version} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    quadratic_read_version(${CMAKE_CURRENT_LIST_DIR}/../include/quadratic/roots.h version)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${version})
endif()

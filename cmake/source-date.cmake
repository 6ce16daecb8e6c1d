# The sources' own time and version, which every date and version in the packages takes.

# Whether the sources are the project's own repository: git's top level is their folder (and not
# a packaging repository that holds an unpacked release tarball).
function(quadratic_in_own_repository out)
    set(${out} FALSE PARENT_SCOPE)
    execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
        file(REAL_PATH "${top_level}" top_level)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" sources)
        if(top_level STREQUAL sources)
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

# The sources' time, in seconds since 1970: SOURCE_DATE_EPOCH when the caller sets it; else the
# time of the last commit, but only of the project's own repository (a release tarball unpacked
# inside a packaging repository must not take that repository's time); else the time that the
# release tarball records in its file source-date-epoch; else the time of CMakeLists.txt.
function(quadratic_source_date_epoch out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        quadratic_require_seconds("$ENV{SOURCE_DATE_EPOCH}" "SOURCE_DATE_EPOCH")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    quadratic_in_own_repository(own)
    if(own)
        execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
            set(${out} ${epoch} PARENT_SCOPE)
            return()
        endif()
    endif()
    set(recorded ${PROJECT_SOURCE_DIR}/source-date-epoch)
    if(EXISTS ${recorded})
        file(STRINGS ${recorded} epoch LIMIT_COUNT 1)
        quadratic_require_seconds("${epoch}" "${recorded}")
        set(${out} ${epoch} PARENT_SCOPE)
        return()
    endif()
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt epoch "%s" UTC)
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# Fails the configure when a time, taken from `where`, is not a number of seconds.
function(quadratic_require_seconds epoch where)
    if(NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${where} holds '${epoch}', not a number of seconds since 1970")
    endif()
endfunction()

# The time `epoch` written in the string(TIMESTAMP) format, in UTC.
function(quadratic_date_of epoch format out)
    set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
    set(caller_set_it FALSE)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(caller_set_it TRUE)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})  # which string(TIMESTAMP) takes for the time
    string(TIMESTAMP date "${format}" UTC)
    if(caller_set_it)
        set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
    else()
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# The changelog's top entry is the version being built: a version raised without its entry
# would ship a package whose changelog says nothing of it.
function(quadratic_check_changelog_version)
    set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    file(STRINGS ${changelog} entries REGEX "^## ")
    list(GET entries 0 top)
    string(REGEX REPLACE "^## +([^ ]+).*" "\\1" top "${top}")
    if(NOT top STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "CHANGELOG.md's top entry is ${top}, but the project's version is "
            "${PROJECT_VERSION}: add an entry '## ${PROJECT_VERSION}' with its changes")
    endif()
endfunction()

# Who made the sources, as the Debian packages' maintainer and the changelog's signature name
# them: QUADRATIC_PACKAGE_MAINTAINER when the packager sets it ("Name <address>"); else the
# author of the last commit of the project's own repository; else the one that the release
# tarball records in its file source-maintainer. A tree with none of them must be told, for the
# Debian packages alone.
function(quadratic_source_maintainer out)
    set(QUADRATIC_PACKAGE_MAINTAINER "" CACHE STRING
        "The Debian packages' maintainer, as Name <address> (the last commit's author when empty)")
    if(NOT QUADRATIC_PACKAGE_MAINTAINER STREQUAL "")
        set(${out} "${QUADRATIC_PACKAGE_MAINTAINER}" PARENT_SCOPE)
        return()
    endif()
    quadratic_in_own_repository(own)
    if(own)
        execute_process(COMMAND git log -1 "--format=%an <%ae>" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE author OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND author MATCHES "^[^<>]+ <[^<>]+@[^<>]+>$")
            set(${out} "${author}" PARENT_SCOPE)
            return()
        endif()
    endif()
    set(recorded ${PROJECT_SOURCE_DIR}/source-maintainer)
    if(EXISTS ${recorded})
        file(STRINGS ${recorded} author LIMIT_COUNT 1)
        set(${out} "${author}" PARENT_SCOPE)
        return()
    endif()
    # cpack refuses to make a Debian package without one; everything else builds.
    message(STATUS "No maintainer known for the Debian packages (these sources are neither the project's "
        "repository nor its release tarball): they need -DQUADRATIC_PACKAGE_MAINTAINER=\"Name <address>\"")
    set(${out} "" PARENT_SCOPE)
endfunction()

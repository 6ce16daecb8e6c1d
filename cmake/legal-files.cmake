# The license, as each package carries it: for Windows, LICENSE.txt with CR LF line ends, which
# Notepad shows as it is; for Debian, the copyright file in Debian's machine-readable format,
# with the same text as its Expat (MIT) license.
function(quadratic_write_license_for_windows output)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
    string(REPLACE "\n" "\r\n" license "${license}")
    file(WRITE ${output} "${license}")
endfunction()

# The license's copyright line ("Copyright (c) <years> <holders>"), which --version and the
# version resource show as well.
function(quadratic_copyright_line out)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE lines REGEX "^Copyright ")
    list(GET lines 0 line)
    set(${out} "${line}" PARENT_SCOPE)
endfunction()

function(quadratic_write_debian_copyright output)
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE lines)
    # The first lines name the license and hold the copyright; the rest is the license text.
    quadratic_copyright_line(copyright_line)
    string(REGEX REPLACE "^Copyright \\(c\\) " "" holders "${copyright_line}")
    list(SUBLIST lines 4 -1 text)
    set(body "")
    foreach(line IN LISTS text)
        if(line STREQUAL "")
            string(APPEND body " .\n")
        else()
            string(APPEND body " ${line}\n")
        endif()
    endforeach()
    file(WRITE ${output}
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: quadratic\n"
        "\n"
        "Files: *\n"
        "Copyright: ${holders}\n"
        "License: Expat\n"
        "${body}")
endfunction()

# A file compressed as Debian wants its documents and manual pages: gzip at its best, with no
# name or time in the header, so that the bytes are the same on every build.
function(quadratic_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source} VERBATIM)
endfunction()

# The changelog in Debian's format, from CHANGELOG.md: each "## <version>" a Debian entry, each
# "- " item (with its continuation lines) a change, signed by the contact. The top entry, the
# version being built, is signed on the given date; each earlier one on the date that its
# heading gives, "## <version> (<date>)" in Debian's form, as it was released.
function(quadratic_write_debian_changelog output contact date)
    # Line by line, with the semicolons of the text kept out of CMake's lists.
    file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(changelog "")
    set(open_entry FALSE)
    set(entry_date "${date}")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ([^ ]+)( \\((.+)\\))?$")
            set(version ${CMAKE_MATCH_1})
            set(released "${CMAKE_MATCH_3}")
            if(open_entry)
                if(released STREQUAL "")
                    message(FATAL_ERROR "CHANGELOG.md: the entry ${version}, below the top one, has no release date")
                endif()
                string(APPEND changelog "\n -- ${contact}  ${entry_date}\n\n")
                set(entry_date "${released}")
            endif()
            string(APPEND changelog "quadratic (${version}) unstable; urgency=medium\n\n")
            set(open_entry TRUE)
        elseif(line MATCHES "^- (.*)$")
            string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^  +(.*)$" AND open_entry)
            string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    if(open_entry)
        string(APPEND changelog "\n -- ${contact}  ${entry_date}\n")
    endif()
    string(REPLACE "<semicolon>" ";" changelog "${changelog}")
    file(WRITE ${output} "${changelog}")
endfunction()

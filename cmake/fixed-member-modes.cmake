# Run by cpack after it packs: a Debian package is an ar archive of three members, whose headers
# take the modes that the umask gave the files cpack made for them. Each is set to 0644, as
# dpkg-deb writes them, so that the package's bytes do not depend on the builder's umask.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(mode "100644  ")  # the header's mode field: 8 characters, octal
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${package}" package_size)
    set(offset 8)  # after the archive's magic "!<arch>\n"
    while(offset LESS package_size)
        # A member header: name 16, time 12, owner 6, group 6, mode 8, size 10, end mark 2.
        file(READ "${package}" header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        math(EXPR mode_offset "${offset} + 40")
        execute_process(COMMAND printf "%s" "${mode}"
            COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${package}: could not set a member's mode")
        endif()
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()

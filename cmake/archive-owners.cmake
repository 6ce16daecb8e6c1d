# Run by cpack after it packs: the ZIPs and the source tarball name their files' owners as the
# builder's (a ZIP member's Unix extra field holds its uid and gid; a tar header, the uid, gid
# and both names), which would make the same sources give other bytes to every user. Every
# member of them is made owned by 0:0, with no names, as the Debian packages' are.
if(NOT CPACK_GENERATOR MATCHES "^(ZIP|TGZ)$")
    return()
endif()

# The unsigned little-endian number of `length` bytes at `offset` of `hex` (two digits a byte).
function(little_endian hex offset length out)
    set(value 0)
    math(EXPR last "${offset} + ${length} - 1")
    foreach(byte RANGE ${last} ${offset} -1)
        math(EXPR at "${byte} * 2")
        string(SUBSTRING "${hex}" ${at} 2 digits)
        math(EXPR value "${value} * 256 + 0x${digits}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

function(zero_bytes file offset count)
    execute_process(COMMAND dd if=/dev/zero "of=${file}" bs=1 seek=${offset} count=${count} conv=notrunc status=none
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${file}: could not clear ${count} bytes at ${offset}")
    endif()
endfunction()

# Clears the uid and gid of the Unix extra fields (0x7875) among the `size` bytes of extra
# fields at `start` of `zip`.
function(clear_zip_owners zip start size)
    if(size EQUAL 0)
        return()
    endif()
    file(READ "${zip}" extra OFFSET ${start} LIMIT ${size} HEX)
    set(at 0)
    while(at LESS size)
        little_endian("${extra}" ${at} 2 id)
        math(EXPR length_at "${at} + 2")
        little_endian("${extra}" ${length_at} 2 length)
        math(EXPR data "${at} + 4")
        if(id EQUAL 0x7875)
            math(EXPR uid_size_at "${data} + 1")
            little_endian("${extra}" ${uid_size_at} 1 uid_size)
            math(EXPR gid_size_at "${uid_size_at} + 1 + ${uid_size}")
            little_endian("${extra}" ${gid_size_at} 1 gid_size)
            math(EXPR uid_at "${start} + ${uid_size_at} + 1")
            math(EXPR gid_at "${start} + ${gid_size_at} + 1")
            zero_bytes("${zip}" ${uid_at} ${uid_size})
            zero_bytes("${zip}" ${gid_at} ${gid_size})
        endif()
        math(EXPR at "${data} + ${length}")
    endwhile()
endfunction()

# Clears the owners in the extra fields after the header of `size` bytes at `at` of `zip`, which
# begins with `signature` and holds its name's and its extra fields' lengths at `lengths_at`.
# Gives the header, in hexadecimal digits.
function(clear_header_owners zip at size signature lengths_at out)
    file(READ "${zip}" header OFFSET ${at} LIMIT ${size} HEX)
    if(NOT header MATCHES "^${signature}")
        message(FATAL_ERROR "${zip}: no header ${signature} at byte ${at}")
    endif()
    little_endian("${header}" ${lengths_at} 2 name_length)
    math(EXPR extra_length_at "${lengths_at} + 2")
    little_endian("${header}" ${extra_length_at} 2 extra_length)
    math(EXPR extra_at "${at} + ${size} + ${name_length}")
    clear_zip_owners("${zip}" ${extra_at} ${extra_length})
    set(${out} "${header}" PARENT_SCOPE)
endfunction()

# Every member's central directory entry and local header, found from the end of the central
# directory (the last 22 bytes: cpack writes no archive comment).
function(clear_owners_of_zip zip)
    file(SIZE "${zip}" size)
    math(EXPR end_at "${size} - 22")
    file(READ "${zip}" end OFFSET ${end_at} LIMIT 22 HEX)
    if(NOT end MATCHES "^504b0506")
        message(FATAL_ERROR "${zip}: no end of the central directory in its last 22 bytes")
    endif()
    little_endian("${end}" 10 2 entries)
    little_endian("${end}" 16 4 entry_at)
    foreach(entry RANGE 1 ${entries})
        clear_header_owners("${zip}" ${entry_at} 46 504b0102 28 header)
        little_endian("${header}" 42 4 local_at)
        clear_header_owners("${zip}" ${local_at} 30 504b0304 26 local)
        little_endian("${header}" 28 2 name_length)
        little_endian("${header}" 30 2 extra_length)
        little_endian("${header}" 32 2 comment_length)
        math(EXPR entry_at "${entry_at} + 46 + ${name_length} + ${extra_length} + ${comment_length}")
    endforeach()
endfunction()

# The tarball packed again by GNU tar from what cpack staged, with owners 0:0 and no names, in
# the order of the names, every time the sources' time, and gzip's header without name or time.
function(repack_tarball tarball)
    get_filename_component(staged "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    if(NOT IS_DIRECTORY "${staged}/${top}")
        message(FATAL_ERROR "${tarball}: no staged folder ${staged}/${top} to pack again")
    endif()
    execute_process(COMMAND tar -C "${staged}" --sort=name --owner=0 --group=0 --numeric-owner
            "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --format=gnu -cf - "${top}"
        COMMAND gzip -9 -n
        OUTPUT_FILE "${tarball}.repacked" RESULT_VARIABLE status)
    if(NOT status MATCHES "^0(;0)?$")
        message(FATAL_ERROR "${tarball}: GNU tar or gzip could not pack it again (${status})")
    endif()
    file(RENAME "${tarball}.repacked" "${tarball}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(CPACK_GENERATOR STREQUAL "ZIP")
        clear_owners_of_zip("${package}")
    else()
        repack_tarball("${package}")
    endif()
endforeach()

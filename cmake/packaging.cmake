# Installing and packaging: the files that `cmake --install` puts, the Debian packages (the
# program quadratic, the shared library libquadratic1 and libquadratic-dev to build against it),
# the Windows ZIPs (the program for its users, the library for developers) and the source
# tarball. The same sources give the same packages, byte for byte,
# wherever and by whomever they are built: every date in them is the sources' own time, and
# every file and folder has a fixed mode, whatever the builder's umask.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/user-guide.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/library-install.cmake)

# The NumPy that an extension built here needs, as Debian's dh_numpy3 states it: the ABI that
# NumPy's package provides (python3-numpy-abi9), and the oldest NumPy of the same C API. Both come
# from the versions file of Debian's python3-numpy.
function(quadratic_numpy_dependency result)
    set(versions /usr/share/numpy3/versions)
    if(NOT EXISTS ${versions})
        message(FATAL_ERROR "The Debian package of the Python module needs ${versions} (python3-numpy)")
    endif()
    file(STRINGS ${versions} abi REGEX "^abi ")
    file(STRINGS ${versions} oldest REGEX "^api-min-version ")
    string(REGEX REPLACE "^abi " "" abi "${abi}")
    string(REGEX REPLACE "^api-min-version " "" oldest "${oldest}")
    set(${result} "python3-numpy (>= ${oldest}), python3-numpy-abi${abi}" PARENT_SCOPE)
endfunction()

quadratic_source_date_epoch(QUADRATIC_SOURCE_DATE_EPOCH)

# The Debian symbols file of the shared library, from its version script: each function with the
# version node that brought it and that version as the oldest package that has it, so that
# dpkg-shlibdeps makes a program depend on the oldest library it can run with.
function(quadratic_write_debian_symbols version_script output)
    file(STRINGS ${version_script} lines)
    set(symbols "libquadratic.so.${QUADRATIC_ABI_VERSION} libquadratic${QUADRATIC_ABI_VERSION} #MINVER#\n")
    string(APPEND symbols "* Build-Depends-Package: libquadratic-dev\n")
    set(node "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^(QUADRATIC_([0-9.]+)) {")
            set(node ${CMAKE_MATCH_1})
            set(since ${CMAKE_MATCH_2})
            string(APPEND symbols " ${node}@${node} ${since}\n")
        elseif(node AND line MATCHES "^    ([A-Za-z_0-9]+);")
            string(APPEND symbols " ${CMAKE_MATCH_1}@${node} ${since}\n")
        endif()
    endforeach()
    file(WRITE ${output} "${symbols}")
endfunction()
quadratic_check_changelog_version()

# Folders that install makes are 0755, files 0644 and programs 0755 (install's own default),
# whatever the umask: a folder of 0700 would hide the documents from every other user. install
# masks the folders it makes with the umask all the same, so cpack sets them again before it
# packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/fixed-modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/fixed-member-modes.cmake
    ${CMAKE_CURRENT_LIST_DIR}/archive-owners.cmake ${CMAKE_CURRENT_LIST_DIR}/debug-information.cmake
    ${CMAKE_CURRENT_LIST_DIR}/developer-zip.cmake)

# On Windows the program is a folder of its own, as a user unpacks it: quadratic.exe, an
# input.txt to start from, the guide and the license side by side. Elsewhere the usual places:
# bin/quadratic; the guide, the example, the changelog and the copyright file that Debian asks
# for under share/doc/quadratic; the manual pages, in English and Russian.
# A build of the library alone installs and packages the library's components alone.
set(QUADRATIC_PROGRAM_COMPONENTS "")
if(QUADRATIC_BUILD_PROGRAM)
    set(QUADRATIC_PROGRAM_COMPONENTS program)
endif()
set(QUADRATIC_LIBRARY_COMPONENTS library development)
set(QUADRATIC_LIBRARY_PACKAGES libquadratic${QUADRATIC_ABI_VERSION} libquadratic-dev)
if(QUADRATIC_WITH_PYTHON)
    list(APPEND QUADRATIC_LIBRARY_COMPONENTS python)
    list(APPEND QUADRATIC_LIBRARY_PACKAGES python3-quadratic)
endif()
quadratic_source_maintainer(QUADRATIC_CONTACT)
set(QUADRATIC_GUIDE ${PROJECT_BINARY_DIR}/guide-ru.txt)
quadratic_write_user_guide(${QUADRATIC_GUIDE} "${WIN32}")
if(WIN32)
    quadratic_write_license_for_windows(${PROJECT_BINARY_DIR}/LICENSE.txt)
    if(QUADRATIC_BUILD_PROGRAM)
        install(TARGETS quadratic RUNTIME DESTINATION . COMPONENT program)
        install(FILES examples/input.txt ${QUADRATIC_GUIDE} ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .
            COMPONENT program)
    endif()
    install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT development)
else()
    quadratic_write_debian_copyright(${PROJECT_BINARY_DIR}/copyright)
    quadratic_date_of(${QUADRATIC_SOURCE_DATE_EPOCH} "%a, %d %b %Y %H:%M:%S +0000" QUADRATIC_RELEASE_DATE)
    quadratic_write_debian_changelog(${PROJECT_BINARY_DIR}/changelog "${QUADRATIC_CONTACT}" "${QUADRATIC_RELEASE_DATE}")
    # The manual pages carry the project's version and the sources' date.
    quadratic_date_of(${QUADRATIC_SOURCE_DATE_EPOCH} "%Y-%m-%d" QUADRATIC_MANUAL_DATE)
    set(QUADRATIC_COMPRESSED ${PROJECT_BINARY_DIR}/compressed)
    set(QUADRATIC_LIBRARY_MANUALS quadratic_real_roots.3 quadratic_complex_roots.3 quadratic_real_roots_array.3
        quadratic_complex_roots_array.3 quadratic_real_roots_strided.3 quadratic_complex_roots_strided.3
        quadratic_real_root_bounds.3 quadratic_real_root_bounds_array.3 quadratic_real_root_bounds_strided.3
        quadratic_real_rootsf.3 quadratic_complex_rootsf.3 quadratic_real_roots_arrayf.3
        quadratic_complex_roots_arrayf.3 quadratic_real_roots_stridedf.3 quadratic_complex_roots_stridedf.3
        quadratic_real_root_boundsf.3 quadratic_real_root_bounds_arrayf.3 quadratic_real_root_bounds_stridedf.3
        quadratic_version.3)
    set(QUADRATIC_LIBRARY_MANUALS_COMPRESSED ${QUADRATIC_LIBRARY_MANUALS})
    list(TRANSFORM QUADRATIC_LIBRARY_MANUALS_COMPRESSED PREPEND ${QUADRATIC_COMPRESSED}/)
    list(TRANSFORM QUADRATIC_LIBRARY_MANUALS_COMPRESSED APPEND .gz)
    foreach(manual quadratic.1 ru/quadratic.1 ${QUADRATIC_LIBRARY_MANUALS})
        configure_file(${PROJECT_SOURCE_DIR}/man/${manual}.in ${PROJECT_BINARY_DIR}/man/${manual} @ONLY)
        quadratic_gzip(${PROJECT_BINARY_DIR}/man/${manual} ${QUADRATIC_COMPRESSED}/${manual}.gz)
    endforeach()
    quadratic_gzip(${PROJECT_BINARY_DIR}/changelog ${QUADRATIC_COMPRESSED}/changelog.gz)
    file(MAKE_DIRECTORY ${QUADRATIC_COMPRESSED}/ru)
    add_custom_target(compressed_documents ALL DEPENDS ${QUADRATIC_COMPRESSED}/quadratic.1.gz
        ${QUADRATIC_COMPRESSED}/ru/quadratic.1.gz ${QUADRATIC_LIBRARY_MANUALS_COMPRESSED}
        ${QUADRATIC_COMPRESSED}/changelog.gz)
    if(QUADRATIC_BUILD_PROGRAM)
        install(TARGETS quadratic RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
        install(FILES ${QUADRATIC_GUIDE} ${PROJECT_BINARY_DIR}/copyright ${QUADRATIC_COMPRESSED}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
        install(FILES examples/input.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT program)
        install(FILES ${QUADRATIC_COMPRESSED}/quadratic.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT program)
        install(FILES ${QUADRATIC_COMPRESSED}/ru/quadratic.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1
            COMPONENT program)
    endif()
    install(FILES ${QUADRATIC_LIBRARY_MANUALS_COMPRESSED} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
    # Each Debian package has its own copyright file and changelog.
    foreach(component package IN ZIP_LISTS QUADRATIC_LIBRARY_COMPONENTS QUADRATIC_LIBRARY_PACKAGES)
        install(FILES ${PROJECT_BINARY_DIR}/copyright ${QUADRATIC_COMPRESSED}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    endforeach()
endif()

set(CPACK_PACKAGE_NAME quadratic)
set(CPACK_PACKAGE_VENDOR "The quadratic developers")
# Each Debian package's description begins with its own summary line (cpack would put one summary
# above all three, were CPACK_PACKAGE_DESCRIPTION_SUMMARY set).
set(QUADRATIC_PROGRAM_SUMMARY "solves one quadratic equation from input.txt")
# Debian's extended description, in lines under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "quadratic reads the three coefficients of a*x^2 + b*x + c = 0 from input.txt\n"
    "in the working directory, tells on the console what it read and found, and\n"
    "writes a three-line report to output.txt. Every root is correctly rounded,\n"
    "and every number is read as its full text rounds. Its texts are Russian: a\n"
    "terminal shows them in its own character set, while files and pipes get\n"
    "Windows-1251 bytes, as on Windows, its home platform.")
set(CPACK_PACKAGE_CONTACT "${QUADRATIC_CONTACT}")
# Stripped as installed. The shared library's debug information goes beside the Debian packages,
# in a file named by its build ID (debug/.build-id/<2 digits>/<the rest>.debug), where gdb and
# debuginfod find it for the packaged library.
set(CPACK_STRIP_FILES TRUE)
if(WIN32)
    # Two ZIPs: the program as its users unpack it, and the library for developers (the headers,
    # the DLL with its import library, the static library, the CMake package). cpack makes the
    # first; developer-zip.cmake, run after it, has cpack make the second, whose one folder takes
    # its own name (cpack names every ZIP's folder after CPACK_PACKAGE_FILE_NAME).
    set(CPACK_GENERATOR ZIP)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_PACKAGE_FILE_NAME quadratic-${PROJECT_VERSION}-win64)
    set(CPACK_COMPONENTS_ALL program)
    set(CPACK_ARCHIVE_PROGRAM_FILE_NAME quadratic-${PROJECT_VERSION}-win64)
    set(CPACK_COMPONENT_LIBRARY_GROUP developer)
    set(CPACK_COMPONENT_DEVELOPMENT_GROUP developer)
    set(CPACK_QUADRATIC_DEVELOPER_FILE_NAME quadratic-dev-${PROJECT_VERSION}-win64)
    set(CPACK_ARCHIVE_DEVELOPER_FILE_NAME ${CPACK_QUADRATIC_DEVELOPER_FILE_NAME})
    set(CPACK_QUADRATIC_CPACK_COMMAND ${CMAKE_CPACK_COMMAND})
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL ${QUADRATIC_PROGRAM_COMPONENTS} ${QUADRATIC_LIBRARY_COMPONENTS})
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quadratic)
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION math)
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "libc6 (>= 2.34)")
    set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "${QUADRATIC_PROGRAM_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libquadratic${QUADRATIC_ABI_VERSION})
    # The library and its development files of several architectures install side by side:
    # Multi-Arch: same. cpack 3.25 writes no such field, so it follows the section's line.
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION "libs\nMulti-Arch: same")
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "libc6 (>= 2.34)")
    # The shlibs file, which tells dpkg-shlibdeps the package that a program linked against
    # libquadratic.so.1 needs, and the trigger that runs ldconfig once after the library comes.
    # Both written here: cpack's own shlibs option would also add maintainer scripts that call
    # ldconfig themselves, which the trigger replaces.
    set(QUADRATIC_LIBRARY_CONTROL ${PROJECT_BINARY_DIR}/library-control)
    file(WRITE ${QUADRATIC_LIBRARY_CONTROL}/shlibs
        "libquadratic ${QUADRATIC_ABI_VERSION} libquadratic${QUADRATIC_ABI_VERSION} (>= ${PROJECT_VERSION})\n")
    file(WRITE ${QUADRATIC_LIBRARY_CONTROL}/triggers "activate-noawait ldconfig\n")
    quadratic_write_debian_symbols(${QUADRATIC_VERSION_SCRIPT} ${QUADRATIC_LIBRARY_CONTROL}/symbols)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${QUADRATIC_LIBRARY_CONTROL}/shlibs
        ${QUADRATIC_LIBRARY_CONTROL}/symbols ${QUADRATIC_LIBRARY_CONTROL}/triggers)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libquadratic-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel\nMulti-Arch: same")
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libquadratic${QUADRATIC_ABI_VERSION} (= ${PROJECT_VERSION})")
    string(CONCAT QUADRATIC_LIBRARY_DESCRIPTION
        "The quadratic library gives the real and complex roots of a*x^2 + b*x + c = 0\n"
        "for double coefficients, each the exact root of the given doubles correctly\n"
        "rounded, over the whole double range; the number of real roots follows the\n"
        "sign of the exact discriminant. C and C++ interfaces.")
    set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
        "correctly rounded roots of quadratic equations\n${QUADRATIC_LIBRARY_DESCRIPTION}\n\nThis package holds the shared library.")
    set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
        "correctly rounded roots of quadratic equations (development files)\n${QUADRATIC_LIBRARY_DESCRIPTION}\n\nThis package holds the headers, the static library, the CMake package and the\npkg-config file.")
    if(QUADRATIC_WITH_PYTHON)
        # The extension is built for one Python version and one NumPy ABI: it depends on both,
        # as Debian's own extensions do, and on the library of this very version.
        quadratic_numpy_dependency(QUADRATIC_NUMPY_DEPENDS)
        set(QUADRATIC_PYTHON_BUILT_FOR "${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}")
        math(EXPR QUADRATIC_PYTHON_NEXT_MINOR "${Python3_VERSION_MINOR} + 1")
        set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-quadratic)
        set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
        set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
            "libc6 (>= 2.34), libquadratic${QUADRATIC_ABI_VERSION} (= ${PROJECT_VERSION}), python3 (>= ${QUADRATIC_PYTHON_BUILT_FOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${QUADRATIC_PYTHON_NEXT_MINOR}), ${QUADRATIC_NUMPY_DEPENDS}")
        set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
        set(CPACK_DEBIAN_PYTHON_DESCRIPTION
            "correctly rounded roots of quadratic equations (Python 3)\n${QUADRATIC_LIBRARY_DESCRIPTION}\n\nThis package holds the Python module quadratic: NumPy ufuncs real_roots and\ncomplex_roots over the library, and quadratic.dask for dask arrays.")
    endif()
endif()
# The source package: one tarball of the sources (the files that git tracks, which
# source-files.cmake copies in; cpack's own copy of the tree is of an empty folder), and the
# sources' time, which a build from it takes where there is no repository.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME quadratic-${PROJECT_VERSION})
set(QUADRATIC_EMPTY_FOLDER ${PROJECT_BINARY_DIR}/source-package-empty)
file(MAKE_DIRECTORY ${QUADRATIC_EMPTY_FOLDER})
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "${QUADRATIC_EMPTY_FOLDER};/")
set(CPACK_QUADRATIC_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_QUADRATIC_MAINTAINER "${QUADRATIC_CONTACT}")
set(CPACK_QUADRATIC_BINARY_DIR ${PROJECT_BINARY_DIR})
if(TARGET quadratic_shared AND NOT WIN32)
    set(CPACK_QUADRATIC_SHARED_LIBRARY
        ${PROJECT_BINARY_DIR}/libquadratic.so.${QUADRATIC_ABI_VERSION}.${PROJECT_VERSION_MINOR}.${QUADRATIC_VERSION_PATCH})
endif()

# The packages are the project's own: a parent project that installs the library with its own
# files makes its own.
if(PROJECT_IS_TOP_LEVEL)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake.in ${PROJECT_BINARY_DIR}/cpack-project.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-project.cmake)
    include(CPack)
endif()

# What `cmake --install` puts for the library's users: the headers, the libraries, the CMake
# package (quadratic-config.cmake with its version file and targets) and the pkg-config file,
# in the components `library` (the shared library itself: libquadratic.so.1, or the DLL) and
# `development` (everything a build against it needs). Both files of the package find the rest
# from where they lie, so that an installed tree can be moved or unpacked anywhere.
include(CMakePackageConfigHelpers)

set(QUADRATIC_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/quadratic)
install(FILES include/quadratic/roots.h include/quadratic/roots.hpp
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quadratic COMPONENT development)
# A shared library is not a program: 0644, as Debian installs its libraries.
set(QUADRATIC_LIBRARY_MODE OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(TARGET quadratic_shared)
    install(TARGETS quadratic_shared EXPORT quadratic-targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
            PERMISSIONS ${QUADRATIC_LIBRARY_MODE}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
endif()
# On Windows the import library for MSVC too, quadratic.lib, which dlltool makes from the DLL's
# .def file (MinGW's own is libquadratic.dll.a), and the developers' README.txt.
if(TARGET quadratic_shared AND MINGW AND CMAKE_DLLTOOL)
    set(QUADRATIC_MSVC_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/quadratic.lib)
    # Made in the build folder under its bare name: dlltool names the library's members and
    # symbols after the output's path, which would put the build folder's path into it.
    add_custom_command(OUTPUT ${QUADRATIC_MSVC_IMPORT_LIBRARY}
        COMMAND ${CMAKE_DLLTOOL} --machine i386:x86-64 --input-def ${QUADRATIC_EXPORTS_FILE}
            --dllname ${QUADRATIC_DLL_NAME} --output-lib quadratic.lib
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DEPENDS ${QUADRATIC_EXPORTS_FILE} VERBATIM)
    add_custom_target(quadratic_msvc_import_library ALL DEPENDS ${QUADRATIC_MSVC_IMPORT_LIBRARY})
    install(FILES ${QUADRATIC_MSVC_IMPORT_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
endif()
if(WIN32)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/developer-readme.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT development)
endif()
install(TARGETS quadratic_static EXPORT quadratic-targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(EXPORT quadratic-targets NAMESPACE quadratic:: DESTINATION ${QUADRATIC_CMAKE_PACKAGE_DIR}
    COMPONENT development)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quadratic-config.cmake.in ${PROJECT_BINARY_DIR}/quadratic-config.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quadratic-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quadratic-config.cmake ${PROJECT_BINARY_DIR}/quadratic-config-version.cmake
    DESTINATION ${QUADRATIC_CMAKE_PACKAGE_DIR} COMPONENT development)

# pkg-config's file. In the Windows ZIPs, which a developer unpacks anywhere, its prefix is found
# from its own folder (${pcfiledir}). Elsewhere it is the install prefix, written as the files
# are installed (cpack installs under /usr for the Debian packages), so that pkg-config sees
# /usr/include and /usr/lib/<triplet> as they are and leaves them out as the system's folders.
# The static library needs nothing beyond what the compiler driver links anyway (libgcc, for
# the processor's features), and no definition: a program takes it where the link itself asks
# for static libraries (-static, or -Wl,-Bstatic around the flags).
set(QUADRATIC_PC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/quadratic.pc.in)
set(QUADRATIC_PC_FILE ${PROJECT_BINARY_DIR}/pkgconfig/quadratic.pc)
if(WIN32)
    file(RELATIVE_PATH QUADRATIC_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
    string(REGEX REPLACE "/$" "" QUADRATIC_PC_PREFIX "${QUADRATIC_PC_PREFIX}")
    set(QUADRATIC_PC_PREFIX "\${pcfiledir}/${QUADRATIC_PC_PREFIX}")
    configure_file(${QUADRATIC_PC_TEMPLATE} ${QUADRATIC_PC_FILE} @ONLY)
else()
    install(CODE "
        set(QUADRATIC_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
        set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
        set(PROJECT_VERSION \"${PROJECT_VERSION}\")
        configure_file(\"${QUADRATIC_PC_TEMPLATE}\" \"${QUADRATIC_PC_FILE}\" @ONLY)"
        COMPONENT development)
endif()
install(FILES ${QUADRATIC_PC_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

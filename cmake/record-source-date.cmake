# Run by cpack as it stages the source package: records the sources' time in the tarball's file
# source-date-epoch, and their maintainer in source-maintainer, which a build from the tarball
# takes when no repository tells them.
set(recorded "${CMAKE_INSTALL_PREFIX}/source-date-epoch")
file(WRITE "${recorded}" "$ENV{SOURCE_DATE_EPOCH}\n")  # as cpack-project.cmake set it
set(maintainer "${CMAKE_INSTALL_PREFIX}/source-maintainer")
file(WRITE "${maintainer}" "${CPACK_QUADRATIC_MAINTAINER}\n")
file(CHMOD "${recorded}" "${maintainer}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

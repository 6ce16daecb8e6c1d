# Run by cpack as it stages the source package: records the sources' time in the tarball's file
# source-date-epoch, which a build from the tarball takes when no repository tells the time.
set(recorded "${CMAKE_INSTALL_PREFIX}/source-date-epoch")
file(WRITE "${recorded}" "$ENV{SOURCE_DATE_EPOCH}\n")  # as cpack-project.cmake set it
file(CHMOD "${recorded}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

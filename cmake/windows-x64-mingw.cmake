# Cross-compiles quadratic.exe for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64): cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x64-mingw.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The compilers of POSIX threads: their C++ library has std::mutex, which GoogleTest needs for the
# unit suites; the Win32-threads ones have none. The program itself starts no thread.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One self-contained executable: the C++ runtime and libgcc linked in, no extra DLL. No time
# of the build in its header, so that the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Tests of the cross build (ctest's example test) run the program under Wine, where it is there.
find_program(QUADRATIC_WINE wine)
if(QUADRATIC_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUADRATIC_WINE})
endif()
# The presets give Wine a prefix and a TMPDIR for its server's socket in the build folder
# (build-windows/wineprefix and build-windows/tmp); Wine makes the prefix itself, but the
# server cannot start without the folder.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)

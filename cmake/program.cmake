# The program quadratic, with its own part of the platform layer and the number reader, which
# takes fast_float; a build of the library alone (QUADRATIC_BUILD_PROGRAM=OFF) reads none of it.

# fast_float, the decimal conversion: header-only, so the program needs no runtime library for
# it. A cross build takes its headers alone, copied out of the build machine's package: the
# rest of that folder (/usr/include) holds the build machine's C library headers.
add_library(quadratic_fast_float INTERFACE)
if(CMAKE_CROSSCOMPILING)
    find_path(QUADRATIC_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
        PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUADRATIC_FAST_FLOAT_INCLUDE_DIR)
        message(FATAL_ERROR "the build needs fast_float's headers (libfast-float-dev)")
    endif()
    file(COPY ${QUADRATIC_FAST_FLOAT_INCLUDE_DIR}/fast_float DESTINATION ${PROJECT_BINARY_DIR}/fast_float-headers)
    target_include_directories(quadratic_fast_float SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/fast_float-headers)
else()
    find_package(FastFloat CONFIG QUIET)
    if(NOT FastFloat_FOUND)
        message(FATAL_ERROR "the build needs fast_float (libfast-float-dev), the decimal conversion")
    endif()
    target_link_libraries(quadratic_fast_float INTERFACE FastFloat::fast_float)
endif()

# The platform layer's own part for the operating system built for; the rest is shared.
if(WIN32)
    set(QUADRATIC_PLATFORM_SOURCE program/platform_windows.cpp)
else()
    set(QUADRATIC_PLATFORM_SOURCE program/platform_posix.cpp)
endif()

# The program's units without main, on top of the static library (the core's objects): the run,
# the files, the texts, the console. The program, the tests and the fuzz targets link them.
add_library(quadratic_program_units STATIC
    program/cp1251.cpp
    program/equation_files.cpp
    program/number_scanner.cpp
    program/platform.cpp
    ${QUADRATIC_PLATFORM_SOURCE}
    program/program.cpp
    program/result_codes.cpp
    program/texts.cpp
    program/solve_quadratic.cpp)
# Its own folder, and of the core's headers only the one that serves it: solve, which the
# library does not export, with the outcome and D for the report.
target_include_directories(quadratic_program_units PUBLIC program library/for_program)
target_link_libraries(quadratic_program_units PUBLIC quadratic_static quadratic_options
    PRIVATE quadratic_without_runtime quadratic_hardening quadratic_fast_float)
target_compile_definitions(quadratic_program_units PRIVATE QUADRATIC_VERSION_TEXT="${PROJECT_VERSION}"
    QUADRATIC_COPYRIGHT="${QUADRATIC_COPYRIGHT}")
if(WIN32)
    target_link_libraries(quadratic_program_units PRIVATE shell32)  # the wide command line, split
endif()

add_executable(quadratic program/main.cpp)
target_link_libraries(quadratic PRIVATE quadratic_program_units quadratic_without_runtime quadratic_hardening)
if(WIN32)
    # The version resource that Explorer shows under Properties.
    enable_language(RC)
    configure_file(program/quadratic.rc.in ${PROJECT_BINARY_DIR}/quadratic.rc @ONLY)
    target_sources(quadratic PRIVATE ${PROJECT_BINARY_DIR}/quadratic.rc)
endif()
# A run is short, and loading a shared library is much of its cost: link only those the program
# calls into (the C library alone), not every library that the compiler driver names (the C++
# library, libm, libgcc_s), none of which it calls.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(quadratic PRIVATE -Wl,--as-needed -Wl,--gc-sections -static-libgcc)
endif()

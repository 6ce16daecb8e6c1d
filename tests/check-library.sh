#!/usr/bin/env bash
# Builds the library's examples (examples/library: a C++ and a C program) outside the source
# tree, as their users would, and runs them:
#   - against `cmake --install` of the release build into a scratch prefix, through
#     find_package (shared, then static) and through pkg-config (shared, then the static
#     library from C alone, which needs no C++ runtime);
#   - against the Debian packages libquadratic1 and libquadratic-dev unpacked into a scratch
#     root, both ways, so that the installed package finds itself wherever it lies;
#   - with MinGW against the Windows developers' ZIP, both ways, run under Wine with the DLL
#     beside them;
#   - with Meson through pkg-config: shared and static natively, static with MinGW.
# Then builds the library alone, without fast_float, and holds its ABI to the baseline
# (tests/check-abi.sh), which must fail with faults put in; builds the examples with the
# library's sources inside their project (add_subdirectory), and inside a parent that installs a
# program with them; builds the split way, with no fused multiply-add in anything installed; and
# links the shared library with Clang's sanitizers in the caller's flags.
# Also checks that the shared library exports the library's functions alone and needs the C library
# alone. Expects the release and Windows builds with their packages made and a running Wine
# server (WINEPREFIX and TMPDIR set as for it), as tests/check-packages.sh leaves them.
# shellcheck source=tests/lib.sh
source "$(dirname "$0")/lib.sh"
begin_check "library check" library
examples=$root/examples/library
expected=$examples/expected.txt

# Runs the examples of a build folder (both, or those PROGRAMS names) through the launcher
# given, if any, and compares what they print with the expected text.
check_runs() {
    local folder=$1 suffix=$2
    shift 2
    local program
    for program in ${PROGRAMS:-roots_cpp roots_c}; do
        # Into a file, not a pipe: a Wine service that the run starts keeps a pipe open.
        (cd "$folder" && "$@" "./$program$suffix" </dev/null >"$program.printed")
        tr -d '\r' <"$folder/$program.printed" >"$folder/$program.out"
        cmp -s "$folder/$program.out" "$expected" || fail "$folder/$program printed: $(cat "$folder/$program.out")"
    done
}

# find_package against a prefix; the rest of the arguments go to cmake.
build_with_cmake() {
    local folder=$1 prefix=$2
    shift 2
    cmake -S "$examples" -B "$folder" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$folder" >/dev/null
}

# pkg-config's flags for the library from a folder of .pc files alone; the rest of the
# arguments go to pkg-config (--static).
pkg_config_flags() {
    local pc_folder=$1
    shift
    PKG_CONFIG_PATH=$pc_folder PKG_CONFIG_LIBDIR=$pc_folder pkg-config "$@" --cflags --libs quadratic
}

# pkg-config against a folder of .pc files, with the compilers given, at the oldest language
# levels that the headers promise (C++11, C99).
build_with_pkg_config() {
    local folder=$1 pc_folder=$2 cxx=$3 cc=$4 suffix=$5
    mkdir -p "$folder"
    local flags
    flags=$(pkg_config_flags "$pc_folder")
    # shellcheck disable=SC2086  # the flags are words
    $cxx -std=c++11 -pedantic -o "$folder/roots_cpp$suffix" "$examples/roots.cpp" $flags
    # shellcheck disable=SC2086
    $cc -std=c99 -pedantic -o "$folder/roots_c$suffix" "$examples/roots.c" $flags
}

# Whether the program's headers (objdump -p, whole: grep -q may stop reading early) match.
headers_match() {
    local dump=$1 program=$2 pattern=$3 headers
    headers=$("$dump" -p "$program")
    grep -q "$pattern" <<<"$headers"
}

# The shared libraries that a program or library loads, in one line.
needed_libraries() {
    objdump -p "$1" | awk '/NEEDED/ {print $2}' | tr '\n' ' '
}

needs_shared_library() {
    headers_match objdump "$1" "NEEDED *libquadratic.so.$abi" || fail "$1 does not load libquadratic.so.$abi"
}

echo "-- the shared library's names and needs"
library=$(readlink -f "$root/build/release/libquadratic.so")
exported=$(nm -D --defined-only "$library" | awk '$2 != "A" {print $3}' | sed 's/@.*//' | sort | tr '\n' ' ')
[ "$exported" = "_ZN9quadratic10real_rootsEddd _ZN9quadratic13complex_rootsEddd quadratic_complex_roots quadratic_complex_roots_array quadratic_complex_roots_arrayf quadratic_complex_roots_strided quadratic_complex_roots_stridedf quadratic_complex_rootsf quadratic_real_root_bounds quadratic_real_root_bounds_array quadratic_real_root_bounds_arrayf quadratic_real_root_bounds_strided quadratic_real_root_bounds_stridedf quadratic_real_root_boundsf quadratic_real_roots quadratic_real_roots_array quadratic_real_roots_arrayf quadratic_real_roots_strided quadratic_real_roots_stridedf quadratic_real_rootsf quadratic_version " ] \
    || fail "the shared library exports: $exported"
needed=$(needed_libraries "$library")
[ "$needed" = "libc.so.6 " ] || fail "the shared library needs: $needed"
headers_match objdump "$library" "SONAME *libquadratic.so.$abi$" || fail "the shared library's SONAME is not libquadratic.so.$abi"
echo "exports: $exported; needs: $needed"

echo "-- against cmake --install's prefix"
prefix=$scratch/prefix
cmake --install "$root/build/release" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name libquadratic.so)")
build_with_cmake "$scratch/cmake-shared" "$prefix"
needs_shared_library "$scratch/cmake-shared/roots_c"
check_runs "$scratch/cmake-shared" ""
build_with_cmake "$scratch/cmake-static" "$prefix" -DQUADRATIC_EXAMPLES_STATIC=ON
! headers_match objdump "$scratch/cmake-static/roots_cpp" libquadratic || fail "the static build loads libquadratic"
check_runs "$scratch/cmake-static" ""
build_with_pkg_config "$scratch/pkg-config-shared" "$libdir/pkgconfig" g++ gcc ""
needs_shared_library "$scratch/pkg-config-shared/roots_cpp"
LD_LIBRARY_PATH=$libdir check_runs "$scratch/pkg-config-shared" ""
# The C++ per-call functions inline over the C ones, as Microsoft's ABI takes them: the program
# calls no C++ name of the library's.
mkdir -p "$scratch/cxx-inline"
# shellcheck disable=SC2046  # the flags are words
g++ -std=c++11 -pedantic -DQUADRATIC_CXX_INLINE -o "$scratch/cxx-inline/roots_cpp" "$examples/roots.cpp" \
    $(pkg_config_flags "$libdir/pkgconfig")
! nm -u "$scratch/cxx-inline/roots_cpp" | grep -q _ZN9quadratic || fail "roots_cpp with QUADRATIC_CXX_INLINE calls a C++ name of the library's"
LD_LIBRARY_PATH=$libdir PROGRAMS=roots_cpp check_runs "$scratch/cxx-inline" ""
# pkg-config's static route, in a link that asks for static libraries: the library alone
# (-Wl,-Bstatic around the flags; from C, which needs no C++ runtime), and the whole program
# (-static).
static_flags=$(pkg_config_flags "$libdir/pkgconfig" --static)
mkdir -p "$scratch/pkg-config-static"
# shellcheck disable=SC2086  # the flags are words
gcc -std=c99 -pedantic -o "$scratch/pkg-config-static/roots_c" "$examples/roots.c" -Wl,-Bstatic $static_flags -Wl,-Bdynamic
# shellcheck disable=SC2086
g++ -std=c++11 -pedantic -static -o "$scratch/pkg-config-static/roots_cpp" "$examples/roots.cpp" $static_flags
needed=$(needed_libraries "$scratch/pkg-config-static/roots_c")
[ "$needed" = "libc.so.6 " ] || fail "roots_c, linked with pkg-config --static, needs: $needed"
! headers_match objdump "$scratch/pkg-config-static/roots_cpp" NEEDED || fail "roots_cpp, linked -static, loads a library"
check_runs "$scratch/pkg-config-static" ""
echo "find_package (shared, static) and pkg-config (shared, --static): as expected"

echo "-- against the Debian packages, unpacked"
debian=$scratch/debian-root
for package in libquadratic$abi libquadratic-dev; do
    dpkg-deb -x "$root/build/release/${package}_${version}_"*.deb "$debian"
done
build_with_cmake "$scratch/debian-cmake" "$debian/usr"
LD_LIBRARY_PATH=$(dirname "$(find "$debian" -name "libquadratic.so.$abi")") check_runs "$scratch/debian-cmake" ""
debian_pc=$(dirname "$(find "$debian" -name quadratic.pc)")
# The file names /usr, the system's folders: unpacked elsewhere, it is read against that root.
PKG_CONFIG_SYSROOT_DIR=$debian PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 \
    build_with_pkg_config "$scratch/debian-pkg-config" "$debian_pc" g++ gcc ""
LD_LIBRARY_PATH=$(dirname "$(find "$debian" -name "libquadratic.so.$abi")") check_runs "$scratch/debian-pkg-config" ""
echo "find_package and pkg-config: as expected"

echo "-- with MinGW against the developers' ZIP, under Wine"
zip=$root/build-windows/quadratic-dev-$version-win64.zip
(cd "$scratch" && cmake -E tar xf "$zip")
windows=$scratch/quadratic-dev-$version-win64
for name in include/quadratic/roots.h include/quadratic/roots.hpp bin/libquadratic-$abi.dll lib/libquadratic.dll.a \
    lib/quadratic.lib lib/libquadratic.a lib/cmake/quadratic/quadratic-config.cmake lib/pkgconfig/quadratic.pc \
    README.txt LICENSE.txt; do
    [ -f "$windows/$name" ] || fail "the developers' ZIP lacks $name"
done
build_with_cmake "$scratch/windows-cmake" "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64-mingw.cmake"
cp "$windows/bin/libquadratic-$abi.dll" "$scratch/windows-cmake/"
check_runs "$scratch/windows-cmake" .exe timeout 120 wine
headers_match x86_64-w64-mingw32-objdump "$scratch/windows-cmake/roots_c.exe" "DLL Name: libquadratic-$abi.dll" \
    || fail "roots_c.exe does not load libquadratic-$abi.dll"
# The static target; each program linked -static, runtime and all.
build_with_cmake "$scratch/windows-cmake-static" "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64-mingw.cmake" \
    -DQUADRATIC_EXAMPLES_STATIC=ON -DCMAKE_EXE_LINKER_FLAGS=-static
! headers_match x86_64-w64-mingw32-objdump "$scratch/windows-cmake-static/roots_cpp.exe" "DLL Name: libquadratic-$abi.dll" \
    || fail "roots_cpp.exe, linked with quadratic::quadratic_static, loads libquadratic-$abi.dll"
check_runs "$scratch/windows-cmake-static" .exe timeout 120 wine
build_with_pkg_config "$scratch/windows-pkg-config" "$windows/lib/pkgconfig" \
    "x86_64-w64-mingw32-g++-posix -static-libgcc -static-libstdc++" "x86_64-w64-mingw32-gcc-posix -static-libgcc" .exe
headers_match x86_64-w64-mingw32-objdump "$scratch/windows-pkg-config/roots_cpp.exe" "DLL Name: libquadratic-$abi.dll" \
    || fail "roots_cpp.exe does not load libquadratic-$abi.dll"
cp "$windows/bin/libquadratic-$abi.dll" "$scratch/windows-pkg-config/"
check_runs "$scratch/windows-pkg-config" .exe timeout 120 wine
# The C program through the MSVC-style import library, as an MSVC user links it.
mkdir -p "$scratch/windows-import-library"
x86_64-w64-mingw32-gcc-posix -std=c99 -pedantic -I"$windows/include" -o "$scratch/windows-import-library/roots_c.exe" \
    "$examples/roots.c" "$windows/lib/quadratic.lib"
headers_match x86_64-w64-mingw32-objdump "$scratch/windows-import-library/roots_c.exe" "DLL Name: libquadratic-$abi.dll" \
    || fail "roots_c.exe through quadratic.lib does not load libquadratic-$abi.dll"
cp "$windows/bin/libquadratic-$abi.dll" "$scratch/windows-import-library/"
PROGRAMS=roots_c check_runs "$scratch/windows-import-library" .exe timeout 120 wine
# The static library with the flags that pkg-config gives without --static, as Meson asks for a
# static dependency's compile flags: the headers need no definition for it.
mkdir -p "$scratch/windows-pkg-config-static"
# shellcheck disable=SC2046  # the flags are words
x86_64-w64-mingw32-gcc-posix -std=c99 -pedantic -static -o "$scratch/windows-pkg-config-static/roots_c.exe" \
    "$examples/roots.c" $(pkg_config_flags "$windows/lib/pkgconfig")
! headers_match x86_64-w64-mingw32-objdump "$scratch/windows-pkg-config-static/roots_c.exe" "DLL Name: libquadratic-$abi.dll" \
    || fail "roots_c.exe, linked with pkg-config --static, loads libquadratic-$abi.dll"
PROGRAMS=roots_c check_runs "$scratch/windows-pkg-config-static" .exe timeout 120 wine
# A program that asks for dllimport (QUADRATIC_DLL_IMPORT) calls the DLL without the thunk.
mkdir -p "$scratch/windows-dll-import"
x86_64-w64-mingw32-gcc-posix -std=c99 -pedantic -DQUADRATIC_DLL_IMPORT -I"$windows/include" \
    -o "$scratch/windows-dll-import/roots_c.exe" "$examples/roots.c" "$windows/lib/libquadratic.dll.a"
cp "$windows/bin/libquadratic-$abi.dll" "$scratch/windows-dll-import/"
PROGRAMS=roots_c check_runs "$scratch/windows-dll-import" .exe timeout 120 wine
echo "find_package (shared, static), pkg-config (shared, --static) and quadratic.lib: as expected"

echo "-- with Meson, through pkg-config: natively against the prefix, and with MinGW against the ZIP"
# Meson asks pkg-config for a static dependency's compile flags without --static: the headers
# need none. MinGW's static build, linked -static, loads no DLL but Windows' own.
PKG_CONFIG_PATH=$libdir/pkgconfig meson setup "$scratch/meson-shared" "$examples" >/dev/null
meson compile -C "$scratch/meson-shared" >/dev/null
needs_shared_library "$scratch/meson-shared/roots_c"
LD_LIBRARY_PATH=$libdir check_runs "$scratch/meson-shared" ""
PKG_CONFIG_PATH=$libdir/pkgconfig meson setup "$scratch/meson-static" "$examples" -Dstatic=true >/dev/null
meson compile -C "$scratch/meson-static" >/dev/null
! headers_match objdump "$scratch/meson-static/roots_cpp" libquadratic || fail "Meson's static build loads libquadratic"
check_runs "$scratch/meson-static" ""
cat >"$scratch/mingw.ini" <<EOF_CROSS
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-ar'
strip = 'x86_64-w64-mingw32-strip'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = '$windows/lib/pkgconfig'

[built-in options]
c_link_args = ['-static']
cpp_link_args = ['-static']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF_CROSS
meson setup --cross-file "$scratch/mingw.ini" "$scratch/meson-mingw-static" "$examples" -Dstatic=true >/dev/null
meson compile -C "$scratch/meson-mingw-static" >/dev/null || fail "Meson's static MinGW build of the examples fails"
! headers_match x86_64-w64-mingw32-objdump "$scratch/meson-mingw-static/roots_cpp.exe" "DLL Name: libquadratic" \
    || fail "Meson's static MinGW build loads libquadratic-$abi.dll"
check_runs "$scratch/meson-mingw-static" .exe timeout 120 wine
echo "Meson: shared and static natively, static with MinGW: as expected"

# The options as in a build of its own; each build below is a fresh one of the sources.
library_options=(-DQUADRATIC_BUILD_TESTS=OFF -DBUILD_TESTING=OFF -DQUADRATIC_BUILD_PYTHON=OFF)

echo "-- the library alone, without fast_float, and its ABI against the baseline"
alone=$scratch/library-alone
cmake -S "$root" -B "$alone" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRATIC_BUILD_PROGRAM=OFF "${library_options[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_FastFloat=ON >/dev/null 2>&1 || fail "the library alone does not configure without fast_float"
! grep -q "FastFloat_DIR" "$alone/CMakeCache.txt" || fail "the library alone looks for fast_float"
cmake --build "$alone" >/dev/null
[ ! -e "$alone/quadratic" ] || fail "the library alone builds the program"
cmake --install "$alone" --prefix "$alone/prefix" >/dev/null
[ ! -e "$alone/prefix/bin/quadratic" ] || fail "the library alone installs the program"
build_with_cmake "$scratch/alone-cmake" "$alone/prefix"
check_runs "$scratch/alone-cmake" ""
(cd "$scratch" && bash "$root/tests/check-abi.sh" "library-alone/libquadratic.so")  # a relative path, from elsewhere
echo "built, installed and used without fast_float"

echo "-- the ABI check, with faults put in, in RelWithDebInfo (as the tests preset) and Release"
# Each fault, in a copy of the sources, must fail the check; so must a library without debug
# information, which the check refuses.
abi_fault() {
    local name=$1 type=$2
    shift 2
    local copy=$scratch/abi-fault-$name-$type
    mkdir -p "$copy"
    tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
    (cd "$copy" && "$@")
    cmake -S "$copy" -B "$copy/build" -DCMAKE_BUILD_TYPE="$type" -DQUADRATIC_BUILD_PROGRAM=OFF "${library_options[@]}" >/dev/null
    cmake --build "$copy/build" --target quadratic_shared >/dev/null 2>&1 || fail "the fault '$name' does not build"
    if log=$(bash "$copy/tests/check-abi.sh" "$copy/build/libquadratic.so" 2>&1); then
        fail "the ABI check passes with the fault '$name' in $type: $log"
    fi
    echo "$name, $type: $(grep -m1 'ABI check failed' <<<"$log")"
}
for type in RelWithDebInfo Release; do
    abi_fault return-type "$type" sed -i 's/^\(QUADRATIC_API \|extern "C" \)int quadratic_version(void)/\1long quadratic_version(void)/' \
        include/quadratic/roots.h library/real_roots.cpp
    abi_fault parameter-type "$type" sed -i 's/int quadratic_real_root_bounds(double a,/int quadratic_real_root_bounds(long double a,/' \
        include/quadratic/roots.h library/real_roots.cpp
    abi_fault member-added "$type" sed -i '/^struct RealRoots {$/,/^};$/s/^};$/    int added;\n};/' include/quadratic/roots.hpp
    abi_fault function-removed "$type" sed -i '/^    quadratic_version;$/d' library/quadratic.map
done
stripped=$scratch/stripped-libquadratic.so
objcopy --strip-debug "$alone/libquadratic.so" "$stripped"
! bash "$root/tests/check-abi.sh" "$stripped" 2>/dev/null || fail "the ABI check passes a library without debug information"
# --update writes no path of this machine's into the baseline.
update_copy=$scratch/abi-update
mkdir -p "$update_copy"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$update_copy" -xf -
bash "$update_copy/tests/check-abi.sh" --update "$alone/libquadratic.so" >/dev/null
! grep -q -e "$root" -e "$update_copy" "$update_copy/abi/libquadratic.so.$abi.abi" || fail "--update writes this machine's paths"
echo "each fault fails; a library without debug information is refused; --update writes no path"

echo "-- inside another project, through add_subdirectory"
inside=$scratch/add-subdirectory
# A parent that names no build type keeps none: the library's default of Release is its own.
cmake -S "$examples" -B "$inside" -DQUADRATIC_SOURCE_DIR="$root" >/dev/null
cmake --build "$inside" >/dev/null
check_runs "$inside" ""
[ -z "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$inside/CMakeCache.txt")" ] || fail "the library inside another project sets its build type"
[ ! -e "$inside/CPackConfig.cmake" ] || fail "the library inside another project makes that project's packages"
[ ! -e "$inside/quadratic/DartConfiguration.tcl" ] || fail "the library inside another project includes CTest"
[ ! -e "$inside/quadratic/quadratic" ] || fail "the library inside another project builds the program"
tests=$(cd "$inside" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || fail "the library inside another project adds $tests tests to it"
cmake --install "$inside" --prefix "$inside/prefix" >/dev/null
[ ! -e "$inside/prefix" ] || fail "the library inside another project installs $(find "$inside/prefix" -type f | head -3)"
echo "the examples built with the library's sources: no program, tests, CTest, packages, install or build type of its own"
# A parent that installs a program and a library of its own, includes GNUInstallDirs after the
# library, and builds everything with -Wshadow -Werror: the library is static by default, so that
# the installed program runs on its own, and shared where the parent asks (BUILD_SHARED_LIBS).
parent=$scratch/parent
mkdir -p "$parent/source"
cat >"$parent/source/CMakeLists.txt" <<EOF_PARENT
cmake_minimum_required(VERSION 3.14)
project(parent LANGUAGES C CXX)
add_subdirectory("$root" quadratic)
include(GNUInstallDirs)
add_library(parent_own STATIC "$examples/roots.c")
target_link_libraries(parent_own PRIVATE quadratic::quadratic)
add_executable(roots_cpp "$examples/roots.cpp")
target_link_libraries(roots_cpp PRIVATE quadratic::quadratic)
install(TARGETS roots_cpp parent_own)
EOF_PARENT
cmake -S "$parent/source" -B "$parent/static" -DCMAKE_CXX_FLAGS="-Wshadow -Werror" >/dev/null
cmake --build "$parent/static" >/dev/null || fail "the library inside a parent with -Wshadow -Werror does not build"
cmake --install "$parent/static" --prefix "$parent/static/prefix" >/dev/null
[ -f "$parent/static/prefix/lib/libparent_own.a" ] || fail "the parent's own library went to $(find "$parent/static/prefix" -name 'libparent_own.a')"
! grep -q "^CMAKE_INSTALL_LIBDIR:.*-linux-gnu" "$parent/static/CMakeCache.txt" || fail "the library caches the parent's CMAKE_INSTALL_LIBDIR"
! headers_match objdump "$parent/static/prefix/bin/roots_cpp" "NEEDED *libquadratic" || fail "the parent's program needs the shared library"
(cd "$parent/static" && PROGRAMS=roots_cpp check_runs "$parent/static/prefix/bin" "")
cmake -S "$parent/source" -B "$parent/shared" -DBUILD_SHARED_LIBS=ON >/dev/null
cmake --build "$parent/shared" >/dev/null
needs_shared_library "$parent/shared/roots_cpp"
echo "a parent's program: static by default, installed and run; shared where asked; -Wshadow clean; its libdir its own"

echo "-- the split build: no fused multiply-add in any installed library or the program"
split=$scratch/split
cmake -S "$root" -B "$split" -DCMAKE_BUILD_TYPE=Release -DQUADRATIC_SPLIT_PRODUCTS=ON "${library_options[@]}" \
    -DCMAKE_CXX_FLAGS=-mfma >/dev/null  # a target with the instruction: the option must win over it
cmake --build "$split" >/dev/null
cmake --install "$split" --prefix "$split/prefix" >/dev/null
installed=$(find "$split/prefix" -type f \( -name 'libquadratic.so.*' -o -name libquadratic.a -o -name quadratic \) | sort)
[ "$(wc -l <<<"$installed")" = 3 ] || fail "the split build installs: $installed"
for file in $installed; do
    cmake -DOBJDUMP=objdump -DLIBRARY="$file" -P "$root/tests/no-fused-multiply-add.cmake" || fail "$file holds fused multiply-adds"
done
echo "none in $(tr '\n' ' ' <<<"${installed//"$split/prefix/"/}")"
echo "-- an MSVC-style configure: clang-cl with Ninja"
# Without the Windows SDK nothing compiles here, but Ninja's dry run reads every rule: the DLL's
# import library and the static library must not share a name.
cat >"$scratch/clang-cl.cmake" <<'EOF_TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_AR llvm-lib-14)
set(CMAKE_MT llvm-mt-14)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
EOF_TOOLCHAIN
cmake -S "$root" -B "$scratch/clang-cl" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$scratch/clang-cl.cmake" \
    -DQUADRATIC_BUILD_PROGRAM=OFF "${library_options[@]}" >/dev/null
plan=$(ninja -C "$scratch/clang-cl" -n 2>&1) || fail "Ninja refuses the MSVC-style build: $(tail -2 <<<"$plan")"
for output in quadratic-$abi.dll quadratic.lib quadratic_static.lib; do
    grep -q "$output" <<<"$plan$(ninja -C "$scratch/clang-cl" -t targets all)" || fail "the MSVC-style build makes no $output"
done
echo "quadratic-$abi.dll with quadratic.lib, and quadratic_static.lib: one rule each"

echo "-- the shared library with a sanitizer in the caller's flags, with Clang"
# Clang leaves a sanitizer's runtime to the program that loads the library: the library still
# links, and the examples run with it.
for sanitizer in address thread; do
    sanitized=$scratch/clang-$sanitizer
    cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS=-fsanitize=$sanitizer -DQUADRATIC_BUILD_PROGRAM=OFF "${library_options[@]}" >/dev/null
    cmake --build "$sanitized" --target quadratic_shared >/dev/null 2>&1 || fail "the shared library does not link with Clang's -fsanitize=$sanitizer"
    echo "-fsanitize=$sanitizer: $(basename "$(readlink -f "$sanitized/libquadratic.so")") linked"
done
echo "library checked"

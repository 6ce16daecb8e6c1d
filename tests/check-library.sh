#!/usr/bin/env bash
# Builds the library's examples (examples/library: a C++ and a C program) outside the source
# tree, as their users would, and runs them:
#   - against `cmake --install` of the release build into a scratch prefix, through
#     find_package (shared, then static) and through pkg-config (shared, then the static
#     library from C alone, which needs no C++ runtime);
#   - against the Debian packages libquadratic1 and libquadratic-dev unpacked into a scratch
#     root, both ways, so that the installed package finds itself wherever it lies;
#   - with MinGW against the Windows developers' ZIP, both ways, run under Wine with the DLL
#     beside them.
# Also checks that the shared library exports the library's functions alone and needs the C library
# alone. Expects the release and Windows builds with their packages made and a running Wine
# server (WINEPREFIX and TMPDIR set as for it), as tests/check-packages.sh leaves them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
version=$(sed -n 's/^project(quadratic VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
abi=$(sed -n 's/^set(QUADRATIC_ABI_VERSION \([0-9]*\)).*/\1/p' CMakeLists.txt)
scratch=$root/build/library
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "library check failed: $*" >&2; exit 1; }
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

# pkg-config against a folder of .pc files, with the compilers given, at the oldest language
# levels that the headers promise (C++11, C99).
build_with_pkg_config() {
    local folder=$1 pc_folder=$2 cxx=$3 cc=$4 suffix=$5
    mkdir -p "$folder"
    local flags
    flags=$(PKG_CONFIG_PATH=$pc_folder PKG_CONFIG_LIBDIR=$pc_folder pkg-config --cflags --libs quadratic)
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

needs_shared_library() {
    headers_match objdump "$1" "NEEDED *libquadratic.so.$abi" || fail "$1 does not load libquadratic.so.$abi"
}

echo "-- the shared library's names and needs"
library=$(readlink -f "$root/build/release/libquadratic.so")
exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ')
[ "$exported" = "_ZN9quadratic10real_rootsEddd _ZN9quadratic13complex_rootsEddd quadratic_complex_roots quadratic_complex_roots_array quadratic_complex_roots_strided quadratic_real_roots quadratic_real_roots_array quadratic_real_roots_strided quadratic_version " ] \
    || fail "the shared library exports: $exported"
needed=$(objdump -p "$library" | awk '/NEEDED/ {print $2}' | tr '\n' ' ')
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
mkdir -p "$scratch/c-static"
gcc -std=c99 -pedantic -o "$scratch/c-static/roots_c" "$examples/roots.c" \
    $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags quadratic) "$libdir/libquadratic.a"
PROGRAMS=roots_c check_runs "$scratch/c-static" ""
echo "find_package (shared, static), pkg-config (shared), and the static library from C: as expected"

echo "-- against the Debian packages, unpacked"
debian=$scratch/debian-root
for package in libquadratic$abi libquadratic-dev; do
    dpkg-deb -x "$root/build/release/${package}_${version}_"*.deb "$debian"
done
build_with_cmake "$scratch/debian-cmake" "$debian/usr"
LD_LIBRARY_PATH=$(dirname "$(find "$debian" -name libquadratic.so.$abi)") check_runs "$scratch/debian-cmake" ""
debian_pc=$(dirname "$(find "$debian" -name quadratic.pc)")
build_with_pkg_config "$scratch/debian-pkg-config" "$debian_pc" g++ gcc ""
LD_LIBRARY_PATH=$(dirname "$(find "$debian" -name libquadratic.so.$abi)") check_runs "$scratch/debian-pkg-config" ""
echo "find_package and pkg-config: as expected"

echo "-- with MinGW against the developers' ZIP, under Wine"
zip=$root/build-windows/quadratic-dev-$version-win64.zip
(cd "$scratch" && cmake -E tar xf "$zip")
windows=$scratch/quadratic-dev-$version-win64
for name in include/quadratic/roots.h include/quadratic/roots.hpp bin/libquadratic.dll lib/libquadratic.dll.a \
    lib/libquadratic.a lib/cmake/quadratic/quadratic-config.cmake lib/pkgconfig/quadratic.pc LICENSE.txt; do
    [ -f "$windows/$name" ] || fail "the developers' ZIP lacks $name"
done
build_with_cmake "$scratch/windows-cmake" "$windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64-mingw.cmake"
cp "$windows/bin/libquadratic.dll" "$scratch/windows-cmake/"
check_runs "$scratch/windows-cmake" .exe timeout 120 wine
headers_match x86_64-w64-mingw32-objdump "$scratch/windows-cmake/roots_c.exe" "DLL Name: libquadratic.dll" \
    || fail "roots_c.exe does not load libquadratic.dll"
build_with_pkg_config "$scratch/windows-pkg-config" "$windows/lib/pkgconfig" \
    "x86_64-w64-mingw32-g++-posix -static-libgcc -static-libstdc++" "x86_64-w64-mingw32-gcc-posix -static-libgcc" .exe
headers_match x86_64-w64-mingw32-objdump "$scratch/windows-pkg-config/roots_cpp.exe" "DLL Name: libquadratic.dll" \
    || fail "roots_cpp.exe does not load libquadratic.dll"
cp "$windows/bin/libquadratic.dll" "$scratch/windows-pkg-config/"
check_runs "$scratch/windows-pkg-config" .exe timeout 120 wine
echo "find_package and pkg-config: as expected"
echo "library checked"

#!/usr/bin/env bash
# Installs, with apt-get, whatever the tests need that this machine lacks: the build tools, git,
# fast_float (the decimal conversion, which the program itself needs),
# GoogleTest (and its sources, built for Windows), MPFR (the exact oracle), Clang's libFuzzer,
# MinGW-w64 with Wine for the Windows build, icoutils, dpkg and lintian to look into the
# packages, pkg-config and Meson (with Ninja) to build the library's examples against them,
# abigail-tools to hold the
# shared library to its ABI baseline, valgrind (Helgrind), the lint's clang-format, clang-tidy
# and shellcheck, and for the Python module
# Debian's Python with its headers, NumPy, Dask with dask.distributed, pytest and mpmath (the
# Python tests' oracle).
# Does nothing when all are there; needs root otherwise.
set -euo pipefail

need=()
have_command() { command -v "$1" >/dev/null 2>&1; }
# Debian's interpreter, whatever python3 comes first on PATH.
have_python_module() { [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import $1" >/dev/null 2>&1; }
have_command cmake || need+=(cmake)
have_command g++ || need+=(g++)
have_command git || need+=(git)  # the package checks clone the repository
have_command clang++ || need+=(clang)
[ -f /usr/include/fast_float/fast_float.h ] || need+=(libfast-float-dev)  # the program's own
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)  # built for the Windows suites
[ -f /usr/include/mpfr.h ] || need+=(libmpfr-dev)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
have_command x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix)
have_command wine || need+=(wine wine64)
have_command wrestool || need+=(icoutils)
have_command dpkg-deb || need+=(dpkg)
have_command lintian || need+=(lintian)
have_command pkg-config || need+=(pkg-config)
have_command meson || need+=(meson)        # the library's examples, built by Meson too
# An MSVC-style configure of the library (clang-cl, lld-link, llvm-rc, llvm-lib), which Ninja
# dry-runs: no Windows SDK is needed for that.
have_command clang-cl-14 || need+=(clang-tools-14)
have_command llvm-rc-14 || need+=(llvm-14)
have_command lld-link-14 || need+=(lld-14)
have_command ninja || need+=(ninja-build)
have_command abidiff || need+=(abigail-tools)
have_command valgrind || need+=(valgrind)  # Helgrind, on the threads that call the library
# The lint stage: the layout of the sources, the shell scripts, and a short list of clang-tidy checks.
have_command clang-format-14 || need+=(clang-format-14)
have_command run-clang-tidy-14 || need+=(clang-tidy-14)
have_command shellcheck || need+=(shellcheck)
ls /usr/include/python3*/Python.h >/dev/null 2>&1 || need+=(python3-dev)
have_python_module numpy || need+=(python3-numpy)
have_python_module dask.array || need+=(python3-dask)
have_python_module distributed || need+=(python3-distributed)
have_python_module pytest || need+=(python3-pytest)
have_python_module mpmath || need+=(python3-mpmath)

if [ ${#need[@]} -eq 0 ]; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "The tests need: ${need[*]}. Install them as root: apt-get install ${need[*]}" >&2
    exit 1
fi
echo "Installing ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${need[@]}"

#!/usr/bin/env bash
# Builds the program and all its tests, and runs them: the lint, the plain build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, the
# Windows build (the bundled example, the unit suites built for Windows, and the end-to-end table
# and the console against quadratic.exe, all under Wine), the packages, the library's examples
# built against them, and the builds as packagers make them.
# Fails when any test fails or a fuzzer finds anything. Installs missing tools first (as root).
#   QUADRATIC_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
#   QUADRATIC_BUILD_CHECKS  0 skips tests/check-builds.sh, the builds as packagers meet them
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tests/install-dependencies.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Every build and test run below takes all the cores, the packager checks' and workflows' too.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}
fuzz_seconds=${QUADRATIC_FUZZ_SECONDS:-60}
# Each stage's heading, after the time that the one before it took.
stage_start=
stage() {
    [ -z "$stage_start" ] || echo "   ($((SECONDS - stage_start)) s)"
    stage_start=$SECONDS
    echo "== $*"
}

stage "Lint: the sources' layout, the text files, shellcheck and clang-tidy"
bash tests/lint.sh

stage "Linux build: unit, accuracy, end-to-end, terminal and large-input tests"
cmake --preset tests
cmake --build --preset tests -j "$jobs"
ctest --preset tests -j "$jobs"

stage "The same tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ]; then
    stage "Fuzzing, ${fuzz_seconds} s per target (Clang, libFuzzer, sanitized)"
    cmake --preset fuzz -DQUADRATIC_FUZZ_SECONDS="$fuzz_seconds"
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz -j "$jobs"
    grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/Testing/Temporary/LastTest.log || true
fi

stage "Windows build (MinGW-w64): the example, the unit suites, the end-to-end table and the console under Wine"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
# A prefix of the build's own. One server for all cases, and one throwaway process to finish
# setting the prefix up, all detached, so that no case waits for Wine's services.
# No Mono or Gecko: the program needs neither, and their installers would only wait.
# Wine keeps its server's socket under TMPDIR: the build folder's own, so that nothing is left
# elsewhere. Every Wine command below must see the same one.
export WINEPREFIX=$root/build-windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export TMPDIR=$root/build-windows/tmp
wineserver -k </dev/null >/dev/null 2>&1 || true  # a server left from an earlier run
mkdir -p "$WINEPREFIX" "$TMPDIR"                   # the server needs the folders to exist
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
timeout 300 wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset windows
ctest --preset windows-units -j "$jobs"
# As a fresh system runs it, with no locale variable at all: the tests set what Wine needs.
# Wine now and then loses the console lines of one of the many quadratic.exe that run at once
# (one case of the 91 in one of eight runs here, the report and the status right): a case that
# fails runs once more, and a fault of the program's own fails both times.
# shellcheck disable=SC2046  # one word for each variable
env $(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z]*\)=.*/-u \1/p') ctest --preset windows-table -j "$jobs" \
    --repeat until-pass:2

stage "Packages: the Windows ZIPs and the Debian packages, built, unpacked and run"
cmake --preset release
bash tests/check-packages.sh

stage "The library as its users build against it: installed, the Debian packages, the Windows ZIP"
bash tests/check-library.sh

if [ "${QUADRATIC_BUILD_CHECKS:-1}" != 0 ]; then
    stage "Builds as packagers meet them: without GoogleTest or tests, every build type, any umask,"
    echo "   the dates and the version, the source package, two clones and the tarball"
    bash tests/check-builds.sh
fi
echo "   ($((SECONDS - stage_start)) s; $SECONDS s in all)"

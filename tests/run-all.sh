#!/usr/bin/env bash
# Builds the program and all its tests, and runs them: the plain build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, and the
# Windows build's end-to-end table under Wine. Fails when any test fails or a fuzzer finds
# anything. Installs missing tools first (as root).
#   QUADRATIC_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tests/install-dependencies.sh
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${QUADRATIC_FUZZ_SECONDS:-60}

echo "== Linux build: unit, accuracy, end-to-end, terminal and large-input tests"
cmake -S . -B build/tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/tests -j "$jobs"
ctest --test-dir build/tests --output-on-failure -j "$jobs"

echo "== The same tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRATIC_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ]; then
    echo "== Fuzzing, ${fuzz_seconds} s per target (Clang, libFuzzer, sanitized)"
    cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUADRATIC_FUZZ=ON -DQUADRATIC_BUILD_TESTS=OFF
    cmake --build build/fuzz -j "$jobs"
    # The targets' scratch directories go to the build folder too, so that even a crashed run
    # leaves nothing behind elsewhere.
    scratch=$root/build/fuzz/scratch
    mkdir -p "$scratch"
    for target in reader solver program; do
        # New inputs go to a working corpus in the build folder; the seeds stay as committed.
        work=$root/build/fuzz/work/$target
        mkdir -p "$work"
        log=$work.log
        echo "-- fuzz_$target"
        # An input that takes 10 s is a hang, a finding like any other; the outer timeout stops
        # a fuzzer that hangs outside any input.
        if ! TMPDIR=$scratch timeout $((fuzz_seconds + 120)) \
            "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 \
            -artifact_prefix="$work-" -print_final_stats=1 \
            "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
            cat "$log"
            echo "fuzz_$target found a fault; the input is saved as $work-*"
            exit 1
        fi
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
    done
fi

echo "== Windows build (MinGW-w64): the end-to-end table and the console against quadratic.exe under Wine"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x64-mingw.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows -j "$jobs"
# A prefix of the build's own. One server for all cases, and one throwaway process to finish
# setting the prefix up, all detached, so that no case waits for Wine's services.
# No Mono or Gecko: the program needs neither, and their installers would only wait.
export WINEPREFIX=$root/build-windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k </dev/null >/dev/null 2>&1 || true  # a server left from an earlier run
mkdir -p "$WINEPREFIX"                             # the server needs the folder to exist
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
QUADRATIC_EXE=$root/build-windows/quadratic.exe QUADRATIC_LAUNCHER=wine QUADRATIC_CONSOLE_CRLF=1 \
    ctest --test-dir build/tests --output-on-failure -j "$jobs" -R '^(Table/Program|Examples/WideRange|Terminal)\.'

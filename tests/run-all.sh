#!/usr/bin/env bash
# Builds the program and all its tests, and runs them: the stages of tests/checks, each a test
# labelled with its name, in the order their fixtures give:
#   lint      the sources' layout, the text files, shellcheck and clang-tidy (tests/lint.sh)
#   linux     the unit, accuracy, end-to-end, terminal, large-input and Python tests
#   sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      the libFuzzer targets for a bounded time (Clang)
#   windows   the Windows build under Wine: the example, the unit suites, the end-to-end table
#   packages  the Windows ZIPs and the Debian packages, built, unpacked and run
#   library   the library as its users build against it (installed, the packages, the ZIP)
#   builds    the builds as packagers meet them
# Installs missing tools first (as root). Fails when any test fails or a fuzzer finds anything.
#   tests/run-all.sh [label...]   the stages named (and what they need), or else all
#   QUADRATIC_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
#   QUADRATIC_BUILD_CHECKS  0 skips the stage builds
set -euo pipefail
cd "$(dirname "$0")/.."
bash tests/install-dependencies.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Every build and test in a stage takes all the cores, the packager checks' and workflows' too;
# the stages themselves run one at a time.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}

labels=$(IFS='|' && echo "$*")
[ -n "$labels" ] || labels=.
excluded=()
[ "${QUADRATIC_BUILD_CHECKS:-1}" != 0 ] || excluded=(--label-exclude '^builds$')
cmake -S tests/checks -B build/checks -DQUADRATIC_FUZZ_SECONDS="${QUADRATIC_FUZZ_SECONDS:-60}" >/dev/null
ctest --test-dir build/checks --parallel 1 --verbose --label-regex "$labels" "${excluded[@]}"

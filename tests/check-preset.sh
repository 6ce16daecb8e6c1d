#!/usr/bin/env bash
# Configures, builds and tests one of CMakePresets.json's presets, which share the name:
#   tests/check-preset.sh <preset> [cache settings for the configure, as -DNAME=VALUE]
# Every build and test takes all the cores (CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL
# set fewer).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: tests/check-preset.sh <preset> [-DNAME=VALUE...]" >&2; exit 2; }
preset=$1
shift
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake --preset "$preset" "$@"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"

#!/usr/bin/env bash
# The Windows build (MinGW-w64), and under Wine: the bundled example, the unit suites built for
# Windows, and the end-to-end table and the console against quadratic.exe. Expects a running
# Wine server, WINEPREFIX and TMPDIR set as for it (tests/wine-server.sh start).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
bash tests/check-preset.sh windows  # and the bundled example under Wine
ctest --preset windows-units -j "$jobs"
# As a fresh system runs it, with no locale variable at all: the tests set what Wine needs.
# Wine now and then loses the console lines of one of the many quadratic.exe that run at once
# (one case of the 91 in one of eight runs here, the report and the status right): a case that
# fails runs once more, and a fault of the program's own fails both times.
# shellcheck disable=SC2046  # one word for each variable
env $(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z]*\)=.*/-u \1/p') ctest --preset windows-table -j "$jobs" \
    --repeat until-pass:2

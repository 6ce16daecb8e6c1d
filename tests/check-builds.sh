#!/usr/bin/env bash
# Checks the build as packagers meet it, each case in a scratch folder of its own:
#   - without GoogleTest, configuring succeeds, says that the tests are not built, and builds
#     none; asked for them anyway, it fails and says what is missing;
#   - BUILD_TESTING=OFF builds no test;
#   - a build that names no type is optimized (Release);
#   - the source package is one tarball, of the tracked files alone;
#   - `cmake --workflow --preset windows` passes on a fresh clone;
#   - two clones in different folders give the same packages, byte for byte (the Debian package
#     and the Windows ZIP).
# The clones are of the last commit. Expects the tools that tests/run-all.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scratch=$root/build/builds
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "build check failed: $*" >&2; exit 1; }
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

echo "-- without GoogleTest"
log=$(cmake -S . -B "$scratch/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1)
grep -q "GoogleTest not found: the tests are not built" <<<"$log" || fail "no line says that the tests are skipped"
[ "$(cache_value "$scratch/no-gtest" QUADRATIC_BUILD_TESTS)" = OFF ] || fail "tests are on without GoogleTest"
if log=$(cmake -S . -B "$scratch/no-gtest-asked" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DQUADRATIC_BUILD_TESTS=ON 2>&1); then
    fail "tests asked for without GoogleTest configured"
fi
grep -q "needs GoogleTest" <<<"$log" || fail "tests asked for without GoogleTest fail without saying why"

echo "-- BUILD_TESTING=OFF"
cmake -S . -B "$scratch/no-testing" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$scratch/no-testing" -j "$(nproc)" >/dev/null
tests=$(cd "$scratch/no-testing" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || fail "BUILD_TESTING=OFF still registers $tests tests"

echo "-- no build type"
[ "$(cache_value "$scratch/no-gtest" CMAKE_BUILD_TYPE)" = Release ] || fail "a build without a type is not Release"

echo "-- the source package"
cmake --build "$scratch/no-testing" --target package_source >/dev/null
tarballs=($(ls "$scratch"/no-testing/ | grep -E '^quadratic-.*\.(tar|tgz|tar\..*)$' || true))
[ ${#tarballs[@]} = 1 ] || fail "package_source wrote ${#tarballs[@]} tarballs: ${tarballs[*]}"
listed=$(tar tzf "$scratch/no-testing/${tarballs[0]}" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
tracked=$(git ls-files | sort)
[ "$listed" = "$tracked" ] || fail "the source package is not the tracked files: $(diff <(echo "$listed") <(echo "$tracked") | head -5)"

echo "-- the same packages from two clones"
# The Windows package comes from the windows workflow, as a newcomer runs it on a fresh clone:
# with none of the Wine settings that tests/run-all.sh exports, so that the presets alone must
# give Wine its prefix and server folder inside the clone.
for clone in "$scratch/one/quadratic" "$scratch/two/a/deeper/folder"; do
    git clone -q "$root" "$clone"
    (cd "$clone" \
        && cmake --preset release >/dev/null && cmake --build --preset release --target package >/dev/null)
    log=$(cd "$clone" && env -u WINEPREFIX -u TMPDIR -u WINEDEBUG -u WINEDLLOVERRIDES \
        timeout 900 cmake --workflow --preset windows 2>&1) || fail "the windows workflow fails in a fresh clone: $(tail -5 <<<"$log")"
    WINEPREFIX=$clone/build-windows/wineprefix TMPDIR=$clone/build-windows/tmp wineserver -k </dev/null >/dev/null 2>&1 || true
done
echo "the windows workflow passes in both clones"
for package in build/release/quadratic_*.deb build-windows/quadratic-*-win64.zip; do
    first=$(ls "$scratch"/one/quadratic/$package)
    second=$(ls "$scratch"/two/a/deeper/folder/$package)
    cmp -s "$first" "$second" || fail "$(basename "$first") differs between the clones"
    echo "$(basename "$first"): the same bytes"
done
echo "builds checked"

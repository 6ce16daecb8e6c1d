#!/usr/bin/env bash
# Checks the build as packagers meet it, each case in a scratch folder of its own:
#   - without GoogleTest, configuring succeeds, says that the tests are not built, and builds
#     none; asked for them anyway, it fails and says what is missing;
#   - BUILD_TESTING=OFF builds no test;
#   - a build that names no type is optimized (Release);
#   - the whole suite passes in Debug and in Release (Ninja Multi-Config, ctest -C);
#   - the Debian packages are the same bytes under umask 022, 002 and 077, and lintian is clean
#     under each;
#   - SOURCE_DATE_EPOCH dates every file of the package, its changelog and its manual pages;
#   - a raised version shows in the manual pages and --version, and a changelog whose top entry
#     lags it fails the configure;
# and, in the project's own repository (a clone of its last commit for each case):
#   - the source package is one tarball, of the tracked files and the time it records, whatever
#     else the tree holds (a build folder and an install prefix of other names, an untracked file);
#   - `cmake --workflow --preset windows` passes on a fresh clone;
#   - two clones in different folders, under different umasks, and (as root) a third built by
#     another user, give the same packages, byte for byte (the Debian packages, the Windows ZIPs
#     and the source tarball);
#   - that tarball, unpacked inside another repository, gives the same Debian package as a clone,
#     and the README's test command passes in it (fuzzing aside).
# Without a repository (from the release tarball) the checks of the tree itself run, and the
# script says which it skipped. Expects the tools that tests/run-all.sh installs.
# shellcheck source=tests/lib.sh
source "$(dirname "$0")/lib.sh"
begin_check "build check" builds
# Wine's settings that the caller may have (the Windows stages' of tests/checks) belong to this
# tree: every build here brings its own (the presets'). Their TMPDIR, inside this tree, would also keep the unprivileged runs of the
# suite out of their scratch folders where the tree lies in a private folder.
unset TMPDIR WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# True in the project's own repository: git's top level is this folder.
in_own_repository() {
    local top
    top=$(git rev-parse --show-toplevel 2>/dev/null) || return 1
    [ "$(realpath "$top")" = "$(realpath "$root")" ]
}

# A copy of the sources at $1: a clone of the last commit in the repository, the tree as it lies
# (without its build folders) elsewhere.
copy_sources() {
    if in_own_repository; then
        git clone -q "$root" "$1"
    else
        mkdir -p "$1"
        tar -C "$root" --exclude='./build*' -cf - . | tar -C "$1" -xf -
    fi
}

# Builds the Debian package of the sources at $1 in $1/build/release, under the caller's umask.
build_debian_package() {
    (cd "$1" && cmake --preset release >/dev/null && cmake --build --preset release --target package >/dev/null)
    ls "$1"/build/release/quadratic_"$version"_*.deb
}

section "without GoogleTest"
log=$(cmake -S . -B "$scratch/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1)
grep -q "GoogleTest not found: the tests are not built" <<<"$log" || fail "no line says that the tests are skipped"
[ ! -d "$scratch/no-gtest/tests" ] || fail "tests are on without GoogleTest"
if log=$(cmake -S . -B "$scratch/no-gtest-asked" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DQUADRATIC_BUILD_TESTS=ON 2>&1); then
    fail "tests asked for without GoogleTest configured"
fi
grep -q "needs GoogleTest" <<<"$log" || fail "tests asked for without GoogleTest fail without saying why"

section "BUILD_TESTING=OFF"
cmake -S . -B "$scratch/no-testing" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$scratch/no-testing" -j "$jobs" >/dev/null
tests=$(cd "$scratch/no-testing" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || fail "BUILD_TESTING=OFF still registers $tests tests"

section "no build type"
[ "$(cache_value "$scratch/no-gtest" CMAKE_BUILD_TYPE)" = Release ] || fail "a build without a type is not Release"

section "the whole suite in Debug and in Release"
# Both types from one Ninja Multi-Config tree where Ninja is found, one tree each otherwise.
suite_options=(-DQUADRATIC_BUILD_TESTS=ON -DQUADRATIC_REQUIRE_MPFR=ON)
if command -v ninja >/dev/null 2>&1; then
    cmake -S . -B "$scratch/build-types" -G "Ninja Multi-Config" -DCMAKE_CONFIGURATION_TYPES="Debug;Release" \
        "${suite_options[@]}" >/dev/null
fi
for type in Debug Release; do
    tree=$scratch/build-types
    if [ ! -d "$tree" ]; then
        tree=$scratch/build-$type
        cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE="$type" "${suite_options[@]}" >/dev/null
    fi
    cmake --build "$tree" --config "$type" -j "$jobs" >/dev/null
    (cd "$tree" && ctest -C "$type" -j "$jobs" --output-on-failure >"$scratch/ctest-$type.log" 2>&1) \
        || fail "the suite fails in $type: $(grep -E 'tests passed|Failed' "$scratch/ctest-$type.log" | tail -5)"
    echo "$type: $(grep 'tests passed' "$scratch/ctest-$type.log")"
done

section "the Debian packages under umask 022, 002 and 077"
for mask in 022 002 077; do
    (umask "$mask" && copy_sources "$scratch/umask-$mask" && build_debian_package "$scratch/umask-$mask" >/dev/null)
    for package in quadratic libquadratic"$abi" libquadratic-dev python3-quadratic; do
        deb=$(ls "$scratch"/umask-"$mask"/build/release/"$package"_"$version"_*.deb)
        lintian "${lintian_options[@]}" "$deb" || fail "lintian finds errors or warnings in $package under umask $mask"
        [ "$mask" = 022 ] || cmp -s "$deb" "$(ls "$scratch"/umask-022/build/release/"$package"_*.deb)" \
            || fail "$package built under umask $mask differs from umask 022's"
        modes=$(TZ=UTC dpkg-deb -c "$deb" | awk '{print $1}' | grep -v '^l' | sort -u | tr '\n' ' ')
        [ "$modes" = "-rw-r--r-- -rwxr-xr-x drwxr-xr-x " ] || [ "$modes" = "-rw-r--r-- drwxr-xr-x " ] \
            || fail "under umask $mask $package holds the modes $modes"
    done
done
echo "the same bytes and lintian clean under each, for each package; modes $modes and links"

section "SOURCE_DATE_EPOCH dates everything"
copy_sources "$scratch/dated"
epoch=946684800  # 2000-01-01 00:00:00 UTC
deb=$(SOURCE_DATE_EPOCH=$epoch build_debian_package "$scratch/dated")
dates=$(TZ=UTC dpkg-deb -c "$deb" | awk '{print $4, $5}' | sort -u)
[ "$dates" = "2000-01-01 00:00" ] || fail "the package's files are dated $dates"
dpkg-deb -x "$deb" "$scratch/dated-root"
zcat "$scratch/dated-root/usr/share/doc/quadratic/changelog.gz" | grep -q "  Sat, 01 Jan 2000 00:00:00 +0000$" \
    || fail "the changelog is not dated by SOURCE_DATE_EPOCH: $(zcat "$scratch/dated-root/usr/share/doc/quadratic/changelog.gz" | grep '^ -- ')"
for manual in man1/quadratic.1.gz ru/man1/quadratic.1.gz; do
    zcat "$scratch/dated-root/usr/share/man/$manual" | head -1 | grep -q "^\.TH QUADRATIC 1 2000-01-01 \"quadratic $version\"" \
        || fail "$manual is not dated by SOURCE_DATE_EPOCH"
done
TZ=UTC ar tv "$deb" | grep -qv "Jan  1 00:00 2000" && fail "the package's members are not dated by SOURCE_DATE_EPOCH"
echo "files, members, changelog and manual pages: 2000-01-01"

section "one version"
copy_sources "$scratch/raised"
sed -i -e 's/^#define QUADRATIC_VERSION_MAJOR [0-9]*$/#define QUADRATIC_VERSION_MAJOR 9/' \
    -e 's/^#define QUADRATIC_VERSION_MINOR [0-9]*$/#define QUADRATIC_VERSION_MINOR 8/' \
    -e 's/^#define QUADRATIC_VERSION_PATCH [0-9]*$/#define QUADRATIC_VERSION_PATCH 7/' "$scratch/raised/include/quadratic/roots.h"
if log=$(cmake -S "$scratch/raised" -B "$scratch/raised/build/lagging" -DBUILD_TESTING=OFF 2>&1); then
    fail "a changelog whose top entry lags the version configures"
fi
grep -q "CHANGELOG.md's top entry is $version, but the project's version is 9.8.7" <<<"$log" \
    || fail "a lagging changelog fails without saying why: $(tail -5 <<<"$log")"
# The raised version's entry on top, and the release date on the entry below it, as a release does.
sed -i "0,/^## \(.*\)$/s//## 9.8.7\n\n- A raised version.\n\n## \1 (Sat, 01 Jan 2000 00:00:00 +0000)/" "$scratch/raised/CHANGELOG.md"
cmake -S "$scratch/raised" -B "$scratch/raised/build/raised" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$scratch/raised/build/raised" -j "$jobs" >/dev/null
for manual in quadratic.1.gz ru/quadratic.1.gz; do
    zcat "$scratch/raised/build/raised/compressed/$manual" | head -1 | grep -q '"quadratic 9.8.7"' \
        || fail "$manual does not show the raised version"
done
"$scratch/raised/build/raised/quadratic" --version | head -1 | grep -qx "quadratic 9.8.7" \
    || fail "--version does not show the raised version"
# The version macros and quadratic_version() of the raised library: MAJOR·10000 + MINOR·100 + PATCH.
cat >"$scratch/raised/version.c" <<'EOF_VERSION'
#include <quadratic/roots.h>
#if QUADRATIC_VERSION != 90807 || QUADRATIC_VERSION_MAJOR != 9 || QUADRATIC_VERSION_MINOR != 8 || QUADRATIC_VERSION_PATCH != 7
#error "the version macros do not give 9.8.7"
#endif
int main(void) { return quadratic_version() == QUADRATIC_VERSION ? 0 : 1; }
EOF_VERSION
gcc -std=c99 -I"$scratch/raised/include" -o "$scratch/raised/version" "$scratch/raised/version.c" \
    -L"$scratch/raised/build/raised" -lquadratic || fail "the raised version's macros are not 90807"
LD_LIBRARY_PATH=$scratch/raised/build/raised "$scratch/raised/version" || fail "quadratic_version() of the raised library is not 90807"
echo "the manual pages and --version say 9.8.7, the macros and quadratic_version() 90807; the lagging changelog is caught"

if ! in_own_repository; then
    section "not in the project's own repository: skipped the source package, the windows workflow"
    echo "   in fresh clones, the packages from two clones and the tarball inside another repository"
    echo "builds checked"
    exit 0
fi

section "the source package"
# Built as a user builds, with a build folder and an install prefix of other names than build*
# in the tree, and an untracked file beside them: none of them goes into the tarball.
user_tree=$scratch/user-tree
copy_sources "$user_tree"
(cd "$user_tree" && cmake -S . -B b -DBUILD_TESTING=OFF >/dev/null && cmake --build b >/dev/null \
    && cmake --install b --prefix i >/dev/null && echo notes >untracked.txt \
    && cmake --build b --target package_source >/dev/null)
tarballs=()
for tarball in "$user_tree"/b/quadratic-*; do
    if [[ $(basename "$tarball") =~ ^quadratic-.*\.(tar|tgz|tar\..*)$ ]]; then
        tarballs+=("$(basename "$tarball")")
    fi
done
[ ${#tarballs[@]} = 1 ] || fail "package_source wrote ${#tarballs[@]} tarballs: ${tarballs[*]}"
listed=$(tar tzf "$user_tree/b/${tarballs[0]}" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
tracked=$( (git ls-files; echo source-date-epoch; echo source-maintainer) | sort)
[ "$listed" = "$tracked" ] || fail "the source package is not the tracked files: $(diff <(echo "$listed") <(echo "$tracked") | head -5)"
recorded=$(tar xzf "$user_tree/b/${tarballs[0]}" -O "quadratic-$version/source-date-epoch")
[ "$recorded" = "$(git log -1 --format=%ct)" ] || fail "the tarball records $recorded, not the last commit's time"
maintainer=$(tar xzf "$user_tree/b/${tarballs[0]}" -O "quadratic-$version/source-maintainer")
[ "$maintainer" = "$(git log -1 '--format=%an <%ae>')" ] || fail "the tarball records $maintainer, not the last commit's author"
owners=$(tar tvzf "$user_tree/b/${tarballs[0]}" | awk '{print $2}' | sort -u)
[ "$owners" = "0/0" ] || fail "the tarball's members are owned by $owners"
echo "the tracked files, the recorded time and author, owners 0/0, without b/, i/ and untracked.txt"

section "the same packages from two clones"
# The Windows package comes from the windows workflow, as a newcomer runs it on a fresh clone:
# with none of the Wine settings of the caller (see above), so that the presets
# alone must give Wine its prefix and server folder inside the clone.
one=$scratch/one/quadratic
two=$scratch/two/a/deeper/folder
for clone in "$one" "$two"; do
    mask=022
    [ "$clone" = "$two" ] && mask=077
    (umask "$mask" && git clone -q "$root" "$clone" && build_debian_package "$clone" >/dev/null \
        && cd "$clone" && cmake --build --preset release --target package_source >/dev/null)
    log=$(cd "$clone" && umask "$mask" && timeout 900 cmake --workflow --preset windows 2>&1) || fail "the windows workflow fails in a fresh clone: $(tail -5 <<<"$log")"
    WINEPREFIX=$clone/build-windows/wineprefix TMPDIR=$clone/build-windows/tmp wineserver -k </dev/null >/dev/null 2>&1 || true
done
echo "the windows workflow passes in both clones"
packages() { (cd "$1" && ls build/release/*.deb build-windows/*.zip build/release/quadratic-*.tar.gz); }
for package in $(packages "$one"); do
    cmp -s "$one/$package" "$two/$package" || fail "$(basename "$package") differs between the clones"
    echo "$(basename "$package"): the same bytes"
done
# A third clone built by another user (as root, the user quadratic-builder, made for it): the
# owners of the files that the packages are made of are the builder's.
if [ "$(id -u)" = 0 ]; then
    id quadratic-builder >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin quadratic-builder
    other=$(mktemp -d /tmp/quadratic-other-user.XXXXXX)
    chmod 755 "$other"
    git clone -q "$root" "$other/quadratic"
    chown -R quadratic-builder: "$other/quadratic"
    log=$(cd "$other/quadratic" && runuser -u quadratic-builder -- env HOME="$other" bash -c \
        'cmake --preset release >/dev/null && cmake --build --preset release --target package >/dev/null &&
         cmake --build --preset release --target package_source >/dev/null && timeout 900 cmake --workflow --preset windows' 2>&1) \
        || fail "another user's build fails: $(tail -5 <<<"$log")"
    WINEPREFIX=$other/quadratic/build-windows/wineprefix TMPDIR=$other/quadratic/build-windows/tmp \
        runuser -u quadratic-builder -- wineserver -k </dev/null >/dev/null 2>&1 || true
    for package in $(packages "$one"); do
        cmp -s "$one/$package" "$other/quadratic/$package" || fail "$(basename "$package") differs when another user builds it"
    done
    rm -rf "$other"
    echo "the same bytes when the user quadratic-builder builds them"
else
    echo "another user's build: skipped (it needs root, to build as another user)"
fi

section "the release tarball inside another repository"
# As a packaging repository holds it: unpacked into a repository of its own, whose last commit
# is of another time.
outer=$scratch/packaging-repository
mkdir -p "$outer"
git -C "$outer" init -q
GIT_AUTHOR_DATE="2001-02-03T04:05:06Z" GIT_COMMITTER_DATE="2001-02-03T04:05:06Z" \
    git -C "$outer" -c user.name=packager -c user.email=packager@example.org commit -q --allow-empty -m "packaging"
tar -C "$outer" -xzf "$(ls "$one"/build/release/quadratic-*.tar.gz)"
unpacked=$outer/quadratic-$version
build_debian_package "$unpacked" >/dev/null
for first in "$one"/build/release/*.deb; do
    cmp -s "$first" "$unpacked/build/release/$(basename "$first")" \
        || fail "the tarball inside another repository gives another $(basename "$first") than a clone"
done
echo "the same Debian packages as a clone"
section "the README's test command in the tarball (fuzzing aside)"
(cd "$unpacked" && QUADRATIC_FUZZ_SECONDS=0 bash tests/run-all.sh >"$scratch/tarball-run.log" 2>&1) \
    || fail "the test command fails in the release tarball: $(tail -5 "$scratch/tarball-run.log")"
grep -E "^([0-9]+: )?-- not in the project's own repository" "$scratch/tarball-run.log" || fail "the tarball's run did not say what it skipped"
echo "   ($((SECONDS - section_start)) s)"
echo "builds checked"


# shellcheck shell=bash
# What the checks share; each sources it and then calls begin_check:
#   begin_check <what fails, for its messages> <its scratch folder under build/>
# It leaves the working folder at the tree's root, sets root, version (from roots.h, through
# cmake/project-version.cmake), abi (the SONAME's number, from its one home in CMakeLists.txt),
# jobs, a fresh empty scratch folder, and fail, section and lintian_options.
# shellcheck disable=SC2034  # the variables are the sourcing scripts'
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
version=$(cmake -P cmake/project-version.cmake)
abi=$(sed -n 's/^set(QUADRATIC_ABI_VERSION \([0-9]*\)).*/\1/p' CMakeLists.txt)
jobs=$(nproc 2>/dev/null || echo 2)
lintian_options=(--fail-on "error,warning" --tag-display-limit 0)
if [ "$(id -u)" = 0 ]; then
    lintian_options+=(--allow-root)  # as CI runs it; lintian would warn of it for every package
fi

begin_check() {
    check_name=$1
    scratch=$root/build/$2
    rm -rf "$scratch"
    mkdir -p "$scratch"
}

fail() {
    echo "$check_name failed: $*" >&2
    exit 1
}

# Each part's heading, after the time that the one before it took.
section_start=
section() {
    [ -z "$section_start" ] || echo "   ($((SECONDS - section_start)) s)"
    section_start=$SECONDS
    echo "-- $*"
}

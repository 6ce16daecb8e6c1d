#!/usr/bin/env bash
# Holds the shared library's ABI to the baseline in abi/<SONAME>.abi, the description that
# abidw (Debian's abigail-tools) gives of the released library: its exported functions and the
# public types they take and return, as <quadratic/roots.h> and <quadratic/roots.hpp> declare
# them. The library must be built with debug information (RelWithDebInfo or Debug).
#   tests/check-abi.sh <libquadratic.so>           compare; fails on an incompatible change
#   tests/check-abi.sh --update <libquadratic.so>  write the baseline of the library's SONAME
# An incompatible change (a function removed, a type changed) fails, unless the SONAME was
# raised with it: a raised SONAME finds no baseline of its name, and fails until its baseline
# is written and committed with it. A compatible change (a function added) passes and is shown;
# the release that makes it writes the baseline again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update=0
if [ "${1:-}" = --update ]; then
    update=1
    shift
fi
[ $# = 1 ] || { echo "usage: tests/check-abi.sh [--update] <libquadratic.so>" >&2; exit 2; }
fail() { echo "ABI check failed: $*" >&2; exit 1; }
# The library's path as given, from the caller's folder.
library=$(readlink -f "$1" || true)
[[ -n "$library" && -f "$library" ]] || fail "no library at $1"
soname=$(objdump -p "$library" | awk '/SONAME/ {print $2}')
[ -n "$soname" ] || fail "$library has no SONAME"
# Without debug information abidiff sees the exported names alone, not the types they take and
# return: a changed parameter or member would pass. Such a library is refused.
if ! readelf -S --wide "$library" | grep -q ' \.debug_info '; then
    fail "$library has no debug information, without which a changed type cannot be seen:
  check a build with it (RelWithDebInfo or Debug, as the tests preset)"
fi
baseline=$root/abi/$soname.abi

# The library's description, without this machine's paths: the sources' folder is left out of
# every path that the debug information names.
describe() {
    abidw --headers-dir "$root/include/quadratic" --drop-private-types --no-corpus-path --no-comp-dir-path --no-show-locs --out-file "$2" "$1"
    sed -i "s|path='$root/|path='|g" "$2"
}

if [ "$update" = 1 ]; then
    describe "$library" "$baseline"
    echo "wrote $baseline"
    exit 0
fi
[ -f "$baseline" ] || fail "no baseline for $soname: a raised SONAME needs its own, written with
  tests/check-abi.sh --update $library
and committed with the change"
# Every function of the baseline, under its version node: abidiff matches a function by its
# symbol, and one whose version changed it matches with none, and so compares nothing.
versioned() { sed -n "s/.*<elf-symbol name='\([^']*\)' version='\([^']*\)'.*is-defined='yes'.*/\1@\2/p" "$1" | sort; }
exported=$(nm -D --defined-only --with-symbol-versions "$library" | awk '$2 == "T" {print $3}' | sed 's/@@*/@/' | sort)
missing=$(comm -23 <(versioned "$baseline") <(echo "$exported"))
[ -z "$missing" ] || fail "$library lacks the baseline's functions, or has them under other versions: $missing"
status=0
report=$(abidiff "$baseline" "$library") || status=$?
# abidiff's status is a bit field: 1 an error, 2 a wrong call, 4 a change, 8 a change that is
# surely incompatible (a symbol removed). A changed type of a function's is flagged as a change
# alone, as abidiff cannot tell whether callers depend on it: every change but an added
# function or variable counts as incompatible here.
if (( status & 3 )); then
    fail "abidiff could not compare $library with $baseline (status $status): $report"
fi
removed_or_changed=$(grep -E "^(Functions|Variables) changes summary:" <<<"$report" | grep -vE ": 0 Removed, 0 Changed" || true)
if (( status & 8 )) || { (( status & 4 )) && [ -n "$removed_or_changed" ]; }; then
    echo "$report" >&2
    fail "$library breaks the ABI of $soname: raise QUADRATIC_ABI_VERSION (and the major version), or undo the change"
fi
if (( status & 4 )); then
    echo "$report"
    echo "compatible changes against $soname's baseline: the release that makes them writes it again (--update)"
else
    echo "the ABI of $soname is the baseline's"
fi

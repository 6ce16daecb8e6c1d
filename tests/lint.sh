#!/usr/bin/env bash
# The tree's lint: every C and C++ source formatted by .clang-format, every text file as
# .editorconfig says (no tab indents, no trailing whitespace, a final newline, LF), every shell
# script clean under shellcheck, and .clang-tidy's checks clean over the library, the program
# and the Python extension. Prints each finding and fails on any.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
failed=0
fail() {
    echo "lint: $*" >&2
    failed=1
}

# The tree's own files: not the build folders, git's, or anything a build or a test leaves.
tree_files() {
    find . \( -path ./.git -o -path './build*' -o -name __pycache__ \) -prune -o -type f -print \
        | sed 's|^\./||' | sort
}
mapfile -t files < <(tree_files)
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep -E '\.(c|cpp|h|hpp)$')
mapfile -t scripts < <(printf '%s\n' "${files[@]}" | grep -E '(\.sh|^\.ci/run)$')
# Text, as .editorconfig holds it: all but the pictures, the ABI baseline (abidw's own layout),
# the fuzz targets' inputs and the sample report, which is Windows-1251 with CR LF.
mapfile -t texts < <(printf '%s\n' "${files[@]}" \
    | grep -v -E '\.(png|abi)$|^tests/fuzz/corpus/|^examples/output\.txt$')

echo "-- clang-format: ${#sources[@]} sources"
for source in "${sources[@]}"; do
    clang-format-14 --dry-run --Werror "$source" 2>/dev/null || fail "$source is not as .clang-format lays it out"
done

echo "-- .editorconfig: ${#texts[@]} text files"
for text in "${texts[@]}"; do
    if grep -q -P '[ \t]$' "$text"; then
        fail "$text has trailing whitespace (line $(grep -n -m1 -P '[ \t]$' "$text" | cut -d: -f1))"
    fi
    if grep -q $'\r' "$text"; then
        fail "$text has CR line ends"
    fi
    if grep -q -P '^ *\t' "$text"; then
        fail "$text indents with tabs"
    fi
    if [ -s "$text" ] && [ -n "$(tail -c 1 "$text")" ]; then
        fail "$text does not end with a line end"
    fi
done

# Each quoted include of the sources in folder $1 names a file beside them, a public header, or
# one in folder $2 (none where it is empty), and never climbs out with "..".
check_includes() {
    local folder=$1 also=$2 source name what="neither its folder's nor a public header"
    [ -z "$also" ] || what="$what nor $also's"
    for source in "$folder"/*; do
        [ -f "$source" ] || continue
        while read -r name; do
            if [[ $name == *..* ]] || ! { [ -f "$folder/$name" ] || [ -f "include/$name" ] \
                || { [ -n "$also" ] && [ -f "$also/$name" ]; }; }; then
                fail "$source includes \"$name\", which is $what"
            fi
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$source")
    done
}
echo "-- includes: the program's of its own, solve.h and the public headers; the library's of its own"
check_includes program library/for_program
check_includes library ""
check_includes library/for_program ""

echo "-- shellcheck: ${#scripts[@]} scripts"
shellcheck -x "${scripts[@]}" || fail "shellcheck finds the above"

echo "-- clang-tidy: the library, the program and the Python extension"
cmake -S "$root" -B "$root/build/lint" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DQUADRATIC_BUILD_TESTS=OFF >/dev/null
run-clang-tidy-14 -quiet -clang-tidy-binary clang-tidy-14 -p "$root/build/lint" -j "$(nproc 2>/dev/null || echo 2)" >"$root/build/lint/clang-tidy.log" 2>&1 \
    || { grep -E 'error:|warning:' "$root/build/lint/clang-tidy.log" >&2; fail "clang-tidy finds the above"; }

[ "$failed" = 0 ] || exit 1
echo "lint: clean"

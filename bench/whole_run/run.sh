#!/usr/bin/env bash
# The whole-run benchmark: the cost of one run of quadratic as a process, against a naive C
# program that does the same I/O (naive.c), and its reading speed against cat. Builds both and
# the timer, then times them interleaved (A B B A A B …) and prints three ratios:
#   - standard output to a file,
#   - standard output on a UTF-8 pseudo-terminal,
#   - 100 MB of whitespace before the numbers, against cat of the same file to /dev/null.
#   QUADRATIC_WHOLE_RUN_PAIRS  pairs of runs for the first two (default 400; the third takes 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$PWD/build/whole-run
pairs=${QUADRATIC_WHOLE_RUN_PAIRS:-400}

cmake -S . -B "$out/release" -DCMAKE_BUILD_TYPE=Release -DQUADRATIC_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/release" --target quadratic >/dev/null
cc -O2 -o "$out/naive" bench/whole_run/naive.c -lm
c++ -O2 -std=c++20 -o "$out/run_timer" bench/whole_run/run_timer.cpp -lutil

mkdir -p "$out/small" "$out/large"
printf '1 -3 2\n' >"$out/small/input.txt"
if [ ! -f "$out/large/input.txt" ]; then
    { head -c $((100 * 1024 * 1024)) /dev/zero | tr '\0' ' '; printf '1 -3 2\n'; } >"$out/large/input.txt"
fi

echo "processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "A = quadratic, B = the naive C program; input 1 -3 2"
echo "-- standard output to a file"
"$out/run_timer" --runs "$pairs" --stdout file --dir "$out/small" -- "$out/release/quadratic" -- "$out/naive"
echo "-- standard output on a UTF-8 pseudo-terminal"
"$out/run_timer" --runs "$pairs" --stdout terminal --dir "$out/small" -- "$out/release/quadratic" -- "$out/naive"
echo "A = quadratic, B = cat of the same file to /dev/null; 100 MB of whitespace, then 1 -3 2"
"$out/run_timer" --runs 30 --stdout null --dir "$out/large" -- "$out/release/quadratic" -- cat input.txt

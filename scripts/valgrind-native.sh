#!/usr/bin/env bash
# Runs the native suite's test programs under valgrind memcheck, in the native preset's
# build (made or brought up to date first; scripts/test.sh runs this after the native
# suite, so nothing is built twice). Each program runs in a few shards of its cases
# (GoogleTest's GTEST_TOTAL_SHARDS), not once per case as `ctest -T memcheck` would: valgrind's
# start-up, paid per process, was nine tenths of that run. Any memcheck error or leak, or a
# failed case, fails the program's shard, and the report of each is shown. The suite's
# checks that run a script or CMake rather than the plugin's code are left to the ordinary
# run: under valgrind they would only measure the shell.
#   scripts/valgrind-native.sh [jobs, default: the processors, at most 8]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(scripts/jobs.sh)}"

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" >/dev/null

build="$PWD/build/native"
logs="$build/valgrind"
rm -rf "$logs"
mkdir -p "$logs"
suppressions="$PWD/tests/valgrind/gtest_parameter_bytes.supp"

# memcheck PROGRAM SHARD: one shard of a program's cases, in the program's folder as ctest
# runs it; its output in the log folder.
memcheck() {
  local program="$1" shard="$2"
  local log
  log="$logs/$(basename "$program").$shard.log"
  (cd "$(dirname "$program")" &&
    GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$shard" \
      valgrind --error-exitcode=97 --leak-check=full --track-origins=yes --num-callers=30 \
      --suppressions="$suppressions" "$program") >"$log" 2>&1
}
export -f memcheck
export jobs logs suppressions

mapfile -t programs < <(find "$build/tests" -name '*_tests' -type f -executable | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test programs in $build/tests" >&2
  exit 1
fi
status=0
for program in "${programs[@]}"; do
  for ((shard = 0; shard < jobs; shard++)); do echo "$program $shard"; done
done | xargs -P "$jobs" -L 1 bash -c 'memcheck "$0" "$1" || echo "$(basename "$0") shard $1" >>"$logs/failed"'

cases=$(cat "$logs"/*.log | grep -c '^\[       OK \]' || true)
echo "${#programs[@]} test programs in $jobs shards each under memcheck: $cases cases passed"
if [ -s "$logs/failed" ]; then
  status=1
  while read -r program _ shard; do
    log="$logs/$program.$shard.log"
    echo "== $program, shard $shard ($log)"
    # The failed cases and the summary, then the first report; or the end of the log.
    found=$(grep -E '^\[  FAILED  \]|ERROR SUMMARY: [1-9]|definitely lost: [1-9]' "$log" || true)
    found+=$'\n'$(grep -A40 -m1 -E \
      '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|[0-9,]+ bytes in)' "$log" || true)
    if [ -n "$found" ]; then echo "$found"; else tail -n 20 "$log"; fi
  done <"$logs/failed"
fi
exit "$status"

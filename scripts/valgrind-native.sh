#!/usr/bin/env bash
# Runs the native suite under valgrind memcheck, in the native preset's build (made or
# brought up to date first; scripts/test.sh runs this after the native suite, so nothing is
# built twice); any memcheck error or leak fails the test it happened in.
#   scripts/valgrind-native.sh [jobs, default: the processors, at most 8]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(scripts/jobs.sh)}"

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" >/dev/null

# Checks that run a script or CMake rather than the plugin's code are left to the
# ordinary runs: under valgrind they would only measure the shell.
script_checks='^(module_binary_check|build_constants_check|user_guide_page_check.*)$'

cd build/native
rm -rf Testing/Temporary/MemoryChecker.*.log
status=0
ctest -T memcheck -j "$jobs" --output-on-failure -E "$script_checks" \
  --overwrite MemoryCheckCommand="$(command -v valgrind)" \
  --overwrite "MemoryCheckCommandOptions=--error-exitcode=97 --leak-check=full --track-origins=yes --num-callers=30" \
  --overwrite MemoryCheckSuppressionFile="$PWD/../../tests/valgrind/gtest_parameter_bytes.supp" \
  || status=$?

# Show the first report of every test that memcheck flagged.
for log in Testing/Temporary/MemoryChecker.*.log; do
  [ -s "$log" ] || continue
  if grep -qE 'ERROR SUMMARY: [1-9]|definitely lost: [1-9]' "$log"; then
    echo "== $log"
    head -60 "$log"
  fi
done
exit "$status"

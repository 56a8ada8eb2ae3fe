#!/usr/bin/env bash
# Runs every test suite of the project, after installing what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== native (g++)"
cmake --workflow --preset native --fresh
echo "== native (clang)"
cmake --workflow --preset native-clang --fresh
echo "== native (g++) with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset native-asan --fresh
echo "== native suite under valgrind memcheck"
scripts/valgrind-native.sh
echo "== fuzzers, 20 seconds each"
scripts/fuzz.sh 20

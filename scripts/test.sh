#!/usr/bin/env bash
# Runs every test suite of the project, after installing what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== native (g++)"
cmake --workflow --preset native --fresh
echo "== frame benchmark, briefly, and instructions per frame under callgrind"
build/native/benchmarks/frame_benchmark --benchmark_min_time=0.05
scripts/callgrind-frame.sh build/native
echo "== windows: the release DLL's binary and ABI checks, and the suites under Wine"
cmake --workflow --preset windows --fresh
echo "== release package: packaged from HEAD and checked, then again from a second clone, compared byte for byte"
scripts/check-release.sh
echo "== native (clang)"
cmake --workflow --preset native-clang --fresh
echo "== native (g++) with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset native-asan --fresh
echo "== native suite under valgrind memcheck"
scripts/valgrind-native.sh
echo "== fuzzers, 20 seconds each"
scripts/fuzz.sh 20

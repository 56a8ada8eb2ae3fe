#!/usr/bin/env bash
# Runs every test suite of the project, after installing what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== native (g++)"
cmake --workflow --preset native --fresh
echo "== native (clang)"
cmake --workflow --preset native-clang --fresh

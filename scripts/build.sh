#!/usr/bin/env bash
# Builds the plugin (native build) after installing what the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native
cmake --build --preset native

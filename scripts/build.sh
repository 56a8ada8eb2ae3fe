#!/usr/bin/env bash
# Builds the plugin (native build) after installing what the build needs.
# Extra arguments go to the configure step, e.g. -DCLIENT_PROFILE_ID=1234.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native "$@"
cmake --build --preset native

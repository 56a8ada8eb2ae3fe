#!/usr/bin/env bash
# Builds the plugin (native build and the release DLL) after installing what the build needs.
# Extra arguments go to the configure step, e.g. -DCLIENT_PROFILE_ID=1234.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native "$@"
cmake --build --preset native

# windows: the release DLL, build/windows/plugin/TrackIRPlugin.dll (clang for Microsoft's
# C++ ABI), with the simulated client and the Windows programs (MinGW).
cmake --preset windows "$@"
cmake --build --preset windows

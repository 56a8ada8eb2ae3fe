#!/usr/bin/env bash
# The demonstration: builds the release plugin, the simulated tracker client and the
# probe (the `windows` preset), makes a throwaway Wine prefix whose registry value points
# at the simulated client, runs the probe on the client's sweep scenario (the twelve
# camera controls as live bars on a terminal, plain lines otherwise) and then asks the
# doctor about the client. Removes the prefix at the end.
#   scripts/demo.sh [seconds] [scenario]     (8 seconds of "sweep" by default; also
#                                             "lost" and "frozen")
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-8}"
scenario="${2:-sweep}"
build="build/windows"
wine_run="tests/windows/run_under_wine.sh"

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target trackir_probe_plugin sim_client_full

prefix="$PWD/$build/demo-wine-prefix"
rm -rf "$prefix" "$prefix.lock"
finish() {
  "$wine_run" "$prefix" --shutdown || true
  rm -rf "$prefix" "$prefix.lock"
}
trap finish EXIT

# The folder the plugin reads when the host starts it, as Windows programs under Wine
# name it (drive Z: is the Unix root).
client_folder="Z:$(printf '%s' "$PWD/$build/sim_client/full" | tr '/' '\\')"
echo "== A throwaway Wine prefix, its registry value naming $client_folder"
"$wine_run" "$prefix" reg add 'HKCU\Software\NaturalPoint\NATURALPOINT\NPClient Location' \
  /v Path /t REG_SZ /d "$client_folder" /f >/dev/null

echo "== trackir-probe, $seconds s of the simulated client's \"$scenario\" scenario"
SIM_CLIENT_SCENARIO="$scenario" \
  "$wine_run" "$prefix" "$build/probe/trackir-probe.exe" --seconds "$seconds" --every 5

echo "== trackir-probe doctor"
SIM_CLIENT_SCENARIO="$scenario" "$wine_run" "$prefix" "$build/probe/trackir-probe.exe" doctor

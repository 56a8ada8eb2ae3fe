#!/usr/bin/env bash
# Builds the libFuzzer harnesses (native-fuzz preset) and runs each for a given time.
#   scripts/fuzz.sh [seconds per harness, default 20] [harness ...]
# New inputs go to build/native-fuzz/corpus/<harness>; the committed seeds in
# fuzz/corpus/<harness> are read, never written. A failing input is saved under
# build/native-fuzz/artifacts/ and ends the script with an error.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(control_name frame_sequence registry_value signature_record host_sequence)
fi

build=build/native-fuzz
build_log=$(mktemp)
if ! cmake --workflow --preset native-fuzz --fresh >"$build_log" 2>&1; then
  cat "$build_log"
  exit 1
fi
rm -f "$build_log"
mkdir -p "$build/artifacts"

failed=0
printf '%-18s %12s %8s  %s\n' harness executions seconds result
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  log="$build/$harness.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$harness-")
  dictionary="fuzz/dictionaries/$harness.dict"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  if "$build/fuzz/${harness}_fuzzer" "${options[@]}" "$corpus" "fuzz/corpus/$harness" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  printf '%-18s %12s %8s  %s\n' "$harness" "${runs:-?}" "${time:-?}" "$result"
  if [ "$result" != ok ]; then grep -E 'model mismatch|ERROR|runtime error' -A2 "$log" | head -8; fi
done
exit "$failed"

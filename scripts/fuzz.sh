#!/usr/bin/env bash
# Builds the libFuzzer harnesses (native-fuzz preset) and runs each for a given time,
# as many side by side as there are processors (at most 8; FUZZ_JOBS says otherwise): each
# harness still has a processor to itself for its whole time.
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
jobs="${FUZZ_JOBS:-$(scripts/jobs.sh)}"
mkdir -p "$build"
build_log="$build/build.log"
if ! { cmake --preset native-fuzz && cmake --build --preset native-fuzz -j "$jobs"; } \
    >"$build_log" 2>&1; then
  cat "$build_log"
  exit 1
fi
mkdir -p "$build/artifacts"
rm -f "$build"/*.status

# One harness for its time; its exit status says whether it found a fault.
fuzz() {
  local harness="$1"
  local corpus="$build/corpus/$harness"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$build/artifacts/$harness-")
  local dictionary="fuzz/dictionaries/$harness.dict"
  mkdir -p "$corpus"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  "$build/fuzz/${harness}_fuzzer" "${options[@]}" "$corpus" "fuzz/corpus/$harness" \
    >"$build/$harness.log" 2>&1
}

# jobs harnesses at a time, each one's status kept in its own file.
running=0
for harness in "${harnesses[@]}"; do
  (fuzz "$harness"; echo $? >"$build/$harness.status") &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-18s %12s %8s  %s\n' harness executions seconds result
for harness in "${harnesses[@]}"; do
  log="$build/$harness.log"
  if [ "$(cat "$build/$harness.status")" = 0 ]; then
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

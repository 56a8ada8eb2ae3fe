#!/usr/bin/env bash
# Runs every test suite of the project, after installing what they need, in two lanes side
# by side: the native lane (the g++ suite, the frame benchmark and callgrind figures, the
# same build under valgrind, clang, the sanitizers, the fuzzers' build) and the Windows lane
# (the Windows build and its suites under Wine, then the release packages); then the
# fuzzers. Much of the Wine suites' and the package checks' time is spent waiting on the
# programs they start, so the native lane's builds use those processors. Every phase runs
# even when another failed (a phase that needs a failed one's build is counted as failed,
# not run), so that one run shows every fault, in CI as on a developer's machine; the run
# ends with a table of the phases' times and processor times and one line,
# "N passed, M failed (phases)", and exits nonzero when any failed. Each phase's output is
# in build/test-logs/<phase>.log; a failed phase's end is shown at the end.
# Builds and test runs take one job per processor, at most 8 (scripts/jobs.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1

jobs=$(scripts/jobs.sh)
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
# A phase ends with its lane: an interrupted run ends every phase it started.
trap 'trap - INT TERM; kill 0' INT TERM

# Configures, builds and tests one preset from a fresh configuration, as its workflow does,
# with this machine's number of jobs.
workflow() {
  cmake --preset "$1" --fresh && cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs"
}

phase_native() { workflow native; }
phase_benchmark() {
  build/native/benchmarks/frame_benchmark --benchmark_min_time=0.05 &&
    scripts/callgrind-frame.sh build/native
}
phase_valgrind() { scripts/valgrind-native.sh "$jobs"; }
phase_clang() { workflow native-clang; }
phase_asan() { workflow native-asan; }
phase_fuzz_build() { cmake --preset native-fuzz --fresh && cmake --build --preset native-fuzz -j "$jobs"; }
phase_fuzz() { scripts/fuzz.sh 20; }
phase_windows() { workflow windows; }
phase_release() { scripts/check-release.sh; }

# Each phase: its name, what it shows, the phase whose build it needs ("-": none).
phases=(
  "native|native suite (g++)|-"
  "benchmark|frame benchmark, briefly, and instructions per frame under callgrind|native"
  "valgrind|native suite under valgrind memcheck, in the g++ build|native"
  "clang|native suite (clang)|-"
  "asan|native suite (g++) with AddressSanitizer and UndefinedBehaviorSanitizer|-"
  "fuzz_build|the fuzzers' build|-"
  "fuzz|fuzzers, 20 seconds each, once the lanes have ended|fuzz_build"
  "windows|Windows build: the release DLL's binary and ABI checks, and the suites under Wine|-"
  "release|release package: made from HEAD and checked, made again from a second clone, compared byte for byte|-"
)
# The lanes, each a list of phases run one after the other; the lanes run side by side.
# The fuzzers run for a time, not a number of inputs: they come last, with the machine to
# themselves, so that each has a processor for its time however many there are.
# Three lanes (the release packages apart) were slower on two processors than two.
lanes=(
  "native benchmark valgrind clang asan fuzz_build"
  "windows release"
)
last_phases=(fuzz)
read -r -a all_phases <<<"${lanes[*]} ${last_phases[*]}"

field() { # PHASE FIELD(1 name, 2 words, 3 needs)
  local entry
  for entry in "${phases[@]}"; do
    if [ "${entry%%|*}" = "$1" ]; then
      cut -d'|' -f"$2" <<<"$entry"
      return
    fi
  done
}

minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
# The user and system time of a shell's children, the second line `times` gives
# ("1m2.500s 0m3.250s"), in whole seconds.
cpu_seconds() {
  awk 'NR == 2 { total = 0; for (i = 1; i <= 2; i++) { split($i, part, "m"); total += part[1] * 60 + part[2] }
         printf "%d", total + 0.5 }' "$1" 2>/dev/null || echo 0
}

# Runs a phase into its log, and leaves its result and time in <phase>.result.
run_phase() {
  local name="$1" needs start status result
  needs=$(field "$name" 3)
  start=$(date +%s)
  if [ "$needs" != - ] && [ "$(cut -d"|" -f1 "$logs/$needs.result")" != passed ]; then
    echo "not run: it needs the $needs phase's build, which failed" >"$logs/$name.log"
    result="failed (not run: $needs failed)"
  else
    # The phase in a subshell of its own, whose `times` then gives the processor time of
    # the programs it ran and waited for (not of the wineserver or the processes Wine
    # starts on its own: the Wine suites show much less than they use).
    (
      "phase_$name"
      status=$?
      times >"$logs/$name.cpu" # in this shell: a pipe's copy of it has no children
      exit "$status"
    ) >"$logs/$name.log" 2>&1
    status=$?
    result=$([ "$status" -eq 0 ] && echo passed || echo "failed (exit status $status)")
  fi
  echo "$result|$(($(date +%s) - start))" >"$logs/$name.result"
  echo "== $name: ${result%% *}, $(minutes $(($(date +%s) - start)))"
}

run_lane() {
  local name
  for name in "$@"; do run_phase "$name"; done
}

started=$(date +%s)
for name in "${all_phases[@]}"; do
  echo "== $name: $(field "$name" 2)"
done
echo "== ${#lanes[@]} lanes side by side, $jobs jobs in each; each phase's output in $logs/"
lane_pids=()
for lane in "${lanes[@]}"; do
  read -r -a lane_phases <<<"$lane"
  run_lane "${lane_phases[@]}" &
  lane_pids+=($!)
done
wait "${lane_pids[@]}"
run_lane "${last_phases[@]}"

# What the figures phases measured, then each failed phase's output.
for name in benchmark fuzz; do
  echo
  echo "== $name ($logs/$name.log)"
  cat "$logs/$name.log"
done
passed=0
failed=0
for name in "${all_phases[@]}"; do
  result=$(cut -d'|' -f1 "$logs/$name.result" 2>/dev/null || echo "failed (no result)")
  if [ "$result" = passed ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo
    echo "== $name failed: the end of $logs/$name.log"
    tail -n 80 "$logs/$name.log"
  fi
done

echo
# The time each phase took, and the processor time its programs used: above its time where
# it kept several processors busy, below where it waited (on Wine, on a lock, on the other lane).
printf '%-10s %-8s %-12s %s\n' phase result time processor
for name in "${all_phases[@]}"; do
  IFS='|' read -r result seconds <"$logs/$name.result" || { result=failed seconds=0; }
  printf '%-10s %-8s %-12s %s\n' "$name" "${result%% *}" "$(minutes "$seconds")" \
    "$(minutes "$(cpu_seconds "$logs/$name.cpu")")"
done
echo "all phases: $(minutes $(($(date +%s) - started))) with $jobs jobs per lane"
echo "$passed passed, $failed failed (phases)"
[ "$failed" -eq 0 ]

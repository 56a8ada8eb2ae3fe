#!/usr/bin/env bash
# Measures the cost of a host frame (the frame benchmark's medians and ratios, and the
# instructions per frame under callgrind) with g++ and with clang, and writes the figures,
# with the date, the machine and its load, into docs/performance.md between its two
# "measured" marker lines. The prose around them says what is measured and why; only the
# figures come from here, so re-measuring never means retyping a page.
#   scripts/measure-performance.sh            (builds what it needs; a few minutes)
# Times move with the machine's load; instruction counts do not.
set -euo pipefail
cd "$(dirname "$0")/.."
page=docs/performance.md
scripts/measured-section.sh "$page" "scripts/$(basename "$0")"
scripts/install-deps.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# valgrind 3.19 cannot read clang 14's default DWARF 5: the clang build gets DWARF 4, in
# a folder of its own so that the suites' build keeps its flags.
cmake --preset native >/dev/null
cmake --build --preset native --target frame_benchmark frame_loop >/dev/null
clang_build=build/measure-clang
cmake --preset native-clang -B "$clang_build" -DTRACKIR_BUILD_BENCHMARKS=ON -DTRACKIR_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS=-gdwarf-4 -DCMAKE_CXX_FLAGS=-gdwarf-4 >/dev/null
cmake --build "$clang_build" -j8 --target frame_benchmark frame_loop >/dev/null

# One compiler's figures: the benchmark's ratio lines and medians, then callgrind's counts.
measure() {
  local build="$1" out="$2"
  "$build/benchmarks/frame_benchmark" --benchmark_repetitions=10 \
    --benchmark_enable_random_interleaving=true --benchmark_color=false >"$out.bench" 2>&1
  scripts/callgrind-frame.sh "$build" >"$out.callgrind"
}
measure build/native "$work/gcc"
measure "$clang_build" "$work/clang"

# A figure from the benchmark's summary ("frame / one-pass floor   0.85   (...)").
ratio() { sed -n "s|^$2 *\([0-9.]*\) .*|\1|p" "$1.bench"; }
# A median in ns from "Median CPU time per frame (ns):  TrackIRPlugin 82.10  ...".
median() { sed -n "s|^Median CPU time per frame (ns):.* $2 \([0-9.]*\).*|\1|p" "$1.bench"; }
# Callgrind's per-frame count of one plugin, or one of the two inside-the-plugin lines.
instructions() { awk -v name="$2" '$1 == name { print $2 }' "$1.callgrind"; }
inside() { sed -n "s|^  $2[^:]*: *\([0-9]*\)$|\1|p" "$1.callgrind"; }

# The targets hold for the release compiler's build, g++'s; clang's figures are for comparison.
figures() {
  local c="$1" label="$2" at_most_2="$3" at_least_5="$4" at_most_1000="$5"
  cat <<EOF
| figure ($label, \`RelWithDebInfo\`) | measured | target |
|---|---|---|
| frame / one-pass floor (time) | $(ratio "$c" 'frame / one-pass floor') ($(median "$c" TrackIRPlugin) ns against $(median "$c" OnePassFloor) ns) | $at_most_2 |
| frame / dispatch floor (time) | $(ratio "$c" 'frame / dispatch floor') ($(median "$c" DispatchFloor) ns for the thirteen empty calls) | for scale |
| straightforward / frame (time) | $(ratio "$c" 'straightforward / frame') ($(median "$c" Straightforward) ns) | $at_least_5 |
| instructions per frame under callgrind | $(instructions "$c" TrackIRPlugin) (the thirteen calls and their loop) | $at_most_1000 |
| instructions inside the plugin's operations, per frame | $(inside "$c" 'per frame') | |
| instructions per query (\`ReadControl\`) | $(inside "$c" 'per query') | |
| instructions per frame: one-pass floor, dispatch floor, straightforward | $(instructions "$c" OnePassFloor), $(instructions "$c" DispatchFloor), $(instructions "$c" Straightforward) | |
EOF
}

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)
{
  echo
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') at commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . ':!*.md' || echo ' with uncommitted changes') on $cpu," \
    "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end (valgrind" \
    "$(valgrind --version | sed 's/valgrind-//')). Times are medians of ten interleaved" \
    "repetitions; the ratios come from the same run."
  echo
  figures "$work/gcc" "g++ $(g++ -dumpfullversion)" "at most 2" "at least 5" "at most 1,000"
  echo
  figures "$work/clang" "$(clang++ --version | sed -n 's/.*clang version \([0-9.]*\).*/clang \1/p')" "" "" ""
  echo
} >"$work/section"
scripts/measured-section.sh "$page" "scripts/$(basename "$0")" "$work/section"
cat "$work/section"

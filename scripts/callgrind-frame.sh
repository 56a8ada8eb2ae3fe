#!/usr/bin/env bash
# Instructions per host frame under valgrind's callgrind, a figure that does not move
# with the machine's load. benchmarks/frame_loop runs frames on one plugin; a frame is
# RunFrame: one UpdateInputs and the twelve ReadControl queries, with the caller's side
# of those thirteen virtual calls. Counts inside the plugin's operations and per query
# are taken as the difference of two runs, so the set-up's own calls drop out.
#   scripts/callgrind-frame.sh [build folder]      (default: build/native)
# valgrind 3.19 cannot read clang 14's default DWARF 5: use a g++ build.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/native}/benchmarks/frame_loop"
if [ ! -x "$program" ]; then
  echo "no $program: build the native preset first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions collected inside the functions matching $3, running $2 frames on plugin $1.
collected() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="$3" \
    "$program" "$1" "$2" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Instructions per unit of $4 between runs of 1000 and 3000 frames.
per_unit_of_difference() {
  local few many
  few=$(collected "$1" 1000 "$2")
  many=$(collected "$1" 3000 "$2")
  echo $(( (many - few) / (2000 * $3) ))
}

frames=2000
printf '%-16s %s\n' plugin "instructions per frame (${frames} frames)"
for plugin in TrackIRPlugin OnePassFloor DispatchFloor Straightforward; do
  printf '%-16s %d\n' "$plugin" $(( $(collected "$plugin" "$frames" 'RunFrame*') / frames ))
done
echo
echo "TrackIRPlugin, inside its own operations:"
echo "  per frame (UpdateInputs and twelve ReadControl): $(per_unit_of_difference TrackIRPlugin '*TrackIRPlugin::*' 1)"
echo "  per query (ReadControl):                         $(per_unit_of_difference TrackIRPlugin '*TrackIRPlugin::ReadControl*' 12)"
echo "Target: at most 1000 instructions per frame."

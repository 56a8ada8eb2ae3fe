#!/usr/bin/env bash
# Times the whole test run as a two-processor CI machine meets it: scripts/test.sh in a
# fresh clone of HEAD, after scripts/build.sh there, pinned to two processors; and writes
# its table of phases, with the date, the commit, the machine and its load, into
# docs/testing.md between its two "measured" marker lines. The page's prose says how the
# phases run; only the figures come from here, so re-measuring never means retyping it.
#   scripts/measure-test-run.sh [processors, as taskset -c takes them; default 0,1]
# About a quarter of an hour. The figures move with the load others put on the machine,
# which is given beside them; a failed run writes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
page=docs/testing.md
scripts/measured-section.sh "$page" "scripts/$(basename "$0")"
processors="${1:-0,1}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)
git clone -q --no-local . "$work/clone"
git -C "$work/clone" checkout -q --detach "$commit"
echo "== Building $commit in a fresh clone ($work/clone)"
if ! (cd "$work/clone" && scripts/build.sh) >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== Running scripts/test.sh on processors $processors (load average $load_before)"
if ! (cd "$work/clone" && taskset -c "$processors" scripts/test.sh) >"$work/run.log" 2>&1; then
  tail -n 60 "$work/run.log" >&2
  echo "The test run failed: no figures written" >&2
  exit 1
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The run's closing table ("phase result time processor", a row per phase, "all phases: ..."),
# and how long the release phase waited for another packaging on this machine, if it did.
rows=$(awk '/^phase +result +time/ { table = 1; next } /^all phases:/ { table = 0 }
  table { printf "| %s | %s %s %s %s | %s %s %s %s |\n", $1, $3, $4, $5, $6, $7, $8, $9, $10 }' "$work/run.log")
total=$(sed -n 's/^all phases: \([0-9]* min [0-9]* s\).*/\1/p' "$work/run.log")
waited=$(sed -n 's/^== \[\([0-9]*\) s\] Packaging .* in .*/\1/p' "$work/clone/build/test-logs/release.log" | head -n 1)
cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)
{
  echo
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') at commit $(git rev-parse --short "$commit") on processors" \
    "$processors (\`taskset -c $processors scripts/test.sh\`, in a fresh clone after \`scripts/build.sh\`)" \
    "of a machine with $(nproc) cores ($cpu), load average $load_before at the start and $load_after at the end."
  if [ "${waited:-0}" -gt 5 ]; then
    echo "The release phase's time includes $waited s waiting for another packaging on this machine."
  fi
  echo
  echo "| phase | time | processor time |"
  echo "|---|---|---|"
  echo "$rows"
  echo "| all phases | $total | |"
  echo
} >"$work/section"
scripts/measured-section.sh "$page" "scripts/$(basename "$0")" "$work/section"
cat "$work/section"

#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own throwaway prefix (the first
# argument), which the first run makes. The user's own prefix is never touched.
#   run_under_wine.sh PREFIX PROGRAM [ARGUMENTS...]
#   run_under_wine.sh PREFIX --start      (makes the prefix and starts its wineserver)
#   run_under_wine.sh PREFIX --shutdown   (waits until the prefix's wineserver has ended)
# A wineserver started by a captured run would hand the capture's pipe to the helper
# processes Wine starts, and the caller would wait for them; --start keeps them detached.
set -euo pipefail

prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installers: the test programs need neither.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ "${1:-}" = "--shutdown" ] && [ ! -d "$prefix" ]; then exit 0; fi

# Parallel first runs (ctest jobs, test discovery) make the prefix once, under a lock.
if [ ! -f "$prefix/.prepared" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.prepared" ]; then
    wineboot --init >/dev/null 2>&1
    touch "$prefix/.prepared"
  fi
  flock -u 9
  exec 9>&-
fi

case "${1:-}" in
  --start)
    # The server lingers a few seconds after each program, so back-to-back tests reuse it.
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
  --shutdown)
    wineserver -w
    ;;
  *)
    exec wine "$@"
    ;;
esac

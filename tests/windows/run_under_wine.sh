#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own throwaway prefix (the first
# argument), which the first run makes. The user's own prefix is never touched.
#   run_under_wine.sh PREFIX PROGRAM [ARGUMENTS...]
#   run_under_wine.sh PREFIX --start      (makes the prefix and starts its wineserver)
#   run_under_wine.sh PREFIX --shutdown   (ends the prefix's wineserver and waits for it)
# A wineserver started by a captured run would hand the capture's pipe to the helper
# processes Wine starts, and the caller would wait for them; --start keeps them detached.
#
# Debian's wineserver command gives the server no persistence (-p0): the moment no
# program runs, the server tells the session's helper processes to quit, closes its
# socket and exits a few seconds later. Between two tests that is a shutdown and a new
# session, and a test that connects while the socket closes dies with it. So every
# server started here lingers server_linger seconds after the last program instead, and
# back-to-back programs share one server and one session.
set -euo pipefail

prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installers: the test programs need neither.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
server_linger=15

if [ "${1:-}" = "--shutdown" ] && [ ! -d "$prefix" ]; then exit 0; fi

# Parallel first runs (ctest jobs, test discovery) make the prefix once, under a lock.
if [ ! -f "$prefix/.prepared" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.prepared" ]; then
    wineboot --init >/dev/null 2>&1
    # wineboot's own server had no persistence: it ends (saving the registry) first.
    wineserver -w
    touch "$prefix/.prepared"
  fi
  flock -u 9
  exec 9>&-
fi

# Starts the prefix's server with its lingering time, unless one is running already.
start_server() {
  wineserver -p"$server_linger" </dev/null >/dev/null 2>&1 || [ $? -eq 2 ]
}

case "${1:-}" in
  --start)
    # A server left by an earlier run ends first, so that the test run's own serves it.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    start_server
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
    ;;
  --shutdown)
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    ;;
  *)
    start_server
    exec wine "$@"
    ;;
esac

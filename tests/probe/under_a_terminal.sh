#!/usr/bin/env bash
# Runs a Windows program under Wine with a terminal for its console, which Wine needs to
# pass console events (Ctrl+C) on.
#   under_a_terminal.sh WINE_RUN PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
wine_run=$1 prefix=$2
shift 2
command=$(printf '%q ' "$wine_run" "$prefix" "$@")
status=0
script -qec "$command" /dev/null || status=$?
"$wine_run" "$prefix" --shutdown
exit "$status"

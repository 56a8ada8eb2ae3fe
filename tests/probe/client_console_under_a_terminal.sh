#!/usr/bin/env bash
# A client's words on a console as a user sees it (under script(1), in the terminal cases'
# Wine prefix): what it writes to its standard output is shown once, quoted after the
# steps, and what it writes to the console itself (WriteConsoleA on "CONOUT$") reaches no
# one, since the doctor's worker has no console of its own; neither forges a report line.
# Usage: client_console_under_a_terminal.sh WINE_RUN WINE_PREFIX PROBE_EXE CLIENT_FOLDER SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 client_folder=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch"

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
# shellcheck source=terminal_session.sh
. "$(dirname "$0")/terminal_session.sh"
point_registry_at "$client_folder"
trap 'remove_registry_value; "$wine_run" "$prefix" --shutdown' EXIT
export SIM_CLIENT_SCENARIO=sweep SIM_CLIENT_WRITE_IN=NP_GetData:5
forged='  ok    forged step                  written by the client'

for way in stdout handle console; do
  export SIM_CLIENT_WRITE_TO="$way" SIM_CLIENT_WRITE_TEXT="$forged ($way)"$'\n'
  terminal_start "$scratch/$way.txt" "$probe" doctor --sample-seconds 1
  terminal_end
  [ "$terminal_status" = 0 ] || fail "the doctor ($way) ended with $terminal_status: $(terminal_text)"
  text=$(terminal_text)
  grep -qF '  ok    stop tracking' <<<"$text" || fail "the doctor ($way) did not finish: $text"
  # Never a line of its own: quoted after "| ", or nowhere.
  ! grep -qE '^ *ok +forged step' <<<"$text" || fail "the client ($way) forged a step: $text"
  if [ "$way" = console ]; then
    ! terminal_shows "forged step" || fail "the client's console text reached the console: $text"
    ! terminal_shows "client console" || fail "a client console step for no output: $text"
  else
    grep -qF "        | $forged ($way)" <<<"$text" || fail "the client's words ($way) not quoted: $text"
  fi
done
echo "a client's words are quoted once, and its own console reaches no one"

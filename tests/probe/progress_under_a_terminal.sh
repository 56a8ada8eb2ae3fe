#!/usr/bin/env bash
# The doctor's status line during a long sample, on a console as a user sees it (under
# script(1), in a Wine prefix of its own, as the Ctrl+C case has it):
#   1. it is renewed about once a second with the time, the frames and the rows recorded,
#      and Ctrl+C still ends the sample early with the stop sequence;
#   2. with the output going to a file, the file holds the steps and no status line.
# Usage: progress_under_a_terminal.sh WINE_RUN WINE_PREFIX PROBE_EXE CLIENT_FOLDER SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 client_folder=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch"

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
# shellcheck source=terminal_session.sh
. "$(dirname "$0")/terminal_session.sh"
point_registry_at "$client_folder"
trap 'remove_registry_value; "$wine_run" "$prefix" --shutdown' EXIT
export SIM_CLIENT_SCENARIO=sweep

# --- 1 ----------------------------------------------------------------------------------
terminal_start "$scratch/console.txt" "$probe" doctor --sample-seconds 30 \
  --record "$(windows_path "$scratch/session.csv")"
terminal_wait_for "  0:04 of 0:30  "
terminal_type '\003'
terminal_end
[ "$terminal_status" = 0 ] || fail "the doctor ended with $terminal_status: $(terminal_text)"
text=$(terminal_text)
for second in 1 2 3 4; do
  grep -qE "^  0:0$second of 0:30  frames [0-9]+, [0-9]+ new/s, sees you \(status 0\), [0-9]+ recorded *$" <<<"$text" ||
    fail "no status line at 0:0$second: $text"
done
grep -qF ', the sample ended early by Ctrl+C' <<<"$text" || fail "Ctrl+C did not end the sample: $text"
printf '%s\n' "$text" >"$scratch/console.lf"
report_says "$scratch/console.lf" ok 'stop tracking' || fail "the stop sequence did not run: $text"
# Each step's line begins a line of its own: the status line was taken away first. (The
# terminal itself echoes the Ctrl+C typed, as ^C, where the cursor was.)
grep -qE '^(\^C)?  (ok|note) +live frames ' <<<"$text" || fail "the live frames line was not on a line of its own: $text"

# --- 2 ----------------------------------------------------------------------------------
terminal_start "$scratch/redirected.txt" cmd /c \
  "$(windows_path "$probe") doctor --sample-seconds 7 > $(windows_path "$scratch/doctor.txt")"
terminal_end
[ "$terminal_status" = 0 ] || fail "the redirected doctor ended with $terminal_status: $(terminal_text)"
tr -d '\r' <"$scratch/doctor.txt" >"$scratch/doctor.lf"
report_says "$scratch/doctor.lf" ok 'live frames' || fail "the file holds no live frames line: $(cat "$scratch/doctor.txt")"
! grep -qF ' of 0:07 ' "$scratch/doctor.lf" || fail "the file holds a status line: $(cat "$scratch/doctor.txt")"
[ "$(grep -c $'\r' "$scratch/doctor.txt")" = "$(wc -l <"$scratch/doctor.txt")" ] ||
  fail "the file holds a carriage return that is no line end: $(cat -A "$scratch/doctor.txt")"
! terminal_shows ' of 0:07 ' || fail "a status line reached the console: $(terminal_text)"
echo "the status line is shown on a console, and only there"

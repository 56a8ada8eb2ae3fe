#!/usr/bin/env bash
# The guided check a double-click in File Explorer starts, as the user sees it on a console,
# keys typed in (under script(1), in a Wine prefix of its own, for the console events).
# Under Wine a program typed into a Unix terminal is alone on its console, as a
# double-clicked one is, but no Windows process started it (File Explorer starts a
# double-clicked one). TRACKIR_PROBE_TEST_WINDOWS_PARENT=1 stands in for that parent alone:
# the count of processes on the console is Wine's own, measured as on Windows.
#   1. a client that answers other texts: the doctor fails at the handshake, Enter adopts
#      (the kept copy named), the doctor passes, Enter starts the bars with their caption,
#      Ctrl+C ends them, and Enter closes the window; the old DLL is kept;
#   2. the same client, "n": nothing changes;
#   3. a doctor that fails: what to do, and the window waits for Enter;
#   4. Ctrl+C during the doctor's sample: the window still waits for Enter;
#   5. typed into the terminal (no parent stood in for), or with an argument: the run and
#      the doctor as they always were.
# Usage: guided_under_a_terminal.sh WINE_RUN WINE_PREFIX PROBE_EXE PLUGIN_DLL CLIENT_FOLDER
#                                   SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 plugin=$4 client_folder=$5 scratch=$6
rm -rf "$scratch" && mkdir -p "$scratch"

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
# shellcheck source=terminal_session.sh
. "$(dirname "$0")/terminal_session.sh"
point_registry_at "$client_folder"
trap 'remove_registry_value; "$wine_run" "$prefix" --shutdown' EXIT

# A plugin folder of the case's own: the probe and the release DLL side by side.
plugin_folder() {
  mkdir -p "$1"
  cp "$probe" "$1/trackir-probe.exe"
  cp "$plugin" "$1/TrackIRPlugin.dll"
}

# Started as File Explorer starts it: no arguments, a console of its own.
double_click() {
  TRACKIR_PROBE_TEST_WINDOWS_PARENT=1 terminal_start "$1" "$2/trackir-probe.exe"
}

close_window() {
  terminal_wait_for "Press Enter to close this window."
  terminal_type '\r'
  terminal_end
}

# --- 1 ----------------------------------------------------------------------------------
folder="$scratch/adopted"
plugin_folder "$folder"
export SIM_CLIENT_SCENARIO=other-signature
double_click "$scratch/adopted.txt" "$folder"
terminal_wait_for "Adopt now? Press Enter for yes, or type n and Enter for no:"
terminal_shows 'Verdict: failed at "signature text 1"' || fail "the doctor did not fail at the handshake: $(terminal_text)"
terminal_shows "TrackIRPlugin.dll.previous" || fail "the kept copy was not named: $(terminal_text)"
terminal_type '\r'
terminal_wait_for "The check again, with the adopted plugin:"
terminal_wait_for "Press Enter to start them."
terminal_shows 'Verdict: every step passed' || fail "the doctor did not pass after adopt: $(terminal_text)"
terminal_type '\r'
terminal_wait_for "Move your head: the bars should follow."
terminal_wait_for "provides inputs: yes"
terminal_type '\003'
terminal_wait_for "Stopped by Ctrl+C."
close_window
[ "$terminal_status" = 0 ] || fail "the guided check ended with $terminal_status: $(terminal_text)"
cmp -s "$plugin" "$folder/TrackIRPlugin.dll.previous" || fail "the old DLL was not kept"
! cmp -s "$plugin" "$folder/TrackIRPlugin.dll" || fail "the DLL was not adopted"

# --- 2 ----------------------------------------------------------------------------------
folder="$scratch/declined"
plugin_folder "$folder"
double_click "$scratch/declined.txt" "$folder"
terminal_wait_for "Adopt now?"
terminal_type 'n\r'
terminal_wait_for "Nothing was changed. To adopt later"
close_window
[ "$terminal_status" = 1 ] || fail "a declined adopt ended with $terminal_status: $(terminal_text)"
cmp -s "$plugin" "$folder/TrackIRPlugin.dll" || fail "a declined adopt changed the DLL"
[ ! -e "$folder/TrackIRPlugin.dll.previous" ] || fail "a declined adopt kept a copy"

# --- 3 ----------------------------------------------------------------------------------
remove_registry_value
double_click "$scratch/failed.txt" "$folder"
terminal_wait_for 'Verdict: failed at "registry '
terminal_wait_for "The check found a problem: the verdict above says what it is"
close_window
[ "$terminal_status" = 1 ] || fail "a failed check ended with $terminal_status: $(terminal_text)"
point_registry_at "$client_folder"

# --- 4 ----------------------------------------------------------------------------------
export SIM_CLIENT_SCENARIO=sweep
folder="$scratch/interrupted"
plugin_folder "$folder"
double_click "$scratch/interrupted.txt" "$folder"
terminal_wait_for "start tracking"
terminal_type '\003'
terminal_wait_for "Stopped by Ctrl+C."
close_window
terminal_shows ", the sample ended early by Ctrl+C" || fail "Ctrl+C did not end the sample: $(terminal_text)"
! terminal_shows "Move your head" || fail "the bars ran after Ctrl+C: $(terminal_text)"

# --- 5 ----------------------------------------------------------------------------------
# The Unix terminal the command was typed into: the run mode's bars, then Ctrl+C ends it;
# and with an argument, even with the parent stood in for, the doctor as it always was.
terminal_start "$scratch/typed.txt" "$folder/trackir-probe.exe"
terminal_wait_for "provides inputs: yes"
terminal_type '\003'
terminal_end
! terminal_shows "Press Enter" || fail "a typed command was guided: $(terminal_text)"
TRACKIR_PROBE_TEST_WINDOWS_PARENT=1 terminal_start "$scratch/argument.txt" "$folder/trackir-probe.exe" doctor --sample-seconds 0
terminal_end
[ "$terminal_status" = 0 ] || fail "the doctor ended with $terminal_status: $(terminal_text)"
terminal_shows "Verdict: every step passed" || fail "no doctor's verdict: $(terminal_text)"
! terminal_shows "Press Enter" || fail "a command with arguments was guided: $(terminal_text)"
echo "guided from a double-click, and only then"

#!/usr/bin/env bash
# Every Windows command the user guide shows (each line of its ```bat blocks) run under
# Wine as a user types it into the Command Prompt, in guide order, in a plugin folder of its
# own holding the probe and the release DLL, with the registry value pointing at the
# simulated client: each must end with status 0. Each command is the one form that works
# in PowerShell and in the Command Prompt alike (".\trackir-probe.exe ...", or Windows' own
# "reg"); a bare "trackir-probe ..." fails here, since PowerShell would not find it.
# PowerShell itself is not in Wine: the commands run in Wine's cmd, from a batch file
# holding the line exactly as the guide writes it. One change, printed when made: a
# --sample-seconds above 10 is run as 2, so the guide's fifteen-minute recording takes two
# seconds here.
# Usage: guide_commands.sh WINE_RUN WINE_PREFIX PROBE_EXE PLUGIN_DLL CLIENT_FOLDER GUIDE SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 plugin=$4 client_folder=$5 guide=$6 scratch=$7
rm -rf "$scratch" && mkdir -p "$scratch/plugins"

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
# What the commands write outside the plugin folder, in the prefix's drive C:.
written_outside=("$prefix/drive_c/users/Public/Documents/TrackIRPlugin.dll" "$prefix/drive_c/tracker-texts")
cleanup() {
  remove_registry_value
  rm -rf "${written_outside[@]}"
}
trap cleanup EXIT
cleanup
point_registry_at "$client_folder"
cp "$probe" "$scratch/plugins/trackir-probe.exe"
cp "$plugin" "$scratch/plugins/TrackIRPlugin.dll"
# The simulated client selftest checks the plugin with, beside the probe as the zip holds it.
cp -r "$(dirname "$probe")/selftest" "$scratch/plugins/selftest"

# The lines of the guide's bat blocks, without the indentation of a list item's block.
mapfile -t commands < <(awk '
  /^ *```bat *$/ { inside = 1; next }
  /^ *```/ { inside = 0; next }
  inside && NF { sub(/^ +/, ""); print }' "$guide")
[ "${#commands[@]}" -ge 5 ] || fail "the guide shows ${#commands[@]} Windows commands; expected its doctor, adopt and reg lines"

ran=0
for command in "${commands[@]}"; do
  case "$command" in
    '.\trackir-probe.exe '* | 'reg '*) ;;
    *) fail "the guide shows the Windows command '$command': write it as .\\trackir-probe.exe ..., which PowerShell and cmd both run" ;;
  esac
  run="$command"
  if [[ "$run" =~ --sample-seconds\ ([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 10 ]; then
    run="${run/--sample-seconds ${BASH_REMATCH[1]}/--sample-seconds 2}"
    echo "run with a shorter sample: $run"
  fi
  ran=$((ran + 1))
  batch="$scratch/command$ran.cmd"
  printf '@echo off\r\n%s\r\n' "$run" >"$batch"
  status=0
  (cd "$scratch/plugins" && SIM_CLIENT_SCENARIO=sweep "$wine_run" "$prefix" cmd /c "$(windows_path "$batch")") \
    >"$scratch/command$ran.log" 2>&1 || status=$?
  tr -d '\r' <"$scratch/command$ran.log" >"$scratch/command$ran.txt"
  [ "$status" -eq 0 ] || fail "the guide's command '$command' ended with $status: $(cat "$scratch/command$ran.txt")"
  case "$command" in
    'reg query '*) grep -q "Path *REG_SZ *$(windows_path "$client_folder" | sed 's/\\/\\\\/g')" "$scratch/command$ran.txt" ||
        fail "'$command' did not show the value: $(cat "$scratch/command$ran.txt")" ;;
    *'> '*) file=${command##*> }
      [ -s "$scratch/plugins/$file" ] || fail "'$command' wrote no $file" ;;
    *) ;;
  esac
  echo "ok: $command"
done
echo "The guide's $ran Windows commands ran as written."

#!/usr/bin/env bash
# trackir-probe adopt under Wine with the real registry, in folders of its own that hold a
# copy of the probe and of the release DLL, as a user's plugin folder does:
#   1. the release DLL refuses the simulated client's other-signature scenario;
#   2. adopt makes it accept it: the new DLL differs from the old one inside its handshake
#      record only, the old one is kept under a name that does not end in .dll, the doctor
#      passes with the new one, and the probe's run with it provides inputs and moves the
#      controls;
#   3. adopting again, and adopting with --out, give the same bytes;
#   4. the profile id given to adopt reaches NP_RegisterProgramProfileID, and the doctor's
#      live stage registers the one given to it;
#   5. the doctor refuses a DLL whose record is damaged or doubled; adopt on a DLL that is
#      not this plugin, and in a folder it may not write, changes nothing and ends with 1;
#   6. a client that hangs or faults, in adopt's own handshake or inside the new DLL's
#      check, or closes the process's handles in that check, ends adopt with 1, the call
#      named, and the DLL and its folder as they were,
#      an earlier adoption's copy of the DLL before it included.
# Usage: adopt_round_trip.sh WINE_RUN WINE_PREFIX PROBE_EXE PLUGIN_DLL CLIENT_FOLDER
#                            RECORD_CHECK SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 plugin=$4 client_folder=$5 record_check=$6 scratch=$7
rm -rf "$scratch" && mkdir -p "$scratch"

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
point_registry_at "$client_folder"
trap 'chmod -R u+w "$scratch" 2>/dev/null || true; remove_registry_value' EXIT

# A plugin folder: the probe and the release DLL side by side.
plugin_folder() {
  mkdir -p "$1"
  cp "$probe" "$1/trackir-probe.exe"
  cp "$plugin" "$1/TrackIRPlugin.dll"
}

# probe SCENARIO LOG PROBE_EXE ARGUMENTS...: the probe's output (both streams, without
# carriage returns) in LOG; its exit status echoed.
probe() {
  local scenario=$1 log=$2 program=$3
  shift 3
  local status=0
  SIM_CLIENT_SCENARIO=$scenario "$wine_run" "$prefix" "$program" "$@" >"$log.raw" 2>&1 || status=$?
  tr -d '\r' <"$log.raw" >"$log"
  echo "$status"
}

# The record's values, read from the file alone.
record_of() { cmake "-DMODULE=$1" -P "$record_check" 2>&1; }

# The offsets (from 1) of the bytes in which two files of one size differ.
differing_bytes() { cmp -l "$1" "$2" | awk '{ print $1 }' || true; }

# --- 1 and 2 ---------------------------------------------------------------------------
folder="$scratch/plugins"
plugin_folder "$folder"
status=$(probe other-signature "$scratch/before.log" "$folder/trackir-probe.exe" doctor --sample-seconds 0)
[ "$status" = 1 ] || fail "the release DLL's doctor ended with $status, not 1: $(cat "$scratch/before.log")"
grep -q '^Verdict: failed at "signature text 1"' "$scratch/before.log" ||
  fail "the release DLL accepted the other client: $(cat "$scratch/before.log")"

status=$(probe other-signature "$scratch/adopt.log" "$folder/trackir-probe.exe" adopt)
[ "$status" = 0 ] || fail "adopt ended with $status: $(cat "$scratch/adopt.log")"
grep -q 'accepts any library that answers these texts' "$scratch/adopt.log" ||
  fail "adopt gave no warning: $(cat "$scratch/adopt.log")"
grep -q 'TrackIRPlugin.dll.previous' "$scratch/adopt.log" ||
  fail "adopt did not say how to go back: $(cat "$scratch/adopt.log")"
cmp -s "$plugin" "$folder/TrackIRPlugin.dll.previous" || fail "the previous DLL was not kept as it was"
[ "$(ls "$folder" | grep -c '\.dll$')" = 1 ] ||
  fail "a second file ending in .dll was left beside the plugin: $(ls "$folder")"
[ "$(stat -c %s "$folder/TrackIRPlugin.dll")" = "$(stat -c %s "$plugin")" ] ||
  fail "the adopted DLL's size differs from the release DLL's"
original=$(record_of "$plugin")
adopted=$(record_of "$folder/TrackIRPlugin.dll")
grep -q 'handshake record: origin adopted' <<<"$adopted" || fail "the new record: $adopted"
# Where the record lies: the marker's offset in the release DLL.
offset=$(grep -obUaP 'TrackIRHandshake' "$plugin" | cut -d: -f1)
for byte in $(differing_bytes "$plugin" "$folder/TrackIRPlugin.dll"); do
  [ "$byte" -gt "$offset" ] && [ "$byte" -le $((offset + 428)) ] ||
    fail "byte $byte changed, outside the record at $offset"
done
[ "$original" != "$adopted" ] || fail "the record did not change"

status=$(probe other-signature "$scratch/after.log" "$folder/trackir-probe.exe" doctor --sample-seconds 1)
[ "$status" = 0 ] || fail "the doctor with the adopted DLL ended with $status: $(cat "$scratch/after.log")"
report_says "$scratch/after.log" ok "handshake record" "origin: adopted" ||
  fail "the doctor did not show the adopted record: $(cat "$scratch/after.log")"

status=$(probe other-signature "$scratch/run.log" "$folder/trackir-probe.exe" --updates 40 --text)
[ "$status" = 0 ] || fail "the run ended with $status: $(cat "$scratch/run.log")"
grep -q '^update 40 inputs=yes' "$scratch/run.log" || fail "no inputs: $(tail -3 "$scratch/run.log")"
# The sweep turns the head one way, then the other: either yaw control shows it.
# One grep: under pipefail, a grep -q that ends at its first match can make the grep that
# feeds it die of SIGPIPE, which fails the check.
grep -Eq '^update .*Yaw(Left|Right)=0\.[0-9]*[1-9]' "$scratch/run.log" ||
  fail "the controls did not move: $(tail -3 "$scratch/run.log")"

# --- 3 -----------------------------------------------------------------------------------
cp "$folder/TrackIRPlugin.dll" "$scratch/first-adoption.dll"
status=$(probe other-signature "$scratch/again.log" "$folder/trackir-probe.exe" adopt)
[ "$status" = 0 ] || fail "adopting again ended with $status: $(cat "$scratch/again.log")"
cmp -s "$folder/TrackIRPlugin.dll" "$scratch/first-adoption.dll" || fail "adopting twice gave other bytes"
status=$(probe other-signature "$scratch/out.log" "$folder/trackir-probe.exe" adopt --out "$(windows_path "$scratch/out.dll")")
[ "$status" = 0 ] || fail "adopt --out ended with $status: $(cat "$scratch/out.log")"
cmp -s "$scratch/out.dll" "$scratch/first-adoption.dll" || fail "adopt --out gave other bytes"

# --- 4 -----------------------------------------------------------------------------------
id_folder="$scratch/with-id"
plugin_folder "$id_folder"
status=$(probe transmitting "$scratch/id.log" "$id_folder/trackir-probe.exe" adopt --profile-id 4242)
[ "$status" = 0 ] || fail "adopt --profile-id ended with $status: $(cat "$scratch/id.log")"
grep -q 'profile id 4242,' <<<"$(record_of "$id_folder/TrackIRPlugin.dll")" || fail "the record holds another id"
status=$(probe transmitting "$scratch/id-run.log" "$id_folder/trackir-probe.exe" --updates 5 --text)
[ "$status" = 0 ] || fail "the run ended with $status: $(cat "$scratch/id-run.log")"
grep -q 'NP_RegisterProgramProfileID 4242$' "$scratch/id-run.log" ||
  fail "the plugin did not register 4242: $(grep -i profile "$scratch/id-run.log")"

# The doctor's --profile-id: its live stage registers that id instead of the DLL's.
status=$(probe transmitting "$scratch/doctor-id.log" "$id_folder/trackir-probe.exe" doctor \
  --sample-seconds 0.5 --profile-id 777)
report_says "$scratch/doctor-id.log" ok "start tracking" "profile id 777 " &&
  grep -q 'NP_RegisterProgramProfileID 777$' "$scratch/doctor-id.log" ||
  fail "the doctor did not register 777: $(cat "$scratch/doctor-id.log")"

# --- 5 -----------------------------------------------------------------------------------
# The doctor, given with --plugin a DLL whose record is damaged, or doubled.
cp "$plugin" "$scratch/damaged.dll"
perl -0777 -pi -e 's/(TrackIRHandshake.{30})(.)/$1 . chr(ord($2) ^ 1)/se' "$scratch/damaged.dll"
cat "$plugin" "$plugin" >"$scratch/doubled.dll"
for kind in damaged:"is damaged: its check value" doubled:"holds 2 handshake records"; do
  status=$(probe other-signature "$scratch/${kind%%:*}.log" "$folder/trackir-probe.exe" doctor \
    --sample-seconds 0 --plugin "$(windows_path "$scratch/${kind%%:*}.dll")")
  [ "$status" = 1 ] && report_says "$scratch/${kind%%:*}.log" FAIL "handshake record" "${kind#*:}" ||
    fail "the doctor on a ${kind%%:*} record: $(cat "$scratch/${kind%%:*}.log")"
done

# A DLL that is not this plugin, under the plugin's name.
other_folder="$scratch/not-the-plugin"
plugin_folder "$other_folder"
cp "$client_folder/NPClient64.dll" "$other_folder/TrackIRPlugin.dll"
status=$(probe other-signature "$scratch/other.log" "$other_folder/trackir-probe.exe" adopt)
[ "$status" = 1 ] || fail "adopt on another DLL ended with $status: $(cat "$scratch/other.log")"
grep -q '^Verdict: failed at "handshake record"' "$scratch/other.log" ||
  fail "adopt on another DLL: $(cat "$scratch/other.log")"
cmp -s "$client_folder/NPClient64.dll" "$other_folder/TrackIRPlugin.dll" || fail "the other DLL changed"
[ "$(ls "$other_folder" | wc -l)" = 2 ] || fail "files were left: $(ls "$other_folder")"

# A folder it may not write. Root writes anywhere, and under Wine the files are opened by
# the prefix's wineserver: so this case has a prefix of its own, whose server, like the
# probe, runs without the right to override file permissions.
locked_folder="$scratch/read-only"
plugin_folder "$locked_folder"
chmod 555 "$locked_folder"
locked_prefix="$prefix-read-only"
restricted() { setpriv --bounding-set -dac_override,-dac_read_search "$@"; }
restricted "$wine_run" "$locked_prefix" reg add "$key" /v Path /t REG_SZ \
  /d "$(windows_path "$client_folder")" /f >/dev/null
status=0
SIM_CLIENT_SCENARIO=other-signature restricted "$wine_run" "$locked_prefix" \
  "$locked_folder/trackir-probe.exe" adopt >"$scratch/locked.raw" 2>&1 || status=$?
"$wine_run" "$locked_prefix" --shutdown
tr -d '\r' <"$scratch/locked.raw" >"$scratch/locked.log"
[ "$status" = 1 ] || fail "adopt in a read-only folder ended with $status: $(cat "$scratch/locked.log")"
grep -q '^Verdict: failed at "write plugin"' "$scratch/locked.log" ||
  fail "adopt in a read-only folder: $(cat "$scratch/locked.log")"
cmp -s "$plugin" "$locked_folder/TrackIRPlugin.dll" || fail "the DLL in the read-only folder changed"
[ "$(ls "$locked_folder" | wc -l)" = 2 ] || fail "files were left: $(ls "$locked_folder")"

# --- 6 -----------------------------------------------------------------------------------
# label:SETTING=VALUE:STEP:FINDING. The second NP_GetSignature is the new DLL's, in its
# check: by then the new DLL and the previous one's copy have been written. A hung call's
# finding says how long it ran before the probe gave up on it, a little past the 5 s limit
# on a loaded machine ("within 5.1 s"): the seconds are compared whole. A client that closes
# every handle of the process cuts the worker's link to the probe, and the worker goes on:
# it must end itself before it puts the new DLL in place (or be ended; which comes first
# decides the exit status, so the finding is compared up to it).
for row in \
  "hang:SIM_CLIENT_HANG_IN=NP_GetSignature:NP_GetSignature:NP_GetSignature did not return within 5 s; nothing was written" \
  "fault:SIM_CLIENT_FAULT_IN=NP_GetSignature:NP_GetSignature:NP_GetSignature faulted: exception 0xC0000005" \
  "check-hang:SIM_CLIENT_HANG_IN=NP_GetSignature%2:check new plugin:the new DLL's BeginPlugin did not return within 5 s; the new DLL and the previous one's copy were removed" \
  "check-fault:SIM_CLIENT_FAULT_IN=NP_GetSignature%2:check new plugin:the new DLL's BeginPlugin faulted: exception 0xC0000005" \
  "check-close-handles:SIM_CLIENT_CLOSE_HANDLES_IN=NP_GetSignature%2:check new plugin:the doctor's worker process ended in the new DLL's BeginPlugin, with exit status"; do
  IFS=: read -r label setting step finding <<<"$row"
  setting=${setting//%/:}
  hostile_folder="$scratch/hostile-$label"
  plugin_folder "$hostile_folder"
  printf 'an earlier adoption kept this' >"$hostile_folder/TrackIRPlugin.dll.previous"
  # The setting is exported in the command substitution's subshell only.
  status=$(export "$setting" && probe other-signature "$scratch/$label.log" "$hostile_folder/trackir-probe.exe" adopt)
  [ "$status" = 1 ] || fail "adopt with a client set to $setting ended with $status: $(cat "$scratch/$label.log")"
  grep -qF "Verdict: failed at \"$step\": $finding" \
    <<<"$(sed -E 's/ within ([0-9]+)\.[0-9] s/ within \1 s/' "$scratch/$label.log")" ||
    fail "adopt with a client set to $setting: $(cat "$scratch/$label.log")"
  grep -q 'TrackIRPlugin.dll is as it was' "$scratch/$label.log" ||
    fail "adopt with a client set to $setting did not say the DLL is as it was: $(cat "$scratch/$label.log")"
  cmp -s "$plugin" "$hostile_folder/TrackIRPlugin.dll" || fail "the DLL changed with a client set to $setting"
  [ "$(cat "$hostile_folder/TrackIRPlugin.dll.previous")" = 'an earlier adoption kept this' ] ||
    fail "the earlier adoption's copy was lost with a client set to $setting"
  [ "$(ls "$hostile_folder" | wc -l)" = 3 ] || fail "files were left with $setting: $(ls "$hostile_folder")"
done
echo "adopt round trip passed"

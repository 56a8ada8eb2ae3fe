#!/usr/bin/env bash
# The round trip of the doctor's --save-texts: capture the texts a client answers that
# this build does not accept, configure a build with the configure command the doctor
# printed, and check that the doctor of that build passes the handshake of its DLL.
# Usage: texts_round_trip.sh WINE_RUN WINE_PREFIX PROBE_EXE CLIENT_FOLDER SOURCE_DIR SCRATCH
set -euo pipefail
wine_run=$1 prefix=$2 probe=$3 client_folder=$4 source_dir=$5 scratch=$6

# shellcheck source=wine_script_support.sh
. "$(dirname "$0")/wine_script_support.sh"
point_registry_at "$client_folder"
trap remove_registry_value EXIT

# doctor PROBE LOG ARGUMENTS...: the doctor's output in LOG; its exit status echoed.
doctor() {
  local program=$1 log=$2
  shift 2
  local status=0
  SIM_CLIENT_SCENARIO=other-signature \
    "$wine_run" "$prefix" "$program" doctor --sample-seconds 0 "$@" >"$log" 2>&1 || status=$?
  tr -d '\r' <"$log" >"$log.txt"
  echo "$status"
}

# The configure command the doctor printed, as arguments.
configure_arguments() {
  command=$(sed -n 's/^ *scripts\/build\.sh //p' "$scratch/capture.log.txt")
  [ -n "$command" ] || fail "no configure command printed"
  eval "arguments=($command)"
}

capture_texts() {
  rm -rf "$scratch" && mkdir -p "$scratch"
  # 1. This build refuses the client, and saves its texts.
  status=$(doctor "$probe" "$scratch/capture.log" --save-texts "$(windows_path "$scratch/texts")")
  [ "$status" = 1 ] || fail "the capture ended with $status, not 1 (this build refuses the client):
$(cat "$scratch/capture.log.txt")"
  report_says "$scratch/capture.log.txt" FAIL "signature text 1" ||
    fail "this build accepted the client"
  report_says "$scratch/capture.log.txt" ok "save texts" || fail "no texts saved:
$(cat "$scratch/capture.log.txt")"
  # The texts end before their terminators: text 2 fills all 199 bytes its field allows.
  [ "$(stat -c %s "$scratch/texts/signature_text2.txt")" = 199 ] || fail "text 2 is not 199 bytes"

  # 2. The configure command the doctor printed names the saved files by their Linux paths.
  configure_arguments
  [ "${#arguments[@]}" = 2 ] ||
    fail "the printed command holds ${#arguments[@]} arguments, not 2: $command"
  for text in 1 2; do
    expected="-DCLIENT_SIGNATURE_TEXT${text}_FILE=$scratch/texts/signature_text$text.txt"
    [ "${arguments[text - 1]}" = "$expected" ] ||
      fail "text $text: ${arguments[text - 1]}, not $expected"
  done
}

build_with_texts() {
  configure_arguments
  # 3. A build configured with them: its DLL, beside the probe, whose doctor reads the
  #    texts the DLL expects out of the DLL. The probe holds no texts of its own (its bytes
  #    are the same whatever texts the build was configured with), so only the DLL is built
  #    and the suite's probe is put beside it.
  cmake -S "$source_dir" -B "$scratch/build" \
    --toolchain "$source_dir/cmake/toolchains/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DTRACKIR_WINDOWS_SUPERBUILD=ON -DTRACKIR_BUILD_TESTS=OFF "${arguments[@]}" \
    >"$scratch/configure.log" 2>&1 ||
    fail "configure refused the saved texts:
$(cat "$scratch/configure.log")"
  cmake --build "$scratch/build" --target release_plugin -j "$("$source_dir/scripts/jobs.sh")" \
    >"$scratch/build.log" 2>&1 || fail "the build failed: $(tail -20 "$scratch/build.log")"
  mkdir -p "$scratch/build/probe"
  cp "$scratch/build/plugin/TrackIRPlugin.dll" "$probe" "$scratch/build/probe/"
}

check_rebuilt_doctor() {
  # 4. Its doctor takes the client.
  status=$(doctor "$scratch/build/probe/trackir-probe.exe" "$scratch/rebuilt.log")
  [ "$status" = 0 ] || fail "the rebuilt doctor ended with $status:
$(cat "$scratch/rebuilt.log.txt")"
  for text in 1 2; do
    report_says "$scratch/rebuilt.log.txt" ok "signature text $text" "matches the " ||
      fail "the rebuilt doctor did not match text $text"
  done
  echo "round trip passed"
}

capture_texts
build_with_texts
check_rebuilt_doctor

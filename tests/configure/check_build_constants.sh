#!/usr/bin/env bash
# Configures the build constants with good and bad values: bad ones must stop the
# configure with a message that names the problem; good ones must reach the generated
# header byte for byte.
# Usage: check_build_constants.sh SCRATCH_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$1
rm -rf "$scratch" && mkdir -p "$scratch"
failures=0

configure() {  # configure NAME ARGS... ; leaves output in $scratch/NAME.log
  local name=$1
  shift
  cmake -S "$here" -B "$scratch/$name" "$@" >"$scratch/$name.log" 2>&1
}

expect_failure() {  # expect_failure NAME MESSAGE_PATTERN ARGS...
  local name=$1 pattern=$2
  shift 2
  if configure "$name" "$@"; then
    echo "FAIL: $name configured, but should have been refused"
    failures=$((failures + 1))
  elif ! grep -qE "$pattern" <<<"$(tr -s ' \n' ' ' <"$scratch/$name.log")"; then  # CMake wraps lines
    echo "FAIL: $name was refused without a message matching /$pattern/:"
    cat "$scratch/$name.log"
    failures=$((failures + 1))
  fi
}

text_of() { printf '%s' "$2" >"$scratch/$1"; echo "$scratch/$1"; }

long199=$(text_of long199.txt "$(head -c 199 /dev/zero | tr '\0' 'a')")
long200=$(text_of long200.txt "$(head -c 200 /dev/zero | tr '\0' 'a')")
printf 'before\0after' >"$scratch/nul.txt"
: >"$scratch/empty.txt"
printf 'two\r\nlines\n' >"$scratch/crlf.txt"

expect_failure id_too_large "unsigned 16-bit" -DCLIENT_PROFILE_ID=65536
expect_failure id_far_too_large "unsigned 16-bit" -DCLIENT_PROFILE_ID=123456789012
expect_failure id_not_a_number "decimal number" -DCLIENT_PROFILE_ID=12ab
expect_failure id_negative "decimal number" -DCLIENT_PROFILE_ID=-1
expect_failure text1_too_long "at most 199 bytes" "-DCLIENT_SIGNATURE_TEXT1_FILE=$long200"
expect_failure text2_too_long "at most 199 bytes" "-DCLIENT_SIGNATURE_TEXT2_FILE=$long200"
expect_failure text_with_nul "NUL byte at offset 6" "-DCLIENT_SIGNATURE_TEXT1_FILE=$scratch/nul.txt"
expect_failure text1_empty "is empty" "-DCLIENT_SIGNATURE_TEXT1_FILE=$scratch/empty.txt"
expect_failure text2_empty "is empty" "-DCLIENT_SIGNATURE_TEXT2_FILE=$scratch/empty.txt"
expect_failure text_missing "does not exist" "-DCLIENT_SIGNATURE_TEXT2_FILE=$scratch/none.txt"

if configure accepted -DCLIENT_PROFILE_ID=65535 "-DCLIENT_SIGNATURE_TEXT1_FILE=$long199" \
    "-DCLIENT_SIGNATURE_TEXT2_FILE=$scratch/crlf.txt"; then
  header="$scratch/accepted/generated/client_build_constants.h"
  grep -q 'CLIENT_PROFILE_ID_VALUE 65535u' "$header" || {
    echo "FAIL: the profile identifier did not reach $header"; failures=$((failures + 1)); }
  # Carriage return and line feed are kept exactly, then the terminator.
  grep -q 'CLIENT_SIGNATURE_TEXT2_BYTES 0x74, 0x77, 0x6f, 0x0d, 0x0a, 0x6c, 0x69, 0x6e, 0x65, 0x73, 0x0a, 0x00$' "$header" || {
    echo "FAIL: text 2 was not kept byte for byte:"; grep TEXT2 "$header"; failures=$((failures + 1)); }
  [ "$(grep -o '0x61' "$header" | wc -l)" -eq 199 ] || {
    echo "FAIL: the 199-byte text was not kept whole"; failures=$((failures + 1)); }
  grep -q 'CLIENT_HANDSHAKE_ORIGIN_VALUE 2$' "$header" || {
    echo "FAIL: configured values did not give the record the origin 'configured'"; failures=$((failures + 1)); }
else
  echo "FAIL: good values were refused:"
  cat "$scratch/accepted.log"
  failures=$((failures + 1))
fi

# The defaults are the project's own; the same id given again still is.
if configure own -DCLIENT_PROFILE_ID=20217; then
  grep -q 'CLIENT_HANDSHAKE_ORIGIN_VALUE 1$' "$scratch/own/generated/client_build_constants.h" || {
    echo "FAIL: the default values did not give the record the origin 'own'"; failures=$((failures + 1)); }
else
  echo "FAIL: the default values were refused:"
  cat "$scratch/own.log"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "build constants: every bad value refused with its reason, good values kept byte for byte"

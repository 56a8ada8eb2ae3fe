#!/usr/bin/env bash
# Checks the built module and the plugin's own object files:
#  - the module's dynamic symbol table defines exactly the five plugin functions;
#  - no object carries static constructors or destructors, or thread-local data.
# Usage: check_native_module.sh MODULE OBJECT[;OBJECT...]...
set -euo pipefail
module=$1
shift
objects=()
for argument in "$@"; do
  IFS=';' read -r -a listed <<<"$argument"
  objects+=("${listed[@]}")
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected="CreatePluginObject DestroyPluginObject GetPluginName GetPluginType GetPluginVersion"
symbols=$(nm -D --defined-only "$module")
exported=$(awk '{print $3}' <<<"$symbols" | sort | tr '\n' ' ' | sed 's/ $//')
[ "$exported" = "$expected" ] || fail "$module exports [$exported], expected [$expected]"
for symbol in $expected; do
  grep -q " T $symbol\$" <<<"$symbols" || fail "$symbol is not an exported function"
done

for object in "${objects[@]}"; do
  sections=$(readelf -S -W "$object")
  for section in .init_array .fini_array .ctors .dtors .tdata .tbss; do
    if grep -qE "[[:space:]]\\$section([[:space:]]|\\.)" <<<"$sections"; then
      fail "$(basename "$object") has a $section section"
    fi
  done
  undefined=$(nm -u "$object")
  for symbol in __cxa_atexit atexit __cxa_guard_acquire __tls_get_addr __cxa_thread_atexit; do
    if grep -qw "$symbol" <<<"$undefined"; then
      fail "$(basename "$object") refers to $symbol (load-time or thread-local machinery)"
    fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) found"
  exit 1
fi
echo "module exports exactly: $expected; ${#objects[@]} object files need no load-time code and hold no thread-local data"

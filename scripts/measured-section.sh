#!/usr/bin/env bash
# Puts a measuring script's figures into a page: replaces what stands between the page's
# two marker lines, "<!-- measured: begin (SCRIPT writes what follows) -->" and
# "<!-- measured: end -->" (both kept), with the lines of SECTION, through a file under a
# temporary name. Without SECTION, checks that the page has both marker lines.
#   scripts/measured-section.sh PAGE SCRIPT [SECTION]
set -euo pipefail
page="$1"
begin="<!-- measured: begin ($2 writes what follows) -->"
end='<!-- measured: end -->'
if ! grep -qxF "$begin" "$page" || ! grep -qxF "$end" "$page"; then
  echo "$page has no measured section between its marker lines" >&2
  exit 1
fi
[ $# -ge 3 ] || exit 0
awk -v begin="$begin" -v end="$end" -v section="$3" '
  $0 == begin { print; while ((getline line < section) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }' "$page" >"$page.measuring"
mv "$page.measuring" "$page"

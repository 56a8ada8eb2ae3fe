# What the probe's shell tests under Wine share; sourced, with wine_run and prefix set.
key='HKCU\Software\NaturalPoint\NATURALPOINT\NPClient Location'

windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
fail() { echo "FAIL: $*"; exit 1; }

# Points the prefix's registry value at a client folder.
point_registry_at() {
  "$wine_run" "$prefix" reg add "$key" /v Path /t REG_SZ /d "$(windows_path "$1")" /f >/dev/null
}
remove_registry_value() { "$wine_run" "$prefix" reg delete "$key" /f >/dev/null 2>&1 || true; }

# Whether a doctor's or adopt's report holds a step of that outcome (ok, note or FAIL) and
# name whose finding or detail lines hold the words (any run of spaces counts as one): the
# scripts' one reading of the report's layout, as tests/probe/doctor_report.h is the suites'.
#   report_says LOG OUTCOME STEP [WORDS]
report_says() {
  # The texts go in through the environment: awk -v would read backslashes as escapes.
  report_outcome="$2" report_step="$3" report_words="${4:-}" awk '
    function squeezed(text) { gsub(/[ \t]+/, " ", text); return text }
    BEGIN {
      outcome = ENVIRON["report_outcome"]; step = ENVIRON["report_step"]
      words = squeezed(ENVIRON["report_words"]); found = 0
    }
    { sub(/\r$/, "") }
    /^  (ok  |note|FAIL)  [^ ]/ {
      rest = substr($0, 9)
      end = index(rest, "  ")
      if (end == 0) end = (length(rest) > 28 && substr(rest, 29, 1) == " ") ? 29 : length(rest) + 1
      label = substr($0, 3, 4); sub(/ +$/, "", label)
      taken = label == outcome && substr(rest, 1, end - 1) == step
      if (taken && (words == "" || index(squeezed(substr(rest, end)), words))) found = 1
      next
    }
    /^        / { if (taken && index(squeezed($0), words)) found = 1; next }
    { taken = 0 }
    END { exit !found }
  ' "$1"
}

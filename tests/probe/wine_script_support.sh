# What the probe's shell tests under Wine share; sourced, with wine_run and prefix set.
key='HKCU\Software\NaturalPoint\NATURALPOINT\NPClient Location'

windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
fail() { echo "FAIL: $*"; exit 1; }

# Points the prefix's registry value at a client folder.
point_registry_at() {
  "$wine_run" "$prefix" reg add "$key" /v Path /t REG_SZ /d "$(windows_path "$1")" /f >/dev/null
}
remove_registry_value() { "$wine_run" "$prefix" reg delete "$key" /f >/dev/null 2>&1 || true; }

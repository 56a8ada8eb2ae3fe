#!/usr/bin/env bash
# Makes the user guide's page: docs/user-guide.md as one standalone HTML file that any
# web browser opens from the zip, for a user who would otherwise read raw Markdown in
# Notepad. Its styles are inline, it has no script and fetches nothing. Long table cells
# and code lines wrap, so it reads at 100% zoom in a 1280-pixel-wide window without
# sideways scrolling. Each heading gets the id GitHub's rendering gives it, so the
# guide's in-page links land on the same headings as on the repository's page.
#   scripts/guide-page.sh GUIDE.md PAGE.html
# The same Markdown and cmark-gfm give the same bytes (the release package is
# reproducible). Written under a temporary name and then renamed.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 GUIDE.md PAGE.html" >&2
  exit 2
fi
guide="$1"
page="$2"
partial="$page.writing"
trap 'rm -f "$partial"' EXIT

# cmark-gfm without --unsafe leaves out raw HTML and javascript: links.
body=$(cmark-gfm --validate-utf8 --extension table --extension autolink \
  --extension strikethrough --extension tagfilter --to html "$guide")
title=$(sed -n 's/^# //p' "$guide" | head -n 1)

{
  cat <<EOF
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>$title</title>
<style>
  body { margin: 0 auto; max-width: 72em; padding: 1em 2em 4em; font: 16px/1.5 system-ui, "Segoe UI", sans-serif; color: #1b1b1b; background: #fff; }
  h1, h2, h3 { line-height: 1.25; margin: 1.6em 0 0.5em; }
  h2 { border-bottom: 1px solid #d0d0d0; padding-bottom: 0.2em; }
  a { color: #0645ad; }
  code { font: 0.9em/1.4 Consolas, "DejaVu Sans Mono", monospace; background: #f2f2f2; padding: 0 0.2em; border-radius: 3px; overflow-wrap: anywhere; }
  pre { background: #f2f2f2; padding: 0.8em 1em; border-radius: 4px; white-space: pre-wrap; overflow-wrap: anywhere; }
  pre code { padding: 0; background: none; }
  table { border-collapse: collapse; width: 100%; margin: 1em 0; }
  th, td { border: 1px solid #c8c8c8; padding: 0.35em 0.6em; text-align: left; vertical-align: top; overflow-wrap: anywhere; }
  th { background: #ececec; }
  tr:nth-child(even) td { background: #fafafa; }
</style>
</head>
<body>
EOF
  # Each heading's id: its text without tags and entities' marks, in lower case, with
  # everything but letters, digits, spaces, hyphens and underscores dropped and spaces
  # as hyphens; a repeated id gets -1, -2, ... as on GitHub.
  printf '%s\n' "$body" | perl -CSD -pe '
    BEGIN { our %seen; }
    s{<h([1-6])>(.*?)</h\1>}{
      my ($level, $inner) = ($1, $2);
      my $text = $inner;
      $text =~ s/<[^>]*>//g;
      $text =~ s/&(amp|lt|gt|quot|#39);/ { amp => "&", lt => "<", gt => ">", quot => "\"", "#39" => "\x27" }->{$1} /ge;
      my $id = lc $text;
      $id =~ s/[^\w\- ]//g;
      $id =~ tr/ /-/;
      my $unique = exists $seen{$id} ? "$id-" . ++$seen{$id} : $id;
      $seen{$id} //= 0;
      "<h$level id=\"$unique\">$inner</h$level>";
    }ge;'
  echo "</body>"
  echo "</html>"
} >"$partial"
mv "$partial" "$page"
trap - EXIT

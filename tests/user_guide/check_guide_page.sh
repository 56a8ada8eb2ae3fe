#!/usr/bin/env bash
# Opens the user guide's page in a real browser (Chromium, headless) in a 1280-pixel-wide
# window at 100% zoom, takes a screenshot, and checks that nothing on the page is wider
# than the window or scrolls sideways, and that every in-page link lands on a heading.
# The page itself must hold no script and fetch nothing; the checks run in a copy of it
# with a checking script added at its end, whose findings Chromium's --dump-dom prints.
#   check_guide_page.sh GUIDE.md|PAGE.html WORK_FOLDER
# A .md is made into its page by scripts/guide-page.sh first. Prints each finding and
# exits 1 when there is any.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
input="$1"
work="$2"
width=1280
height=900

rm -rf "$work"
mkdir -p "$work"
case "$input" in
  *.md)
    page="$work/user-guide.html"
    "$source_dir/scripts/guide-page.sh" "$input" "$page"
    ;;
  *) page="$input" ;;
esac

findings=()
# Standalone: nothing that a browser would fetch or run.
for pattern in '<script' '<link' '<img' '<iframe' '<object' '<embed' '<[^>]* src=' '@import' 'url\(' '<[^>]* on[a-z]+='; do
  if grep -qiE -- "$pattern" "$page"; then
    findings+=("the page holds \"$pattern\": it must hold no script and fetch nothing")
  fi
done

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run
  --disable-background-networking --disable-component-update --disable-sync
  --user-data-dir="$profile" --window-size="$width,$height" --force-device-scale-factor=1
  --hide-scrollbars)
# Chromium's sandbox cannot start as root; nowhere else is it given up.
[ "$(id -u)" -ne 0 ] || browser+=(--no-sandbox)

# The page as a user sees it first.
"${browser[@]}" --screenshot="$work/user-guide.png" "file://$(realpath "$page")" >"$work/screenshot.log" 2>&1 || true
if [ ! -s "$work/user-guide.png" ]; then
  findings+=("Chromium took no screenshot (see $work/screenshot.log)")
else
  # A PNG's width is the big-endian number at bytes 16 to 19.
  shot_width=$(od -An -tu1 -j16 -N4 "$work/user-guide.png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  [ "$shot_width" -eq "$width" ] || findings+=("the screenshot is $shot_width pixels wide, not $width")
fi

# The copy that checks itself: the checking script goes in just before </body>.
checked="$work/checked.html"
check_script='<script>
(function () {
  var findings = [];
  var view = window.innerWidth;
  if (view !== '"$width"') findings.push("the window is " + view + " pixels wide, not '"$width"'");
  var whole = document.documentElement.scrollWidth;
  if (whole > view) findings.push("the page is " + whole + " pixels wide, wider than the " + view + "-pixel window");
  var all = document.body.getElementsByTagName("*");
  for (var i = 0; i < all.length; i++) {
    var element = all[i];
    var box = element.getBoundingClientRect();
    var what = element.tagName.toLowerCase() + " \"" + (element.textContent || "").trim().slice(0, 60) + "\"";
    if (box.right > view + 0.5) findings.push(what + " reaches " + Math.round(box.right) + " pixels, past the window");
    var overflow = getComputedStyle(element).overflowX;
    if ((overflow === "auto" || overflow === "scroll") && element.scrollWidth > element.clientWidth)
      findings.push(what + " scrolls sideways");
  }
  var links = document.querySelectorAll("a[href^=\"#\"]");
  if (links.length === 0) findings.push("the page has no in-page link");
  for (var j = 0; j < links.length; j++) {
    var href = links[j].getAttribute("href");
    var target = document.getElementById(decodeURIComponent(href.slice(1)));
    if (!target) findings.push("the link " + href + " lands on nothing");
    else if (!/^H[1-6]$/.test(target.tagName)) findings.push("the link " + href + " lands on a " + target.tagName.toLowerCase() + ", not a heading");
  }
  var report = document.createElement("pre");
  report.id = "page-check";
  report.textContent = "checked " + links.length + " in-page links\n" + findings.map(function (f) { return "FINDING " + f; }).join("\n");
  report.style.display = "none";
  document.body.appendChild(report);
})();
</script>'
# (through the environment: awk -v would read the script's backslashes as escapes)
check_script="$check_script" awk '/<\/body>/ { print ENVIRON["check_script"] } { print }' "$page" >"$checked"
"${browser[@]}" --dump-dom "file://$(realpath "$checked")" >"$work/dom.html" 2>"$work/dump-dom.log" || true
if ! grep -q 'id="page-check"' "$work/dom.html"; then
  findings+=("Chromium ran no check of the page (see $work/dump-dom.log)")
else
  sed -n '/id="page-check"/,/<\/pre>/p' "$work/dom.html" | sed -n 's/.*checked \([0-9]*\) in-page links.*/\1 in-page links checked/p'
  while IFS= read -r line; do
    findings+=("$line")
  done < <(sed -n 's/^FINDING //p' "$work/dom.html" | sed 's/<\/pre>.*//; s/&quot;/"/g; s/&amp;/\&/g')
fi

echo "screenshot: $work/user-guide.png"
if [ ${#findings[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${findings[@]}"
  exit 1
fi
echo "The page fits the $width-pixel window and every in-page link lands on a heading."

#!/usr/bin/env bash
# Makes the release packages of HEAD (scripts/package.sh, which checks them), shows that
# the package check refuses a doctored package, then packages the same commit again from
# a second clone in another folder, with another umask and time zone, and compares the
# two pairs of zips byte for byte (the second pair is not checked again: being the same
# bytes, it passes what the first passed). Each step's line gives the seconds since the start.
#   scripts/check-release.sh [configure options]     (passed to both packagings)
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
commit=$(git rev-parse HEAD)
root=/tmp/trackir-plugin-release

# Both packagings and the check between them take one turn at package.sh's fixed folder:
# the doctored package is checked against the first packaging's build, which another
# packaging on this machine would otherwise replace. The folder and the scratch folder are
# removed at the end, whether the checks passed or not.
exec 9>"$root.lock"
if ! flock -n 9; then
  echo "Waiting for another packaging to finish (lock $root.lock)..." >&2
  flock 9
fi
export TRACKIR_PACKAGE_TURN_HELD=1
work=$(mktemp -d)
trap 'rm -rf "$work" "$root"' EXIT

echo "== [${SECONDS} s] Packaging $commit in $repo"
scripts/package.sh "$@"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/source/build/windows/CMakeCache.txt")
zips=("TrackIRPlugin-$version-win64.zip" "TrackIRPlugin-$version-win64-symbols.zip")

echo "== [${SECONDS} s] The package check refuses a package whose BUILD-INFO.txt names another commit and whose DLL's handshake record is damaged"
(
  mkdir -p "$work/doctored/files"
  cd "$work/doctored/files"
  unzip -q "$repo/dist/${zips[0]}"
  sed -i "s/^Commit: .*/Commit: 0000000000000000000000000000000000000000/" BUILD-INFO.txt
  # and one bit of the first text in the DLL's handshake record flipped
  perl -0777 -pi -e 's/(TrackIRHandshake.{8})(.)/$1 . chr(ord($2) ^ 1)/se' TrackIRPlugin.dll
  zip -q -X -D -r "../${zips[0]}" ./*
  if cmake "-DPACKAGE=$work/doctored/${zips[0]}" "-DSYMBOLS=$repo/dist/${zips[1]}" \
       "-DBUILD_DIR=$root/source/build/windows" "-DCOMMIT=$commit" \
       "-DWORK_DIR=$work/doctored/check" -DUNDER_WINE=OFF \
       -P "$repo/tests/package/check_package.cmake" \
       >"$work/doctored/check.log" 2>&1; then
    echo "The package check passed a doctored package" >&2
    exit 1
  fi
  for finding in "SHA256SUMS gives BUILD-INFO.txt the SHA-256" "BUILD-INFO.txt does not say Commit: $commit" \
      "the packaged DLL's handshake record does not agree with BUILD-INFO.txt"; do
    if ! grep -qF "$finding" "$work/doctored/check.log"; then
      cat "$work/doctored/check.log" >&2
      echo "The package check did not report: $finding" >&2
      exit 1
    fi
  done
)

echo "== [${SECONDS} s] Packaging $commit again from a second clone in $work/clone"
git clone -q --no-local "$repo" "$work/clone"
git -C "$work/clone" checkout -q --detach "$commit"
# Its package is not checked again: the comparison below holds it to the checked one.
(cd "$work/clone" && umask 077 && TZ=Pacific/Chatham TRACKIR_PACKAGE_COMPARED_ONLY=1 scripts/package.sh "$@")

status=0
for zip in "${zips[@]}"; do
  here=$(sha256sum <"$repo/dist/$zip" | cut -d' ' -f1)
  there=$(sha256sum <"$work/clone/dist/$zip" | cut -d' ' -f1)
  echo "$zip: $here here, $there from the second clone"
  if ! cmp -s "$repo/dist/$zip" "$work/clone/dist/$zip"; then
    status=1
    echo "The two packagings differ in $zip:" >&2
    rm -rf "$work/compare"
    mkdir -p "$work/compare/here" "$work/compare/there"
    unzip -q "$repo/dist/$zip" -d "$work/compare/here"
    unzip -q "$work/clone/dist/$zip" -d "$work/compare/there"
    for file in "$work/compare/here"/*; do
      cmp "$file" "$work/compare/there/$(basename "$file")" >&2 || true
    done
  fi
done
if [ "$status" -eq 0 ]; then
  echo "== [${SECONDS} s] The two packagings are byte-identical."
fi
exit "$status"

#!/usr/bin/env bash
# Makes the release packages of the commit at HEAD (the work tree's uncommitted changes
# are not in them) and checks them:
#   dist/TrackIRPlugin-<version>-win64.zip          what a user downloads, with the user
#                                                   guide as Markdown and as a page
#   dist/TrackIRPlugin-<version>-win64-symbols.zip  the DLL's PDB and the probe's debug
#                                                   information, for crash reports
#   scripts/package.sh [configure options]   e.g. -DCLIENT_PROFILE_ID=... (as scripts/build.sh)
# The same commit and options give byte-identical files wherever the clone is: the
# sources are exported to one fixed folder and built there, since the PDB records the
# compiler's and the linker's command lines with absolute paths; the zips take the
# commit's time for every file. Two packagings on one machine take turns, and the fixed
# folder (about 730 MB) is removed at the end, whether the packaging worked or not. A
# caller that needs the build after (scripts/check-release.sh) holds the turn itself and sets
# TRACKIR_PACKAGE_TURN_HELD=1: the folder is then kept, and removing it is the caller's.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
scripts/install-deps.sh

commit=$(git rev-parse HEAD)
commit_time=$(git show -s --format=%ct HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "Note: the work tree has uncommitted changes; the package holds commit $commit only." >&2
fi

root=/tmp/trackir-plugin-release
if [ -z "${TRACKIR_PACKAGE_TURN_HELD:-}" ]; then
  exec 9>"$root.lock"
  if ! flock -n 9; then
    echo "Waiting for another packaging to finish (lock $root.lock)..." >&2
    flock 9
  fi
  trap 'rm -rf "$root"' EXIT
fi

source_dir="$root/source"
build_dir="$source_dir/build/windows"
stage="$root/stage"
rm -rf "$root"
mkdir -p "$source_dir" "$stage/package" "$stage/symbols"
git archive --format=tar "$commit" | tar -x -C "$source_dir"

# The build runs in the exported folder: a file named by a relative path in an option
# (-DCLIENT_SIGNATURE_TEXT1_FILE=...) is taken from the repository's folder, as
# scripts/build.sh takes it.
options=()
for option in "$@"; do
  case "$option" in
    -D*_FILE=/* | -D*_FILE:*=/*) options+=("$option") ;;
    -D*_FILE=* | -D*_FILE:*=*) options+=("${option%%=*}=$repo/${option#*=}") ;;
    *) options+=("$option") ;;
  esac
done

echo "== Building commit $commit in $source_dir"
(cd "$source_dir" &&
  cmake --preset windows -DTRACKIR_BUILD_TESTS=OFF "-DTRACKIR_SOURCE_COMMIT=$commit" "${options[@]}" &&
  cmake --build --preset windows)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name="TrackIRPlugin-$version-win64"

# The package's files, in the order the zip and SHA256SUMS list them.
cp "$build_dir/plugin/TrackIRPlugin.dll" \
   "$source_dir/docs/user-guide.md" "$source_dir/LICENSE" "$source_dir/CHANGELOG.md" \
   "$build_dir/release/BUILD-INFO.txt" "$stage/package/"
# BUILD-INFO.txt's digest of the DLL with its handshake record zeroed, which adopt keeps, by
# the code the doctor compares it with (tools/handshake/release_digest.h), built for Linux.
cmake -S "$source_dir" -B "$root/native-tools" -DTRACKIR_BUILD_TESTS=OFF -DTRACKIR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/native-tools" --target release-digest >/dev/null
"$root/native-tools/tools/handshake/release-digest" "$stage/package/TrackIRPlugin.dll" >>"$stage/package/BUILD-INFO.txt"
# The guide as a page a browser opens, for a user with no Markdown viewer.
"$source_dir/scripts/guide-page.sh" "$source_dir/docs/user-guide.md" "$stage/package/user-guide.html"
cp "$build_dir/plugin/TrackIRPlugin.pdb" "$stage/symbols/"
# The probe goes into the package without its debug sections and symbol table (they are
# more than half of it); its debug information goes into the symbols package. objcopy
# writes the current time into a PE header unless SOURCE_DATE_EPOCH gives one: 0 is what
# the probe's link wrote (--no-insert-timestamp).
probe="$build_dir/probe/trackir-probe.exe"
SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-objcopy --only-keep-debug "$probe" "$stage/symbols/trackir-probe.debug"
SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-objcopy --strip-all "$probe" "$stage/package/trackir-probe.exe"
# The simulated tracker client for trackir-probe selftest and replay, in a folder of its own
# where no host and no registry value finds it; stripped as the probe is.
mkdir -p "$stage/package/selftest"
SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-objcopy --strip-all "$build_dir/probe/selftest/NPClient64.dll" \
  "$stage/package/selftest/NPClient64.dll"
files=(TrackIRPlugin.dll trackir-probe.exe selftest/NPClient64.dll user-guide.md user-guide.html LICENSE
  CHANGELOG.md BUILD-INFO.txt)
(cd "$stage/package" && sha256sum "${files[@]}" > SHA256SUMS)

# zip stores each file's time in local time and its mode: give every file the commit's
# time and one mode, run it in UTC, and leave out the extra attributes (-X).
# The files are named by their paths in the zip; no entries for folders (-D).
zip_folder() {
  local folder="$1" archive="$2"
  shift 2
  (cd "$folder" && chmod 644 "$@" && touch -d "@$commit_time" "$@")
  rm -f "$archive"
  (cd "$folder" && TZ=UTC zip -X -D -q "$archive" "$@")
}
zip_folder "$stage/package" "$stage/$name.zip" "${files[@]}" SHA256SUMS
zip_folder "$stage/symbols" "$stage/$name-symbols.zip" TrackIRPlugin.pdb trackir-probe.debug

# scripts/check-release.sh's second packaging sets TRACKIR_PACKAGE_COMPARED_ONLY=1: its zips
# are compared byte for byte with the first packaging's, which were checked.
if [ "${TRACKIR_PACKAGE_COMPARED_ONLY:-}" = 1 ]; then
  echo "== Not checking the package: it is to be compared byte for byte with a checked one"
else
  echo "== Checking the package"
  cmake "-DPACKAGE=$stage/$name.zip" "-DSYMBOLS=$stage/$name-symbols.zip" \
    "-DBUILD_DIR=$build_dir" "-DCOMMIT=$commit" "-DWORK_DIR=$root/check" \
    -P "$source_dir/tests/package/check_package.cmake"
fi

mkdir -p "$repo/dist"
cp "$stage/$name.zip" "$stage/$name-symbols.zip" "$repo/dist/"
echo "== Release packages of commit $commit"
(cd "$repo/dist" && sha256sum "$name.zip" "$name-symbols.zip")

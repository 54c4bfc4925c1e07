#!/usr/bin/env bash
# Lays out the program folder out/ from the win64 build and data/:
#   out/Noctilane.exe, out/Pellary.exe, DATABASE, TEXTURES, LANG, RESULT, HELPFILES.
# Program files are refreshed; what the user owns (settings, report database, city list, models,
# their own catalogue, RESULT, downloaded files) is only added when missing, never overwritten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${NL_PROGRAM_DIR:-$root/out}"
build="${NL_BUILD_DIR:-$root/build/win64}"
mkdir -p "$out"/{DATABASE,TEXTURES,LANG,RESULT,HELPFILES}

# Ours: always the newest.
refresh() {  # refresh SRC DEST
  [ -f "$1" ] || return 0
  install -m 0644 "$1" "$2"
}
# The user's: only when missing.
add_missing() {  # add_missing SRC DEST
  [ -f "$1" ] || return 0
  [ -e "$2" ] || install -m 0644 "$1" "$2"
}

for exe in Noctilane.exe Pellary.exe winui-demo.exe; do
  # The program folders first: an older build may still hold a copy elsewhere.
  found="$({ find "$build/apps" "$build" -name "$exe" -type f 2>/dev/null || true; } | head -n 1)"
  [ -n "$found" ] && refresh "$found" "$out/$exe"
done
dll="$(find "$build" -iname SATXY.DLL -type f 2>/dev/null | head -n 1)"
[ -n "$dll" ] && refresh "$dll" "$out/DATABASE/SATXY.DLL"

# Files of the program that users do not edit.
refreshed_data='^(LANG/.*|TEXTURES/.*|HELPFILES/.*|DATABASE/messier\.csv|DATABASE/caldwell\.csv)$'
if [ -d "$root/data" ]; then
  # The folder's own build files and tests are not part of the program folder.
  (cd "$root/data" && find . -type f -not -path './tests/*' -not -name CMakeLists.txt |
    sed 's|^\./||') | while read -r rel; do
    mkdir -p "$out/$(dirname "$rel")"
    if [[ "$rel" =~ $refreshed_data ]]; then
      refresh "$root/data/$rel" "$out/$rel"
    else
      add_missing "$root/data/$rel" "$out/$rel"
    fi
  done
fi
# Files the build generates for the program folder (surface maps and the like) are program files
# too; build steps put them under build/win64/program-data/<folder>/.
if [ -d "$build/program-data" ]; then
  (cd "$build/program-data" && find . -type f | sed 's|^\./||') | while read -r rel; do
    mkdir -p "$out/$(dirname "$rel")"
    refresh "$build/program-data/$rel" "$out/$rel"
  done
fi
# The help file is compiled by the build (calculator/help) when chmcmd is there.
[ -f "$out/HELPFILES/help_noctilane.chm" ] ||
  echo "note: no HELPFILES/help_noctilane.chm (the build compiles it with chmcmd from fp-utils; run tools/setup.sh)" >&2
echo "program folder: $out"

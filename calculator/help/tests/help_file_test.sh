#!/usr/bin/env bash
# The built help file holds every page of the help folder, byte for byte as written in the file's
# code page (Windows-1252), its contents and its index, and every page is reached from both; every
# link of a page leads to a page of the file.
# Usage: help_file_test.sh CHMLS HELP_FILE HELP_SOURCE_DIR
set -euo pipefail
chmls="$1" chm="$2" src="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -s "$chm" ] || fail "no help file at $chm"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$chmls" -p -n list "$chm" >"$tmp/list" 2>/dev/null
for f in /toc.hhc /index.hhk '/#SYSTEM'; do
  grep -qxF "$f" "$tmp/list" || fail "$f is not in the file"
done
"$chmls" extracttoc "$chm" "$tmp/toc" >/dev/null 2>&1
"$chmls" extractindex "$chm" "$tmp/index" >/dev/null 2>&1
pages=0
for page in "$src"/pages/*.html; do
  name="pages/$(basename "$page")"
  grep -qxF "/$name" "$tmp/list" || fail "$name is not in the file"
  "$chmls" extract "$chm" "/$name" "$tmp/page" >/dev/null 2>&1
  iconv -f UTF-8 -t WINDOWS-1252 "$page" | sed 's/charset=utf-8/charset=windows-1252/I' >"$tmp/written"
  cmp -s "$tmp/written" "$tmp/page" || fail "$name as extracted differs from its source"
  grep -qF "\"$name\"" "$tmp/toc" || fail "$name is not in the contents"
  grep -qF "\"$name\"" "$tmp/index" || fail "$name is not in the index"
  # Each page names itself and is written as UTF-8 (the build converts it).
  grep -q '<title>[^<]' "$page" || fail "$name has no title"
  iconv -f UTF-8 -t UTF-8 "$page" >/dev/null 2>&1 || fail "$name is not UTF-8"
  for link in $(grep -o 'href="[^"#:]*"' "$page" | sed 's/href="//;s/"$//'); do
    grep -qxF "/pages/$link" "$tmp/list" || fail "$name links to $link, which is not in the file"
  done
  pages=$((pages + 1))
done
[ "$pages" -ge 14 ] || fail "only $pages pages"
echo "help file: $pages pages, contents and index"

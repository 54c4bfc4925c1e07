#!/usr/bin/env bash
# Writes the help project into WORK_DIR in the code page it declares (Language=0x40c, French:
# Windows-1252). The sources are UTF-8; the compiler stores the project's texts as bytes (the
# contents, the index, the pages and the titles it takes from them) and the viewer reads those
# bytes in the declared code page, so they are converted here, once, and each page says so.
# A character Windows-1252 cannot hold stops the build with the file's name.
# Usage: code_page.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src="$1" work="$2"
rm -rf "$work"
mkdir -p "$work/pages"
cd "$src"
for f in help_noctilane.hhp toc.hhc index.hhk pages/*; do
  case "$f" in
    *.hhp | *.hhc | *.hhk | *.html)
      if ! iconv -f UTF-8 -t WINDOWS-1252 "$f" >"$work/$f.cp1252"; then
        echo "$src/$f: a character that Windows-1252 cannot hold" >&2
        exit 1
      fi
      sed 's/charset=utf-8/charset=windows-1252/I' "$work/$f.cp1252" >"$work/$f"
      rm "$work/$f.cp1252"
      ;;
    *) cp "$f" "$work/$f" ;;
  esac
done

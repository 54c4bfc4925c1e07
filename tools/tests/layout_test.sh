#!/usr/bin/env bash
# Laying out the program folder twice: program files are refreshed, the user's files survive.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export NL_BUILD_DIR="$work/build" NL_PROGRAM_DIR="$work/out"
mkdir -p "$NL_BUILD_DIR/calculator" "$NL_BUILD_DIR/satxy" "$NL_BUILD_DIR/program-data/TEXTURES"
echo v1 >"$NL_BUILD_DIR/calculator/Noctilane.exe"
echo dll >"$NL_BUILD_DIR/satxy/SATXY.DLL"
echo map >"$NL_BUILD_DIR/program-data/TEXTURES/moon.jpg"
"$root/tools/layout.sh" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
[ -f "$NL_PROGRAM_DIR/DATABASE/city.csv" ] || fail "city list not laid out"
[ -f "$NL_PROGRAM_DIR/LANG/language_fr.ini" ] || fail "language files not laid out"
for f in messier caldwell; do
  cmp -s "$root/data/DATABASE/$f.csv" "$NL_PROGRAM_DIR/DATABASE/$f.csv" || fail "$f.csv not laid out"
done
[ -f "$NL_PROGRAM_DIR/DATABASE/autres.csv" ] && [ ! -s "$NL_PROGRAM_DIR/DATABASE/autres.csv" ] ||
  fail "the own catalogue is not there empty (Pellary can only append to an existing file)"
[ -f "$NL_PROGRAM_DIR/DATABASE/SATXY.DLL" ] || fail "SATXY.DLL not in DATABASE"
[ -f "$NL_PROGRAM_DIR/TEXTURES/moon.jpg" ] || fail "generated files not laid out"
[ ! -e "$NL_PROGRAM_DIR/tests" ] && [ ! -e "$NL_PROGRAM_DIR/CMakeLists.txt" ] || fail "build files laid out"

# The user's files and the program's own files after a rebuild.
echo "Mine: Home;1;2;3;N;4;5;6;E" >"$NL_PROGRAM_DIR/DATABASE/city.csv"
echo "<DATAPACKET/>" >"$NL_PROGRAM_DIR/DATABASE/pellary.xml"
echo "[OPTIONS]" >"$NL_PROGRAM_DIR/Noctilane.INI"
echo "report" >"$NL_PROGRAM_DIR/RESULT/CROA.txt"
echo "edited" >"$NL_PROGRAM_DIR/LANG/language_fr.ini"
echo "HR 7417;Cygne;Etoile double;3.1;?;?;?;Albireo" >"$NL_PROGRAM_DIR/DATABASE/autres.csv"
echo "edited" >"$NL_PROGRAM_DIR/DATABASE/messier.csv"
echo v2 >"$NL_BUILD_DIR/calculator/Noctilane.exe"
"$root/tools/layout.sh" >/dev/null
grep -q "Mine: Home" "$NL_PROGRAM_DIR/DATABASE/city.csv" || fail "city list overwritten"
grep -q DATAPACKET "$NL_PROGRAM_DIR/DATABASE/pellary.xml" || fail "report database touched"
grep -q OPTIONS "$NL_PROGRAM_DIR/Noctilane.INI" || fail "settings touched"
grep -q report "$NL_PROGRAM_DIR/RESULT/CROA.txt" || fail "RESULT touched"
grep -q Albireo "$NL_PROGRAM_DIR/DATABASE/autres.csv" || fail "own catalogue overwritten"
cmp -s "$root/data/DATABASE/messier.csv" "$NL_PROGRAM_DIR/DATABASE/messier.csv" ||
  fail "Messier catalogue not refreshed"
grep -q v2 "$NL_PROGRAM_DIR/Noctilane.exe" || fail "program not refreshed"
! grep -q edited "$NL_PROGRAM_DIR/LANG/language_fr.ini" || fail "language file not refreshed"
echo "layout: ok"

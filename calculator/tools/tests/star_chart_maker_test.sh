#!/usr/bin/env bash
# The star chart maker: a 965 x 354 RGB JPEG from the installed catalogue; a missing or empty
# catalogue fails with its name and writes nothing; missing figures only cost the figures. Without
# the installed catalogue the test is skipped, saying so.
set -euo pipefail
maker="$1" stars="$2" figures="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '# nothing\n' >"$work/empty"
if "$maker" "$work/empty" "$figures" "$work/none.jpg" 2>"$work/err"; then fail "empty catalogue"; fi
grep -q "$work/empty" "$work/err" || fail "the empty catalogue is not named"
if "$maker" "$work/missing" "$figures" "$work/none.jpg" 2>"$work/err"; then fail "no catalogue"; fi
grep -q "$work/missing" "$work/err" || fail "the missing catalogue is not named"
[ ! -e "$work/none.jpg" ] || fail "a picture written without stars"

printf ' 11.9672 10.1395  1.35 "32Alp Leo"\n' >"$work/one"
"$maker" "$work/one" "$work/nofigures" "$work/one.jpg" >/dev/null 2>"$work/err" ||
  fail "maker failed without figures"
grep -q "nofigures" "$work/err" || fail "the missing figures are not named"
[ -s "$work/one.jpg" ] || fail "no picture without figures"

# The chart from the installed catalogue; without it the test is skipped (ctest's code 77).
if [ ! -f "$stars" ]; then
  echo "SKIP: star catalogue not installed at $stars (Debian package xplanet); the failure cases passed"
  exit 77
fi
"$maker" "$stars" "$figures" "$work/chart.jpg" >"$work/out" 2>"$work/err" ||
  fail "maker failed: $(cat "$work/err")"
info="$(file -b "$work/chart.jpg")"
[[ "$info" == *"965x354"* && "$info" == *"components 3"* ]] || fail "chart is $info"
# Stars to magnitude 5: between 1,500 and 2,500 of the catalogue's 9,000.
n="$(grep -o '[0-9]* stars' "$work/out" | cut -d' ' -f1)"
{ [ "$n" -gt 1500 ] && [ "$n" -lt 2500 ]; } || fail "$n stars"
echo ok

#!/usr/bin/env bash
# The texture maker: 21 RGB JPEG maps within 1024 x 512 from the planet imagery (a 2048 x 1024
# source is reduced, Jupiter's turned to put its spot in the middle); without imagery the three
# drawn maps are still written and the rest named, and the test is skipped, saying so.
set -euo pipefail
maker="$1" imagery="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
names="moon mercury venus mars jupiter saturn saturn_ring io callisto europa ganymede phobos deimos
       mimas encelade tethys dione rhea titan hyperion japet"

mkdir -p "$work/none"
"$maker" "$work/none" "$work/partial" 2>"$work/err" || fail "maker failed without imagery"
for n in mimas encelade japet; do [ -s "$work/partial/$n.jpg" ] || fail "$n.jpg not drawn"; done
[ ! -e "$work/partial/moon.jpg" ] || fail "moon.jpg written from nothing"
grep -q "moon.jpg" "$work/err" || fail "the missing moon map is not named"

# The maps from the installed imagery; without it the test is skipped (ctest's code 77).
if [ ! -d "$imagery" ]; then
  echo "SKIP: planet imagery not installed at $imagery (Debian package openuniverse-common); the missing-imagery case passed"
  exit 77
fi
"$maker" "$imagery" "$work/full" 2>"$work/err" || fail "maker failed: $(cat "$work/err")"
for n in $names; do
  f="$work/full/$n.jpg"
  [ -s "$f" ] || fail "$n.jpg missing"
  info="$(file -b "$f")"
  [[ "$info" == *"components 3"* ]] || fail "$n.jpg not RGB: $info"
  size="$(grep -o '[0-9]*x[0-9]*,' <<<"$info" | tail -n 1 | tr -d ,)"
  w="${size%x*}" h="${size#*x}"
  { [ "$w" -le 1024 ] && [ "$h" -le 512 ]; } || fail "$n.jpg is $size"
done
[[ "$(file -b "$work/full/mars.jpg")" == *"1024x512"* ]] || fail "mars.jpg not reduced to 1024x512"
# Jupiter's Great Red Spot (24 S) on the centre column, where the views place its longitude:
# redder there than a quarter turn east, where the package's map has it.
redness() { convert "$work/full/jupiter.jpg" -crop "40x24+$1+316" +repage -format '%[fx:mean.r-mean.b]' info:; }
awk -v c="$(redness 492)" -v e="$(redness 750)" 'BEGIN { exit !(c > 0.3 && c > e + 0.08) }' ||
  fail "the Great Red Spot is not on the centre column of jupiter.jpg"
echo ok

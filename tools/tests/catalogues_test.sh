#!/usr/bin/env bash
# The committed catalogues are exactly what tools/make_catalogues.py writes (a hand edit of a .csv
# would be lost at the next run), and the tool writes nothing when a line of its tables is wrong.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 "$root/tools/make_catalogues.py" "$work/fresh" >/dev/null
for f in messier caldwell; do
  cmp -s "$root/data/DATABASE/$f.csv" "$work/fresh/$f.csv" ||
    fail "data/DATABASE/$f.csv differs from the tool's output"
done

# One bad value in either table: the tool stops and leaves the folder empty.
while IFS='@' read -r what from to; do
  sed "s/$from/$to/" "$root/tools/make_catalogues.py" >"$work/broken.py"
  ! cmp -s "$root/tools/make_catalogues.py" "$work/broken.py" || fail "$what: case not applied"
  rm -rf "$work/out"
  if python3 "$work/broken.py" "$work/out" >/dev/null 2>"$work/err"; then fail "$what: written"; fi
  [ ! -e "$work/out" ] || fail "$what: files written"
  grep -q "nothing written" "$work/err" || fail "$what: no message"
done <<'CASES'
constellation not in the list@^5 | | NGC 5904 | Tête du Serpent@5 | | NGC 5904 | Serpent
right ascension past 24 h@^3 | | NGC 5272 | Chiens de Chasse | AG | 13@3 | | NGC 5272 | Chiens de Chasse | AG | 24
declination past the pole@+85 15 18@+95 15 18
unknown Caldwell code@^41 | Taureau | AO@41 | Taureau | OC
object left out@^57 | Nébuleuse de l'Anneau.*$@
Messier object in the Caldwell list@NGC 6744$@NGC 4486
CASES
echo "catalogues: ok"

#!/usr/bin/env bash
# tools/check_layers.py on small trees: includes that point down pass; one that points up (the
# engine using the calculator), a folder using its own test helpers outside its tests, a library
# or program using a tools or tests folder (even its own), the top tools/ using a library, and a
# folder that is on no floor fail, each named.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree() {  # tree DIR FILE=INCLUDE...: a git work tree whose files each include one header
  local dir="$1"
  shift
  mkdir -p "$dir"
  git -C "$dir" init -q
  for pair in "$@"; do
    local file="${pair%%=*}" include="${pair#*=}"
    mkdir -p "$dir/$(dirname "$file")"
    printf '#include <vector>\n#include "%s"\n' "$include" >"$dir/$file"
  done
  git -C "$dir" add -A
}

tree "$work/down" engine/a.cpp=core/text.h calculator/win/b.cpp=winui/form.h \
  winui/tests/c.cpp=test_support/wine_test_support.h apps/d.cpp=calculator/win/main_form.h \
  winui/e.cpp=winui/control.h skin/win/tests/f.cpp=skin/tools/skin_art.h \
  imaging/tools/g.cpp=test_support/test_images.h obslog/ui/tools/h.cpp=obslog/tools/sample_reports.h
python3 "$root/tools/check_layers.py" --root "$work/down" >"$work/out" 2>&1 ||
  fail "a tree whose includes point down was refused: $(cat "$work/out")"

tree "$work/up" engine/a.cpp=core/text.h engine/tools/b.cpp=calculator/core/calculation.h
if python3 "$root/tools/check_layers.py" --root "$work/up" >"$work/out" 2>&1; then
  fail "the engine including the calculator passed"
fi
grep -q '^engine/tools/b.cpp:2: engine includes calculator/core/calculation.h' "$work/out" ||
  fail "the upward include is not named: $(cat "$work/out")"

tree "$work/helpers" winui/a.cpp=test_support/wine_test_support.h
python3 "$root/tools/check_layers.py" --root "$work/helpers" >"$work/out" 2>&1 &&
  fail "test helpers used outside tests passed"

for pair in skin/win/a.cpp=skin/tools/skin_art.h obslog/core/a.cpp=obslog/core/tests/helper.h \
  apps/a.cpp=obslog/ui/tools/timing.h; do
  rm -rf "$work/support"
  tree "$work/support" "$pair"
  if python3 "$root/tools/check_layers.py" --root "$work/support" >"$work/out" 2>&1; then
    fail "$pair passed"
  fi
  grep -q "^${pair%%=*}:2: .* includes ${pair#*=} (a tools or tests folder)" "$work/out" ||
    fail "$pair is not named: $(cat "$work/out")"
done

tree "$work/toptools" tools/a.cpp=calculator/core/star_chart.h
if python3 "$root/tools/check_layers.py" --root "$work/toptools" >"$work/out" 2>&1; then
  fail "the top tools/ using the calculator passed"
fi
grep -q '^tools/a.cpp:2: tools includes calculator/core/star_chart.h' "$work/out" ||
  fail "the top tools/ using the calculator is not named: $(cat "$work/out")"

tree "$work/unplaced" newfolder/a.cpp=core/text.h
python3 "$root/tools/check_layers.py" --root "$work/unplaced" >"$work/out" 2>&1 &&
  fail "a folder on no floor passed"
grep -q 'newfolder/ is in no floor' "$work/out" || fail "the unplaced folder is not named"

python3 "$root/tools/check_layers.py" >"$work/out" 2>&1 || fail "this tree: $(cat "$work/out")"
echo "ok"

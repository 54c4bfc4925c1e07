#!/usr/bin/env bash
# tools/check_layers.py on small trees: includes that point down pass; one that points up (the
# engine using the calculator), a folder using its own test helpers outside its tests, and a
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
  winui/e.cpp=winui/control.h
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

tree "$work/unplaced" newfolder/a.cpp=core/text.h
python3 "$root/tools/check_layers.py" --root "$work/unplaced" >"$work/out" 2>&1 &&
  fail "a folder on no floor passed"
grep -q 'newfolder/ is in no floor' "$work/out" || fail "the unplaced folder is not named"

python3 "$root/tools/check_layers.py" >"$work/out" 2>&1 || fail "this tree: $(cat "$work/out")"
echo "ok"

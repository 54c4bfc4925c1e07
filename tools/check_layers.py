#!/usr/bin/env python3
"""Fails when a folder includes from a folder above it, or a library from a tools or tests folder.

Each tracked C++ file belongs to the longest folder of FLOORS that holds it; each of its
`#include "folder/..."` lines names the folder it uses. A folder may use the folders listed for
it and, through them, everything they may use. Code in a `tools/`, `tests/`, `bench/` or `fuzz/`
folder, and the tests' shared helpers (`test_support/`), is support code: nothing else (no library,
no program main block) may include from it. Test and benchmark code (a path with a `tests/` or
`bench/` folder) may also use the tests' shared helpers, which grant nothing of their own floor.

  tools/check_layers.py            checks the tree, prints each include that breaks a rule
  tools/check_layers.py --table    prints which folder includes which (with counts)
  tools/check_layers.py --root DIR checks another tree (a git work tree)
"""
import collections
import os
import re
import subprocess
import sys

# Each folder and the folders below it that it uses directly. Nothing may use apps/. A tools or
# tests folder without a floor of its own is on its library's floor.
FLOORS = {
    "core": [],
    "imaging": ["core"],
    "imaging/tools": ["imaging", "test_support"],  # the refusal timing on the test pictures
    "imaging/fuzz": ["imaging", "test_support"],  # seeded with the test pictures
    "html": ["core"],
    "satxy": ["core"],
    "engine": ["core", "satxy"],
    "obslog/core": ["core"],
    "obslog/tools": ["obslog/core"],  # pellary-db and the sample reports
    "obslog": ["obslog/core", "obslog/tools"],  # its tests, benchmark and fuzzer
    "skin/core": ["core"],
    "skin/tools": ["skin/core"],
    "data": ["obslog/core"],  # the data files' tests
    "calculator/core": ["engine"],
    "calculator/scene": ["calculator/core", "imaging"],
    "calculator/tools": ["calculator/core"],
    "calculator/tests": ["calculator/scene"],
    "calculator/fuzz": ["calculator/core"],
    "net": ["core"],  # the HTTP client (Win32), beside the class layer
    "winui": ["core", "imaging", "html"],
    "sharedwin": ["winui"],  # the window pieces both programs share
    "skin/win": ["winui", "skin/core"],
    "skin/win/tools": ["skin/win", "skin/tools"],  # timings on the synthetic skins
    "skin/win/tests": ["skin/win", "skin/tools"],
    "calculator/win": ["calculator/scene", "sharedwin", "skin/win", "net"],
    "calculator/win/tools": ["calculator/win", "test_support"],  # the globe timing's pictures
    "calculator/win/tests": ["calculator/win", "skin/win/tests"],  # the frame's hit-test map
    "obslog/ui": ["obslog/core", "sharedwin", "skin/win"],
    "obslog/ui/tools": ["obslog/ui", "obslog/tools"],  # timings on the sample reports
    "obslog/ui/tests": ["obslog/ui", "obslog/tools", "skin/win/tests"],
    "apps": ["calculator/win", "obslog/ui"],
    "tools": [],  # the build's own scripts and programs use none of our libraries
    "test_support": ["winui"],
}
TEST_HELPERS = "test_support"
SUPPORT = re.compile(r"(^|/)(tools|tests|bench|fuzz)/")


def floor_of(path):
    best = None
    for floor in FLOORS:
        if (path == floor or path.startswith(floor + "/")) and (
            best is None or len(floor) > len(best)
        ):
            best = floor
    return best


def allowed_from(floor):
    seen, todo = set(), [floor]
    while todo:
        f = todo.pop()
        if f in seen:
            continue
        seen.add(f)
        if f != TEST_HELPERS or f == floor:  # the helpers lend nothing of their own floor
            todo.extend(FLOORS.get(f, []))
    return seen


def is_support(path):
    return bool(SUPPORT.search(path)) or floor_of(path) == TEST_HELPERS


INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    table = False
    args = iter(argv)
    for a in args:
        if a == "--table":
            table = True
        elif a == "--root":
            root = next(args)
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    files = subprocess.run(
        ["git", "-C", root, "ls-files", "*.cpp", "*.h", "*.c"],
        check=True, capture_output=True, text=True,
    ).stdout.split()
    uses = collections.defaultdict(collections.Counter)
    upward = []
    unplaced = set()
    for name in files:
        floor = floor_of(name)
        if floor is None:
            unplaced.add(name.split("/")[0])
            continue
        allowed = allowed_from(floor)
        if "/tests/" in "/" + name or "/bench/" in "/" + name:
            allowed.add(TEST_HELPERS)
        support = is_support(name)
        with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = floor_of(m.group(1))
                if target is None:
                    continue  # a header beside the file, or a system one
                if not support and is_support(m.group(1)):
                    upward.append(
                        f"{name}:{number}: {floor} includes {m.group(1)} (a tools or tests folder)"
                    )
                    continue
                if target == floor:
                    continue
                uses[floor][target] += 1
                if target not in allowed:
                    upward.append(f"{name}:{number}: {floor} includes {m.group(1)} ({target})")
    if table:
        for floor in sorted(uses):
            used = ", ".join(f"{t} {n}" for t, n in sorted(uses[floor].items()))
            print(f"| `{floor}/` | {used} |")
    for folder in sorted(unplaced):
        print(f"check_layers: {folder}/ is in no floor; add it to FLOORS", file=sys.stderr)
    for line in upward:
        print(line)
    if upward or unplaced:
        print(
            "check_layers: an include points up or into a tools or tests folder"
            " (or a folder is unplaced)",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

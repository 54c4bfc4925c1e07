#!/usr/bin/env python3
"""Lists the functions of our C++ tree that nothing calls or names.

Reads every tracked .h/.cpp file as text, without comments and string literals. A name written
`Name(` where a declaration or definition stands (a type before it, no `.`, `->`, `=` or keyword)
is a function's name; it is unused when every place the name appears in the tree is such a
declaration or definition. A name also used elsewhere counts as used, even if that is another
function of the same name, so the list errs towards too short. Virtual functions and overrides are
left out: the platform or a base class calls them.

  tools/unused_functions.py             the unused functions, then their count
  tools/unused_functions.py --tests     also the functions only tests call (in a folder tests/)
  tools/unused_functions.py --root DIR  another tree (a git work tree)
"""
import collections
import os
import re
import subprocess
import sys

KEYWORDS = {"return", "else", "new", "delete", "case", "throw", "co_return", "sizeof", "decltype",
            "alignof", "static_assert", "if", "while", "for", "switch", "using", "typedef",
            "goto", "not", "and", "or"}
# Functions the platform, the test framework or a fuzzer calls by name, and the satellite
# library's export.
ENTRY_POINTS = {"WinMain", "wWinMain", "LLVMFuzzerTestOneInput", "PrintTo", "SetUpTestSuite",
                "TearDownTestSuite", "Satxyfm"}
NAME_CALL = re.compile(r"\b([A-Z]\w*)\s*\(")
WORD = re.compile(r"\b[A-Za-z_]\w*\b")


def strip(text):
    """Blanks comments, string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_declaration(line, start):
    """Whether the name at `start` of `line` stands where a function is declared or defined."""
    before = line[:start].rstrip()
    while before.endswith("::"):  # a qualified name: Class::Name( or ::Name(
        shorter = re.sub(r"\w*(?:<[^<>]*>)?::$", "", before).rstrip()
        if shorter == before:
            break
        before = shorter
    if before.endswith(("&&", "||")) or re.search(r"\s[*&]+$", before):
        return False  # an expression: a * Name(, a & Name(
    before = before.rstrip("*& \t")  # Type& Name( or Type* Name(, but not = &Name(
    if not before or before.endswith(("=", ".", "->", "(", ")", ",", "!", "?", ":", "return", "{",
                                      "}", ";", "+", "-", "/", "[", "<<", "<")):
        return False
    last = re.findall(r"[A-Za-z_]\w*|>", before)
    if not last:
        return False
    if last[-1] in KEYWORDS:
        return False
    return True


def files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "*.h", "*.cpp"], capture_output=True,
                            text=True, check=True).stdout.split()
    return [p for p in listed if not p.startswith(("build", "out/"))]


def main():
    args = sys.argv[1:]
    root = args[args.index("--root") + 1] if "--root" in args else "."
    declared = collections.defaultdict(set)  # name -> files declaring it
    uses = collections.defaultdict(set)  # name -> files using it other than by declaring
    virtual = set()
    for path in files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = strip(f.read())
        for line in text.split("\n"):
            decl_spans = set()
            for m in NAME_CALL.finditer(line):
                if is_declaration(line, m.start(1)):
                    declared[m.group(1)].add(path)
                    decl_spans.add(m.start(1))
                    if re.search(r"\bvirtual\b|\boverride\b|\bfinal\b", line):
                        virtual.add(m.group(1))
            for m in WORD.finditer(line):
                if m.start() not in decl_spans:
                    uses[m.group(0)].add(path)
    unused, tests_only = [], []
    for name, where in sorted(declared.items()):
        if name in virtual or name in ENTRY_POINTS:
            continue
        used = uses.get(name, set())
        if not used:
            unused.append((name, sorted(where)))
        elif all("/tests/" in p or p.startswith("test_support/") for p in used) and not all(
                "/tests/" in p or p.startswith("test_support/") for p in where):
            tests_only.append((name, sorted(where)))
    for name, where in unused:
        print(f"unused  {name}  ({', '.join(where)})")
    if "--tests" in args:
        for name, where in tests_only:
            print(f"tests   {name}  ({', '.join(where)})")
    print(f"{len(unused)} unused functions" +
          (f", {len(tests_only)} called only by tests" if "--tests" in args else ""))


if __name__ == "__main__":
    main()

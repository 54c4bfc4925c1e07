#!/usr/bin/env python3
"""The texts of the built help file read right in the code page the file declares.

The viewer reads the contents, the index and the titles of a compiled help file in the code page
of the file's language (#SYSTEM); for the French 0x40C that is Windows-1252. Extracted from the
built file, the contents must decode in it to the titles of the pages, the index to its keywords,
and the titles the compiler took from the pages must stand in #STRINGS in that code page.

Usage: help_code_page_test.py CHMLS HELP_FILE HELP_SOURCE_DIR
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

CODE_PAGES = {0x040C: "cp1252", 0x0409: "cp1252"}


def Fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def Extract(chmls, chm, name, folder):
    out = os.path.join(folder, "extracted")
    subprocess.run([chmls, "extract", chm, name, out], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    if not os.path.exists(out):
        Fail(name + " is not in the file")
    with open(out, "rb") as f:
        data = f.read()
    os.remove(out)
    return data


def Language(system):
    """The LCID of #SYSTEM (entry code 4), or None."""
    at = 4  # after the version
    while at + 4 <= len(system):
        code, size = struct.unpack_from("<HH", system, at)
        if code == 4:
            return struct.unpack_from("<I", system, at + 4)[0]
        at += 4 + size
    return None


def Entries(text):
    """(name, local page) of each entry of a sitemap."""
    return re.findall(r'<param name="Name" value="([^"]*)">\s*<param name="Local" value="([^"]*)">',
                      text)


def Title(page):
    match = re.search(r"<title>([^<]*)</title>", page)
    return match.group(1) if match else None


def Decode(data, code_page, what):
    try:
        text = data.decode(code_page)
    except UnicodeDecodeError as e:
        Fail(f"{what} does not decode in {code_page}: {e}")
    # UTF-8 read in an 8-bit code page: "Ã©" for "é".
    if re.search("[ÃÂ][\u0080-\u00BF\u2018-\u203A\u0152\u0153\u0160\u0161\u0178\u017D\u017E\u0192"
                 "\u02C6\u02DC\u20AC\u2122]", text):
        Fail(f"{what} holds UTF-8 read in {code_page}: {text[:200]!r}")
    return text


def main():
    chmls, chm, src = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        lcid = Language(Extract(chmls, chm, "/#SYSTEM", folder))
        if lcid not in CODE_PAGES:
            Fail(f"the file declares the language {lcid!r}, whose code page this test does not know")
        code_page = CODE_PAGES[lcid]

        titles = {}
        for name in sorted(os.listdir(os.path.join(src, "pages"))):
            with open(os.path.join(src, "pages", name), encoding="utf-8") as f:
                titles["pages/" + name] = Title(f.read())
            built = Decode(Extract(chmls, chm, "/pages/" + name, folder), code_page, name)
            if Title(built) != titles["pages/" + name]:
                Fail(f"the title of {name} reads {Title(built)!r}, not {titles['pages/' + name]!r}")
            if 'charset=windows-1252"' not in built:
                Fail(f"{name} does not say it is written in Windows-1252")

        contents = Entries(Decode(Extract(chmls, chm, "/toc.hhc", folder), code_page, "toc.hhc"))
        if sorted(local for _, local in contents) != sorted(titles):
            Fail(f"the contents do not name each page once: {contents}")
        for name, local in contents:
            if name != titles[local]:
                Fail(f"the contents read {name!r} for {local}, whose title is {titles[local]!r}")

        index = Entries(Decode(Extract(chmls, chm, "/index.hhk", folder), code_page, "index.hhk"))
        with open(os.path.join(src, "index.hhk"), encoding="utf-8") as f:
            written = Entries(f.read())
        if index != written:
            Fail(f"the index reads {index}, not {written}")
        for local, title in titles.items():
            if (title, local) not in index:
                Fail(f"the index has no entry {title!r} for {local}")

        strings = Extract(chmls, chm, "/#STRINGS", folder)
        Decode(strings, code_page, "#STRINGS")
        for local, title in titles.items():
            if b"\0" + title.encode(code_page) + b"\0" not in strings:
                Fail(f"#STRINGS lacks the title of {local} in {code_page}")

    print(f"help file: contents, index, titles and {len(titles)} pages in {code_page}")


if __name__ == "__main__":
    main()

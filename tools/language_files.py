"""What both programs' language-file tools share: the seven languages, the checks of a text table
and the bytes of one file (CR LF; Windows-1252, or UTF-8 with a byte-order mark for the languages
whose letters the code page lacks).

A text table is a list of (section, rows); a row is (key, fr, uk, de, es, it, ua, ru).
"""

import os

LANGUAGES = ["fr", "uk", "de", "es", "it", "ua", "ru"]
UTF8_LANGUAGES = {"ua", "ru"}
TITLES = {
    "fr": "Français", "uk": "English", "de": "Deutsch", "es": "Español", "it": "Italiano",
    "ua": "Українська", "ru": "Русский",
}


def CheckTexts(texts, key_count):
    """Stops with a message on a missing text, a key twice, a text the INI reader would change
    (blanks at an end, enclosing quotes, a line break) or a wrong number of keys."""
    keys = set()
    for section, rows in texts:
        for row in rows:
            key, values = row[0], row[1:]
            if len(values) != len(LANGUAGES):
                raise SystemExit(f"[{section}] {key}: {len(values)} texts")
            if (section, key.lower()) in keys:
                raise SystemExit(f"[{section}] {key}: twice")
            keys.add((section, key.lower()))
            for lang, text in zip(LANGUAGES, values):
                if text != text.strip() or not text:
                    raise SystemExit(f"[{section}] {key} ({lang}): empty or blanks at an end")
                if len(text) >= 2 and text[0] == text[-1] and text[0] in "\"'":
                    raise SystemExit(f"[{section}] {key} ({lang}): quotes would be dropped")
                if "\r" in text or "\n" in text:
                    raise SystemExit(f"[{section}] {key} ({lang}): line break")
    if len(keys) != key_count:
        raise SystemExit(f"{len(keys)} keys, expected {key_count}")


def FileBytes(program, texts, lang):
    index = LANGUAGES.index(lang)
    lines = [f"; {program} - {TITLES[lang]}"]
    for section, rows in texts:
        lines.append("")
        lines.append(f"[{section}]")
        for row in rows:
            lines.append(f"{row[0]}={row[1 + index]}")
    text = "".join(line + "\r\n" for line in lines)
    if lang in UTF8_LANGUAGES:
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    return text.encode("cp1252")  # strict: a character the code page lacks is an error here


def WriteFiles(program, texts, key_count, file_pattern, out):
    """Checks the table, then writes one file per language into `out` ("language_{}.ini")."""
    CheckTexts(texts, key_count)
    os.makedirs(out, exist_ok=True)
    for lang in LANGUAGES:
        path = os.path.join(out, file_pattern.format(lang))
        with open(path, "wb") as f:
            f.write(FileBytes(program, texts, lang))
        print(path)

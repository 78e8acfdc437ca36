#!/usr/bin/python3
"""Turns the translators' text files into the compiled-in translation tables.

Usage: generate_language_tables.py IDS_HEADER TEXTS_DIR OUTPUT_CPP

IDS_HEADER is E_STRINGID.h (the identifiers and their order), TEXTS_DIR holds one
<Language>.txt per language (format described at the top of each file). The output is
a C++ source with the identifier-name table and the eleven LanguageTable records, so
the program never reads or parses a text file at run time.

Any fault in a text file stops the build with the file, line and reason: a missing,
unknown or repeated identifier, an empty text, placeholders (%1, %2, ...) that differ
from the English text, leading/trailing blanks and line breaks that differ from it, or
identifiers that share one English text but are translated differently.
"""

import os
import re
import sys

# langId order of the tables; the program's language list refers to these ids.
LANGUAGES = ["English", "Deutsch", "Czech", "Danish", "Spanish", "French",
             "Italian", "Dutch", "Polish", "Swedish", "Norwegian"]

PLACEHOLDER = re.compile(r"%\d+")
EDGE_CHARS = " \t\n"


class TextFileError(Exception):
    pass


def read_identifiers(header_path):
    names = []
    pattern = re.compile(r"^\s*(STRINGID_\w+)\s*=\s*(\d+)\s*,")
    with open(header_path, encoding="utf-8") as f:
        for line in f:
            m = pattern.match(line)
            if not m:
                continue
            name, value = m.group(1), int(m.group(2))
            if value != len(names):
                raise TextFileError(f"{header_path}: {name} is {value}, expected {len(names)}")
            names.append(name)
    if not names or names[-1] != "STRINGID_Count":
        raise TextFileError(f"{header_path}: the list must end with STRINGID_Count")
    return names


def unescape(raw, where):
    out = []
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(raw):
            raise TextFileError(f"{where}: a backslash ends the text")
        e = raw[i + 1]
        if e == "n":
            out.append("\n")
        elif e == "t":
            out.append("\t")
        elif e == "\\":
            out.append("\\")
        elif e == '"':
            out.append('"')
        else:
            raise TextFileError(f"{where}: unknown escape \\{e}")
        i += 2
    return "".join(out)


def parse_value(value, where):
    value = value.strip(" \t")
    if value.startswith('"'):
        inner = value[1:-1] if len(value) >= 2 and value.endswith('"') else None
        backslashes = len(inner) - len(inner.rstrip("\\")) if inner is not None else 0
        if inner is None or backslashes % 2:
            raise TextFileError(f"{where}: the quoted text has no closing quote")
        value = value[1:-1]
    return unescape(value, where)


def read_text_file(path, known_names):
    texts = {}
    meta = {}
    line_of = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            where = f"{path}:{number}"
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if stripped.startswith("@"):
                key, _, val = stripped[1:].partition(" ")
                meta[key] = val.strip()
                continue
            m = re.match(r"^(STRINGID_\w+)\s*=(.*)$", line)
            if not m:
                raise TextFileError(f"{where}: expected 'STRINGID_NAME = text'")
            name = m.group(1)
            if name not in known_names:
                raise TextFileError(f"{where}: unknown identifier {name}")
            if name in texts:
                raise TextFileError(f"{where}: {name} repeated (first on line {line_of[name]})")
            texts[name] = parse_value(m.group(2), where)
            line_of[name] = number
    return texts, meta, line_of


def edges(text):
    lead = len(text) - len(text.lstrip(EDGE_CHARS))
    trail = len(text) - len(text.rstrip(EDGE_CHARS))
    return text[:lead], text[len(text) - trail:] if trail else ""


def check_language(lang, path, texts, meta, line_of, names, english):
    if meta.get("language") != lang:
        raise TextFileError(f"{path}: '@language {lang}' expected, found '{meta.get('language')}'")
    status = meta.get("status")
    if status not in ("translated", "untranslated"):
        raise TextFileError(f"{path}: '@status translated' or '@status untranslated' expected")
    missing = [n for n in names if n not in texts]
    if missing:
        raise TextFileError(f"{path}: no text for {', '.join(missing[:10])}"
                            + (f" and {len(missing) - 10} more" if len(missing) > 10 else ""))
    for n in names:
        text = texts[n]
        where = f"{path}:{line_of[n]} ({n})"
        if not text and n != "STRINGID_EMPTY":
            raise TextFileError(f"{where}: empty text")
        if english is None:
            continue
        ref = english[n]
        if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(ref)):
            raise TextFileError(f"{where}: placeholders {sorted(PLACEHOLDER.findall(text))} "
                                f"differ from English {sorted(PLACEHOLDER.findall(ref))}")
        if edges(text) != edges(ref):
            raise TextFileError(f"{where}: leading/trailing blanks or line breaks {edges(text)!r} "
                                f"differ from English {edges(ref)!r}")
    if english is not None:
        # A text the program looks up by its English form gives the text of the highest
        # identifier that shares it, so every identifier of one English text must agree.
        first_of = {}
        for n in names:
            first = first_of.setdefault(english[n], n)
            if texts[n] != texts[first]:
                raise TextFileError(f"{path}:{line_of[n]} ({n}): '{texts[n]}' differs from '{texts[first]}' "
                                    f"of {first}, which shares the English text '{english[n]}'")
    return status


def c_string(text):
    out = ['"']
    for b in text.encode("utf-8"):
        if b == 0x22:
            out.append('\\"')
        elif b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F and b != 0x3F:
            out.append(chr(b))
        else:
            # octal escapes are never extended by a following character, unlike \x
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def generate(names, tables):
    count = len(names) - 1
    lines = [
        "// Generated by generate_language_tables.py from languages/texts/*.txt. Do not edit.",
        '#include "languages/language_tables.h"',
        "",
        "namespace language_tables {",
        "",
        f"static_assert(STRINGID_Count == {count}, \"E_STRINGID.h and the tables disagree\");",
        "",
        f"const char *const kStringIdNames[STRINGID_Count + 1] = {{",
    ]
    for n in names:
        lines.append(f"    {c_string(n)},")
    lines.append("};")
    lines.append("")
    lines.append(f"const LanguageTable kTables[kTableCount] = {{")
    for lang_id, texts in enumerate(tables):
        lines.append(f"    // {LANGUAGES[lang_id]}")
        lines.append(f"    {{{lang_id}, {{")
        for i, n in enumerate(names[:-1]):
            lines.append(f"        {{{n}, {c_string(texts[n])}}},")
        lines.append("    }},")
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace language_tables")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    header, texts_dir, output = argv[1:]
    try:
        names = read_identifiers(header)
        known = set(names[:-1])
        entries = names[:-1]
        tables = []
        english = None
        for lang in LANGUAGES:
            path = os.path.join(texts_dir, lang + ".txt")
            if not os.path.exists(path):
                raise TextFileError(f"{path}: missing (every language needs its file)")
            texts, meta, line_of = read_text_file(path, known)
            status = check_language(lang, path, texts, meta, line_of, entries, english)
            if status == "untranslated":
                print(f"note: {lang}.txt is marked untranslated (English texts)")
            if english is None:
                english = texts
            tables.append(texts)
    except (TextFileError, UnicodeDecodeError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    content = generate(names, tables)
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(content)
    os.replace(tmp, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

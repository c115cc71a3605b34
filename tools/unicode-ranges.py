#!/usr/bin/env python3
"""Writes cli/character_ranges.inc: the ranges of the Basic Multilingual
Plane that --decimal-separator refuses by their Unicode category, from
Python's own character database:

    python3 tools/unicode-ranges.py > cli/character_ranges.inc

kFormatRanges: the format characters (category Cf: direction marks and
overrides, the zero-width characters, the byte-order mark, ...);
kCombiningRanges: the combining marks (Mn, Mc, Me). Each is a sorted list
of closed ranges {first, last}.
"""
import sys
import unicodedata


def ranges(categories):
    found, start = [], None
    for code in range(0x10000):
        inside = unicodedata.category(chr(code)) in categories
        if inside and start is None:
            start = code
        elif not inside and start is not None:
            found.append((start, code - 1))
            start = None
    if start is not None:
        found.append((start, 0xFFFF))
    return found


def table(name, found):
    lines = ["constexpr CharacterRange %s[] = {" % name]
    row = ""
    for first, last in found:
        item = "{0x%04X, 0x%04X}," % (first, last)
        if len(row) + len(item) + 1 > 96:
            lines.append(row.rstrip())
            row = ""
        row += "    " + item if not row else " " + item
    if row:
        lines.append(row)
    lines.append("};")
    return "\n".join(lines)


print("// Made by tools/unicode-ranges.py from Unicode %s; do not edit." % unicodedata.unidata_version)
print(table("kFormatRanges", ranges({"Cf"})))
print(table("kCombiningRanges", ranges({"Mn", "Mc", "Me"})))
sys.exit(0)

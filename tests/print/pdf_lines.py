#!/usr/bin/python3
"""Checks that every line of a printout arrived in the PDF a print queue made of it.

    pdf_lines.py PRINTOUT.txt JOB.pdf FONT.ttf

CUPS lays text out with a TrueType font it embeds by glyph number, with no
table back to the characters, so pdftotext gives glyph numbers: they are
turned back into characters through FONT's own table (the monospace font
fontconfig gave CUPS); the few whose glyph numbers are those of blanks
are looked for as blanks. Lines are compared with runs of blanks made one,
the printout's CR LF and form feeds taken as line and page ends, and the
time of day in a heading (each print has its own) left out; and each page
of the printout must be one page of the PDF.
"""
import re
import subprocess
import sys

from fontTools.ttLib import TTFont


def normal(line):
    # The time of day a printout carries is that of its own print.
    return " ".join(re.sub(r"\b\d\d:\d\d:\d\d\b", "hh:mm:ss", line).split())


def main():
    printout, pdf, font_path = sys.argv[1:4]
    font = TTFont(font_path)
    order = font.getGlyphOrder()
    char_of = {}
    for code, name in font.getBestCmap().items():
        char_of.setdefault(name, code)
    raw = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], check=True,
                         capture_output=True).stdout.decode("utf-8")
    text = "".join(c if c in "\n\f " or ord(c) >= len(order) else chr(char_of.get(order[ord(c)], ord(c)))
                   for c in raw)
    got = {normal(line) for line in text.replace("\f", "\n").split("\n")}
    # A character whose glyph number is that of a blank or a line end
    # (in DejaVu Sans Mono: ' and *) comes out of pdftotext as white space:
    # it is looked for as a blank.
    cmap = font.getBestCmap()
    glyph_id = {name: i for i, name in enumerate(order)}
    lost = {chr(code) for code, name in cmap.items() if glyph_id[name] in (9, 10, 11, 12, 13, 32)}
    with open(printout, encoding="utf-8") as f:
        printed = f.read().replace("\r", "")
    printed = "".join(" " if c in lost else c for c in printed)
    wanted = [normal(line) for line in printed.replace("\f", "\n").split("\n")]
    wanted = [line for line in wanted if line]
    missing = [line for line in wanted if line not in got]
    # Each page of the printout is one page of paper: none runs over.
    pages_wanted = sum(1 for page in printed.split("\f") if page.strip())
    pages_got = sum(1 for page in text.split("\f") if page.strip())
    if pages_got != pages_wanted:
        print(f"FAILED: {printout}: {pages_wanted} pages printed on {pages_got} pages of {pdf}", file=sys.stderr)
        return 1
    if not wanted or missing:
        print(f"FAILED: {printout}: {len(missing)} of {len(wanted)} lines missing from {pdf}, first:", file=sys.stderr)
        for line in missing[:5]:
            print("  " + line, file=sys.stderr)
        print("the PDF held:", file=sys.stderr)
        print("\n".join(sorted(got)[:20]), file=sys.stderr)
        return 1
    print(f"{printout}: {len(wanted)} lines arrived")
    return 0


sys.exit(main())

#!/usr/bin/python3
"""Builds the ten "Kavro Sans" resource fonts from Debian's DejaVu Sans.

Run with Debian's interpreter, which has python3-fonttools:
    /usr/bin/python3 tools/fonts/make_kavro_sans.py
The fonts are committed under resources/Fonts/, so building the program needs
neither this script nor the DejaVu packages.

DejaVu Sans is under the Bitstream Vera licence (with DejaVu's own changes in
the public domain). That licence lets anyone modify the fonts as long as a
modified font is no longer called by the original names, and the copyright and
licence notice travel with it. So each face is:
  - cut down to the Latin, Greek and punctuation ranges that the eleven
    languages of the program and its texts use (a modification, which is why
    the renaming below is required and not just polite);
  - renamed in every name-table record that carries a family, full, unique or
    PostScript name; the copyright (ID 0) and licence (IDs 13, 14) records are
    kept as they are, and resources/Fonts/LICENSE-KavroSans.txt carries the full
    notice.
DejaVu Sans has no black, medium or light italic faces. The black faces reuse
the bold outlines and the medium faces the book outlines, marked with their own
weight class; light italic is the extra-light outline slanted like the
oblique faces, with its hinting removed because slanted outlines invalidate it.
"""

import math
import os
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

SOURCE_DIR = "/usr/share/fonts/truetype/dejavu"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Fonts"))

FAMILY = "Kavro Sans"
PS_FAMILY = "KavroSans"

# style name, source file, weight class, italic, slant the outlines
FACES = [
    ("Black", "DejaVuSans-Bold.ttf", 900, False, False),
    ("Black Italic", "DejaVuSans-BoldOblique.ttf", 900, True, False),
    ("Bold", "DejaVuSans-Bold.ttf", 700, False, False),
    ("Bold Italic", "DejaVuSans-BoldOblique.ttf", 700, True, False),
    ("Light", "DejaVuSans-ExtraLight.ttf", 300, False, False),
    ("Light Italic", "DejaVuSans-ExtraLight.ttf", 300, True, True),
    ("Medium", "DejaVuSans.ttf", 500, False, False),
    ("Medium Italic", "DejaVuSans-Oblique.ttf", 500, True, False),
    ("Regular", "DejaVuSans.ttf", 400, False, False),
    ("Regular Italic", "DejaVuSans-Oblique.ttf", 400, True, False),
]

UNICODES = (list(range(0x20, 0x250)) + list(range(0x370, 0x400)) + list(range(0x2000, 0x2070))
            + list(range(0x20A0, 0x20D0)) + list(range(0x2100, 0x2150)) + list(range(0x2190, 0x2200))
            + list(range(0x2200, 0x2300)) + list(range(0x25A0, 0x2600)) + [0x2713, 0x2714, 0x2717, 0x2718])

SLANT_DEGREES = 11.0  # the slant of DejaVu's own oblique faces


def file_name(style):
    return "%s-%s.ttf" % (PS_FAMILY, style.replace(" ", ""))


def subset(font):
    options = Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = Subsetter(options=options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)


def slant(font):
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    glyph_set = font.getGlyphSet()
    shear = math.tan(math.radians(SLANT_DEGREES))
    new_glyphs = {}
    for name in font.getGlyphOrder():
        rec = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(rec)
        pen = TTGlyphPen(None)
        rec.replay(TransformPen(pen, (1, 0, shear, 1, 0, 0)))
        new_glyphs[name] = pen.glyph()
    for name, glyph in new_glyphs.items():
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        width, _ = hmtx[name]
        hmtx[name] = (width, getattr(glyph, "xMin", 0))
    for tag in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if tag in font:
            del font[tag]
    font["post"].italicAngle = -SLANT_DEGREES
    font["hhea"].caretSlopeRise = 1000
    font["hhea"].caretSlopeRun = int(round(1000 * shear))


def rename(font, style, weight, italic):
    full = "%s %s" % (FAMILY, style)
    ps = "%s-%s" % (PS_FAMILY, style.replace(" ", ""))
    # Legacy (ID 1/2) pairs hold only the four styles Regular/Italic/Bold/Bold Italic.
    if style in ("Regular", "Bold", "Regular Italic", "Bold Italic"):
        legacy_family = FAMILY
        legacy_style = {"Regular": "Regular", "Bold": "Bold", "Regular Italic": "Italic",
                        "Bold Italic": "Bold Italic"}[style]
    else:
        base = style.replace(" Italic", "")
        legacy_family = "%s %s" % (FAMILY, base)
        legacy_style = "Italic" if italic else "Regular"
    typo_style = style.replace("Regular Italic", "Italic")
    names = font["name"]
    values = {1: legacy_family, 2: legacy_style, 3: "%s:%s" % (ps, "2026"), 4: full, 6: ps,
              16: FAMILY, 17: typo_style}
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, text in values.items():
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    sel = os2.fsSelection & ~0b1100001  # clear ITALIC, BOLD, REGULAR
    mac = font["head"].macStyle & ~0b11
    if italic:
        sel |= 0b1
        mac |= 0b10
    if legacy_style.startswith("Bold"):
        sel |= 0b100000
        mac |= 0b1
    if not italic and legacy_style == "Regular":
        sel |= 0b1000000
    os2.fsSelection = sel
    font["head"].macStyle = mac
    # the CFF-free TrueType post table keeps its glyph names; nothing else names the family
    leftovers = [r.toUnicode() for r in names.names
                 if r.nameID not in (0, 7, 8, 9, 10, 11, 12, 13, 14) and "DejaVu" in r.toUnicode()]
    if leftovers:
        sys.exit("name table still says DejaVu: %r" % leftovers)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for style, source, weight, italic, slanted in FACES:
        font = TTFont(os.path.join(SOURCE_DIR, source))
        subset(font)
        if slanted:
            slant(font)
        rename(font, style, weight, italic)
        out = os.path.join(OUT_DIR, file_name(style))
        font.save(out)
        print("%s  %6d bytes" % (out, os.path.getsize(out)))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes fonts/song.otf and fonts/OFL.txt of the program folder: the Song face in which the
character page and the HSK page draw their large characters.

The face is Noto Serif CJK SC (Debian fonts-noto-cjk) cut to the characters of the common-character
list (data/xxnr/3500.txt) and of the HSK words (content/hsk/words.tsv), plus ASCII and the CJK and
full-width punctuation, and renamed "Pelodar Song": the outlines are unchanged. Drawn from the
whole collection, the automatic modes bring most of its 26 MB into the program's memory over a
few hours, one character at a time; this face is a few megabytes, and it is all a pass through
both lists needs. A character the face lacks is drawn from the installed face.

The cut keeps the font's copyright and licence entries; the licence text (SIL Open Font License
1.1) is copied beside it from the package's copyright file. The new name contains no reserved
font name.

    make_song_face.py --collection TTC --common 3500.txt --hsk words.tsv --copyright FILE --out DIR
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE_FAMILY = "Noto Serif CJK SC"
FAMILY = "Pelodar Song"
POSTSCRIPT = "PelodarSong-Regular"
# ASCII, CJK symbols and punctuation, full-width forms.
EXTRA = [*range(0x20, 0x7F), *range(0x3000, 0x3040), *range(0xFF01, 0xFF5F)]


def is_han(c):
    o = ord(c)
    return 0x3400 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF or o >= 0x20000


def study_characters(common_path, hsk_path):
    with open(common_path, "rb") as f:
        common = f.read().decode("utf-16")
    words = []
    with open(hsk_path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) > 1:
                words.append(fields[1])
    return sorted({c for c in common + "".join(words) if is_han(c)})


def source_face(path):
    for font in TTCollection(path).fonts:
        if font["name"].getDebugName(1) == SOURCE_FAMILY:
            return font
    sys.exit(f"make_song_face: {path} has no face {SOURCE_FAMILY} (package fonts-noto-cjk)")


def rename(font):
    names = font["name"]
    version = names.getDebugName(5) or ""
    names.removeNames(nameID=7)  # the trademark notice of the source's name, which this face drops
    for record in names.names:
        if record.nameID in (1, 4, 16):
            record.string = FAMILY
        elif record.nameID == 2 or record.nameID == 17:
            record.string = "Regular"
        elif record.nameID == 6:
            record.string = POSTSCRIPT
        elif record.nameID == 3:
            record.string = f"{POSTSCRIPT};{version}"
    font["CFF "].cff.fontNames = [POSTSCRIPT]


def licence_text(copyright_path, font):
    """The copyright line of the font, then the OFL as the package's copyright file gives it."""
    with open(copyright_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # The licence's own paragraph: its heading line followed by the indented text.
    starts = [i for i, line in enumerate(lines[:-1]) if line == "License: SIL-1.1" and lines[i + 1].startswith(" ")]
    body = []
    for line in lines[starts[0] + 1:] if starts else []:
        if not line.startswith(" "):
            break
        body.append("" if line == " ." else line[1:])
    if not any("SIL OPEN FONT LICENSE Version 1.1" in line for line in body):
        sys.exit(f"make_song_face: no SIL Open Font License text in {copyright_path}")
    return f"{FAMILY} is cut from {SOURCE_FAMILY}.\n{font['name'].getDebugName(0)}\n\n" + "\n".join(body) + "\n"


def main():
    parser = argparse.ArgumentParser()
    for option in ("--collection", "--common", "--hsk", "--copyright", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    characters = study_characters(args.common, args.hsk)
    font = source_face(args.collection)
    cmap = font.getBestCmap()
    missing = [c for c in characters if ord(c) not in cmap]
    if missing:
        sys.exit(f"make_song_face: {SOURCE_FAMILY} lacks {''.join(missing)}")

    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters] + EXTRA)
    subsetter.subset(font)
    rename(font)

    kept = font.getBestCmap()
    lost = [c for c in characters if ord(c) not in kept]
    if lost:
        sys.exit(f"make_song_face: the cut face lost {''.join(lost)}")
    os.makedirs(args.out, exist_ok=True)
    font.save(os.path.join(args.out, "song.otf"))
    with open(os.path.join(args.out, "OFL.txt"), "w", encoding="utf-8") as f:
        f.write(licence_text(args.copyright, font))
    print(f"make_song_face: {len(characters)} characters, "
          f"{os.path.getsize(os.path.join(args.out, 'song.otf')) // 1024} KB")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Makes the site's two Japanese faces: the characters that the game and the page write, and what a
pupil may type into a die limit, cut from Debian's IPAGothic and MotoyaLMaru as WOFF2 files.

The IPA Font License lets a changed font be passed on under a name of its own, with the licence and a
way back to the original; the Apache License asks for its text beside the font. Both go into the
fonts folder with a note.
"""
import argparse
import pathlib
import shutil

from fontTools import subset
from fontTools.ttLib import TTFont

# Printable ASCII, the full-width forms and the ideographic space, for whatever a pupil types.
TYPED = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF01, 0xFF5F)} | {"\u3000"}

FACES = {
    "gothic": ("Porukano Gothic", "PorukanoGothic", "porukano-gothic.woff2"),
    "rounded": ("Porukano Maru", "PorukanoMaru", "porukano-maru.woff2"),
}

NOTE = """The two faces of ポルカノ in the browser, cut down to the characters the game writes.

porukano-gothic.woff2 is made from IPAGothic (ipag.ttf, Debian package fonts-ipafont-gothic,
IPA Font License Agreement v1.0, LICENSE-IPAfont.txt). It is a Derived Program under that licence and
bears another name, as the licence asks. To go back to the original font, put ipag.ttf in this folder
and change the first url(...) in style.css to url("fonts/ipag.ttf") format("truetype").

porukano-maru.woff2 is made from MotoyaLMaru (MTLmr3m.ttf, Debian package fonts-motoya-l-maruberi,
Copyright 2010-2012 Motoya Co., Ltd., Apache License 2.0, LICENSE-MotoyaLMaru.txt).

Both are made by web/tools/subset_fonts.py with fontTools: the characters of the game's texts and the
page, printable ASCII and the full-width forms are kept, hinting is dropped, and the names are changed.
"""


def characters(paths):
    text = set(TYPED)
    for path in paths:
        text |= {c for c in pathlib.Path(path).read_text(encoding="utf-8") if ord(c) >= 0x80}
    return "".join(sorted(text))


def rename(font, family, postscript):
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = family + " (ポルカノ subset)"
        elif record.nameID == 6:
            record.string = postscript


def make(source, out, family, postscript, text):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.name_languages = ["*"]
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font, family, postscript)
    font.flavor = "woff2"
    font.save(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gothic", required=True)
    parser.add_argument("--rounded", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("texts", nargs="+", help="files whose characters the faces must hold")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    text = characters(args.texts)
    for face, source in (("gothic", args.gothic), ("rounded", args.rounded)):
        family, postscript, name = FACES[face]
        make(source, out / name, family, postscript, text)
    shutil.copyfile("/usr/share/doc/fonts-ipafont-gothic/copyright", out / "LICENSE-IPAfont.txt")
    motoya = pathlib.Path("/usr/share/doc/fonts-motoya-l-maruberi/copyright").read_text(encoding="utf-8")
    apache = pathlib.Path("/usr/share/common-licenses/Apache-2.0").read_text(encoding="utf-8")
    (out / "LICENSE-MotoyaLMaru.txt").write_text(motoya + "\n" + apache, encoding="utf-8")
    (out / "README.txt").write_text(NOTE, encoding="utf-8")


if __name__ == "__main__":
    main()

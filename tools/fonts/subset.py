#!/usr/bin/env python3
"""Subsets the Debian fonts to the game's characters, into assets/fonts/."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import glyphs  # noqa: E402

ROOT = glyphs.ROOT
OUT = ROOT / "assets" / "fonts"
DISPLAY = pathlib.Path("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf")
SYMBOLS = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
LICENCES = {
    "OFL.txt": pathlib.Path("/usr/share/doc/fonts-quicksand/copyright"),
    "DejaVu-LICENSE.txt": pathlib.Path("/usr/share/doc/fonts-dejavu-core/copyright"),
}


def subset(font, text, out):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as chars:
        chars.write(text)
        chars.flush()
        # The copyright and licence entries of the name table stay with the glyphs.
        subprocess.run([sys.executable, "-m", "fontTools.subset", str(font), f"--text-file={chars.name}",
                        f"--output-file={out}", "--name-IDs=*", "--name-languages=*"], check=True)


def main():
    wanted = glyphs.characters()
    cmap = TTFont(DISPLAY).getBestCmap()
    display = "".join(c for c in wanted if ord(c) in cmap)
    symbols = "".join(c for c in wanted if ord(c) not in cmap and c != " ")
    symbol_cmap = TTFont(SYMBOLS).getBestCmap()
    absent = [c for c in symbols if ord(c) not in symbol_cmap]
    if absent:
        sys.exit("no font has " + " ".join(f"U+{ord(c):04X}" for c in absent))
    OUT.mkdir(parents=True, exist_ok=True)
    subset(DISPLAY, display, OUT / "Quicksand-Bold.ttf")
    subset(SYMBOLS, symbols, OUT / "DejaVuSans-Bold-Symbols.ttf")
    for name, source in LICENCES.items():
        shutil.copyfile(source, OUT / name)
    for path in sorted(OUT.glob("*.ttf")):
        print(f"{path.relative_to(ROOT)}: {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()

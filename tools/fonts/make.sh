#!/bin/sh
# Writes the game's fonts into assets/fonts/, subset to the characters the game
# draws (tools/fonts/glyphs.py): Quicksand Bold (SIL Open Font Licence) for every
# text, and the few symbols it lacks (the settings gear) from DejaVu Sans Bold.
# Run it again after adding a text with a new character; a test says when.
set -eu
cd "$(dirname "$0")/../.."

missing=""
for package in fonts-quicksand fonts-dejavu-core python3-fonttools; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
if [ -n "$missing" ]; then
  apt-get install -y --no-install-recommends $missing
fi

# Debian's own interpreter, which sees its fontTools package.
/usr/bin/python3 tools/fonts/subset.py

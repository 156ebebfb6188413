#!/bin/sh
# Writes the install dialog's screenshots (web/screenshots/) from the game's
# own renders: the launcher and two games, as a phone shows them, at half the
# game's 720x1280 so that the dialog loads them quickly.
# Usage: tools/web/make_screenshots.sh [BUILD_DIR]   (a desktop build; default build)
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
dpkg -s python3-pil >/dev/null 2>&1 || apt-get install -y --no-install-recommends python3-pil
cmake --build "$build" -j 4 --target snackbox >/dev/null
out=web/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
# name scene: build indices as in scenes/build.json.
for shot in launcher:0 sandwich:5 coffee:6; do
    name=${shot%%:*}
    if ! "$build/snackbox" --scene "${shot#*:}" --frames 90 --quality high --screenshot "$work/$name.png" \
        >"$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        exit 1
    fi
    /usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).convert("RGB").resize((360, 640), Image.LANCZOS).save(sys.argv[2], optimize=True)' \
        "$work/$name.png" "$out/$name.png"
    echo "$out/$name.png"
done

#!/usr/bin/env bash
# Rebuilds every model into assets/models/ (or OUTDIR) with Blender headless.
#   tools/art/build.sh [OUTDIR] [--preview DIR]   (--preview also writes a picture of
#   each model and DIR/../models-sheet.png, a contact sheet of them all)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/models
preview=""
while [ $# -gt 0 ]; do
    case "$1" in
        --preview) preview=$2; shift 2 ;;
        *) out=$1; shift ;;
    esac
done
missing=()
command -v blender >/dev/null || missing+=(blender)
dpkg -s python3-numpy >/dev/null 2>&1 || missing+=(python3-numpy)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
mkdir -p "$out"
# Debian's Blender embeds the system Python and takes its prefix (and so numpy, which the
# glTF exporter needs) from the first python3 on PATH: make that Debian's.
export PATH=/usr/bin:$PATH
for game in sandwich stack coffee tower toys launcher; do
    args=(-- "$out")
    [ -n "$preview" ] && args+=(--preview "$preview")
    # Blender prints a page of start-up and exporter chatter per model: keep the counts and any failure.
    if ! blender -b --factory-startup --python-exit-code 1 --python "tools/art/$game.py" "${args[@]}" \
        > "$out/.$game.log" 2>&1; then
        cat "$out/.$game.log" >&2
        echo "art: $game failed" >&2
        exit 1
    fi
    grep '^model ' "$out/.$game.log"
    rm -f "$out/.$game.log"
done
if [ -n "$preview" ]; then
    blender -b --factory-startup --python-exit-code 1 --python tools/art/sheet.py -- "$preview" \
        "$(dirname "$preview")/models-sheet.png" 2>&1 | grep '^wrote'
fi

#!/bin/sh
# Rebuilds every sound effect and music loop into assets/sounds/ (and their
# entries in assets/sounds.json), then checks the files by their waveforms.
# Installs the Debian tools it needs when they are missing.
set -e
cd "$(dirname "$0")/../.."
need=""
command -v fluidsynth >/dev/null || need="$need fluidsynth"
[ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ] || need="$need fluid-soundfont-gm"
command -v oggenc >/dev/null && command -v oggdec >/dev/null || need="$need vorbis-tools"
/usr/bin/python3 -c 'import numpy' 2>/dev/null || need="$need python3-numpy"
/usr/bin/python3 -c 'import mido' 2>/dev/null || need="$need python3-mido"
if [ -n "$need" ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends $need
fi
/usr/bin/python3 tools/sound/build.py "$@"
/usr/bin/python3 tools/sound/check.py

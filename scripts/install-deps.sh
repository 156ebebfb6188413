#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Usage: scripts/install-deps.sh [web]
#   web: also what the browser build and its tests need (compiler, sources, browser).
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config python3 ccache
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev
  libglm-dev libbullet-dev libtweeny-dev nlohmann-json3-dev libtinygltf-dev
  libsqlite3-dev libopenal-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
# The browser build compiles Debian's source packages of the desktop's libraries
# (scripts/web-deps.sh): apt-get source needs dpkg-dev. The site is written
# pre-compressed (brotli). The browser tests drive Chromium (Selenium), WebKitGTK
# (its WebDriver and MiniBrowser) and Firefox (its own WebDriver BiDi, over a
# WebSocket); the last two draw WebGL in software on a virtual display, and
# WebKitGTK's screenshots are read with PIL.
web_packages=(
  emscripten dpkg-dev libfreetype-dev python3-brotli
  chromium chromium-driver python3-selenium
  webkit2gtk-driver firefox-esr python3-websockets python3-pil libgl1-mesa-dri
)
case "${1:-}" in
  "") ;;
  web) packages+=("${web_packages[@]}") ;;
  *) echo "usage: $0 [web]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

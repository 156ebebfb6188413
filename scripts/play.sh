#!/usr/bin/env bash
# Installs what is missing, builds the game and opens the launcher in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target snackbox
exec ./build/snackbox "$@"

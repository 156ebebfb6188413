#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Usage: scripts/test.sh [build-dir] [extra cmake options...]
#        scripts/test.sh web    the browser suite: builds the site and plays it in Chromium,
#                               WebKitGTK and Firefox side by side (SNACKBOX_WEB_ENGINES and
#                               SNACKBOX_WEB_TESTS pick some; see tests/web/run.py)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = web ]; then
    ./scripts/web.sh build
    exec /usr/bin/python3 tests/web/run.py build-web/dist
fi
./scripts/install-deps.sh
build=${1:-build}
shift || true
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DSNACKBOX_WERROR="${SNACKBOX_WERROR:-ON}" "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

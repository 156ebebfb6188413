#!/usr/bin/env bash
# The game as a web page, for a browser here or a phone on the same network.
# Usage: scripts/web.sh [build]
#   build   install what is missing, build the libraries for WebAssembly (cached
#           outside the clone) and write the site to build-web/dist/
#   (none)  build, then serve build-web/dist/ on http://127.0.0.1:8080/ (scripts/serve.py:
#           compressed, with the cache headers a real host should send)
# PORT= changes the port; BIND=0.0.0.0 lets other devices on the network connect.
set -euo pipefail
cd "$(dirname "$0")/.."

build() {
    ./scripts/install-deps.sh web
    # Emscripten's tools need Debian's acorn, which a node from elsewhere does not find.
    if ! node -e "require('acorn')" >/dev/null 2>&1; then
        export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    fi
    local prefix
    prefix=$(./scripts/web-deps.sh)
    # No precompiled headers here: ccache cannot cache Emscripten's, so every new build
    # folder would compile everything again; without them a rebuild is all cache hits.
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNACKBOX_PCH=OFF \
        -DSNACKBOX_WERROR="${SNACKBOX_WERROR:-ON}" -DSNACKBOX_WEB_DEPS="$prefix" >/dev/null
    cmake --build build-web -j "${SNACKBOX_JOBS:-$(nproc)}" --target snackbox
    echo "site: build-web/dist/"
}

case "${1:-}" in
    build) build ;;
    "")
        build
        bind=${BIND:-127.0.0.1}
        port=${PORT:-8080}
        echo "Playing at http://127.0.0.1:$port/"
        if [ "$bind" != 127.0.0.1 ]; then
            for address in $(hostname -I 2>/dev/null); do echo "  from another device: http://$address:$port/"; done
        fi
        exec /usr/bin/python3 scripts/serve.py build-web/dist --bind "$bind" --port "$port"
        ;;
    *) echo "usage: $0 [build]" >&2; exit 2 ;;
esac

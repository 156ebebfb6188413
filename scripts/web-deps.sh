#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links, from Debian's own source
# packages of the versions the desktop build uses, as WebAssembly static libraries.
# Each library is built once per version and build recipe into a cache outside the
# clone; later runs reuse it and finish in seconds.
#
# Usage: scripts/web-deps.sh
# Prints the prefix to pass to CMake (-DSNACKBOX_WEB_DEPS=PREFIX) on stdout; progress
# goes to stderr. The last good prefix is also linked from $root/current.
# Needs the packages of `scripts/install-deps.sh web`.
set -euo pipefail

root=${XDG_CACHE_HOME:-$HOME/.cache}/snackbox-web
jobs=${SNACKBOX_JOBS:-$(nproc)}

say() { printf 'web-deps: %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

for tool in emcc emcmake emar cmake ninja dpkg-source apt-get cc flock; do
  command -v "$tool" >/dev/null || die "'$tool' not found; run scripts/install-deps.sh web"
done

# Emscripten's JavaScript tools need Debian's acorn; a node that is not Debian's own
# (even one installed as /usr/bin/node) does not look in Debian's module folder.
if [ -d /usr/share/nodejs/acorn ]; then
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi

# name  desktop package  source package  libraries it is built against
packages=(
  "sdl2      libsdl2-dev      libsdl2     -"
  "freetype  libfreetype-dev  freetype    -"
  "sdl2_ttf  libsdl2-ttf-dev  libsdl2-ttf sdl2,freetype"
  "bullet    libbullet-dev    bullet      -"
)
# Header-only libraries are used from Debian's headers as they are; the browser
# build sees only these folders, never the system include folder with its libc.
header_dirs=(glm nlohmann fmt tweeny CLI stb)

# --- Recipes: "$1" is the unpacked source, "$2" a scratch build folder, "$3" the
# --- install folder (include/ and lib/). Their text is part of each cache key.

build_sdl2() {
  # Only what the front end uses: a GL window, events, timers, URLs. Sound goes
  # through OpenAL. Most of this build is CMake's checks, each a compile and link.
  emcmake cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$3" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF
  cmake --build "$2" -j "$jobs"
  cmake --install "$2"
}

build_freetype() {
  # Outline fonts only: no compressed, PNG-bitmap or shaped fonts are shipped.
  emcmake cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$3" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$2" -j "$jobs"
  cmake --install "$2"
}

build_sdl2_ttf() {
  # SDL_ttf is one source file; compiling it directly avoids its CMake's search for
  # system packages that a cross build cannot see.
  mkdir -p "$3/include/SDL2" "$3/lib"
  emcc -O2 -c "$1/SDL_ttf.c" -o "$2/SDL_ttf.o" \
    -I"$(dep_dir sdl2)/include/SDL2" -I"$(dep_dir freetype)/include/freetype2"
  emar rcs "$3/lib/libSDL2_ttf.a" "$2/SDL_ttf.o"
  cp "$1/SDL_ttf.h" "$3/include/SDL2/"
}

build_bullet() {
  emcmake cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF
  cmake --build "$2" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$3/lib" "$3/include/bullet"
  cp "$2"/src/BulletDynamics/libBulletDynamics.a "$2"/src/BulletCollision/libBulletCollision.a \
    "$2"/src/LinearMath/libLinearMath.a "$3/lib/"
  # The same header tree as the desktop's include/bullet.
  (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$3/include/bullet/" \;)
}

# --- Cache keys ---

# A new compiler package (even one with the same version line) gets new builds.
emcc_version=$(emcc --version)
emcc_version="${emcc_version%%$'\n'*} $(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true)"
declare -A version source_pkg deps key

for row in "${packages[@]}"; do
  read -r name dev src dep <<<"$row"
  v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null) ||
    die "$dev is not installed; run scripts/install-deps.sh (it gives the versions to build)"
  [ -n "$v" ] || die "$dev is not installed; run scripts/install-deps.sh"
  version[$name]=$v
  source_pkg[$name]=$src
  deps[$name]=${dep//-/}
done

for row in "${packages[@]}"; do
  read -r name _ <<<"$row"
  material="${version[$name]} $emcc_version $(declare -f "build_$name")"
  for d in ${deps[$name]//,/ }; do material+=" ${key[$d]}"; done
  hash=$(printf '%s' "$material" | sha256sum | cut -c1-12)
  key[$name]="$name-${version[$name]//:/_}-$hash"
done

dep_dir() { printf '%s/pkg/%s' "$root" "${key[$1]}"; }

prefix_material=""
for row in "${packages[@]}"; do read -r name _ <<<"$row"; prefix_material+="${key[$name]} "; done
prefix_material+="${header_dirs[*]}"
prefix="$root/prefix-$(printf '%s' "$prefix_material" | sha256sum | cut -c1-12)"

if [ -d "$prefix" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi

# --- Build what is missing ---

mkdir -p "$root/pkg" "$root/tmp" "$root/logs"
exec 9>"$root/lock"
flock 9   # one build at a time; a second caller waits and then finds it done
if [ -d "$prefix" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi
rm -rf "${root:?}/tmp/"*   # what an interrupted run left; no other run is active

missing=()
for row in "${packages[@]}"; do
  read -r name _ <<<"$row"
  [ -d "$(dep_dir "$name")" ] || missing+=("$name")
done

# Debian's source packages come through a private list built from the system's own
# binary sources, so the system's lists are left as they are.
apt_dir="$root/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -q)

write_source_list() {
  # One deb-src line per binary source of the system: deb822 files and the old format.
  {
    shopt -s nullglob
    for f in /etc/apt/sources.list.d/*.sources; do
      awk '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && uris != "") {
            n = split(uris, u, " "); m = split(suites, s, " ")
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
              printf "deb-src [signed-by=%s] %s %s %s\n", key, u[i], s[j], comps
          }
          types = uris = suites = comps = key = ""
        }
        /^[ \t]*$/ { flush(); next }
        /^#/ { next }
        { field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "") }
        field == "types" { types = $0 } field == "uris" { uris = $0 }
        field == "suites" { suites = $0 } field == "components" { comps = $0 }
        field == "signed-by" { key = $0 }
        END { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then sed -n 's/^[ \t]*deb\([ \t]\)/deb-src\1/p' "$f"; fi
    done
  } | sed 's/\[signed-by=\] //' | sort -u
}

fetch_sources() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$downloads"
  write_source_list >"$apt_dir/sources.list"
  [ -s "$apt_dir/sources.list" ] || die "no Debian binary sources found under /etc/apt"
  say "fetching Debian's sources of ${missing[*]}"
  local wanted=()
  for name in "${missing[@]}"; do wanted+=("${source_pkg[$name]}=${version[$name]}"); done
  {
    apt-get "${apt_opts[@]}" update &&
      (cd "$downloads" && apt-get "${apt_opts[@]}" source --download-only "${wanted[@]}")
  } >"$root/logs/apt.log" 2>&1 || { tail -n 20 "$root/logs/apt.log" >&2; die "fetching sources failed; see $root/logs/apt.log"; }
}

build_one() {
  local name=$1 work log start dest
  work=$(mktemp -d "$root/tmp/$name.XXXXXX")
  log="$root/logs/${key[$name]}.log"
  dest="$work/install"
  start=$SECONDS
  say "building $name ${version[$name]}"
  (
    set -e
    dpkg-source -x "$downloads/${source_pkg[$name]}_${version[$name]#*:}.dsc" "$work/src"
    mkdir "$work/build"
    "build_$name" "$work/src" "$work/build" "$dest"
  ) >"$log" 2>&1 || { tail -n 30 "$log" >&2; die "building $name failed; see $log"; }
  # Only a finished install becomes visible under its key.
  mv -T "$dest" "$(dep_dir "$name")"
  rm -rf "$work"
  # Each build runs in a subshell of its own, so its children's times are the build's.
  local cpu
  times >"$log.times"   # not in $(...): that would be a fresh subshell with no children
  cpu=$(tail -n1 "$log.times")
  say "built $name in $((SECONDS - start)) s (CPU user, system: ${cpu/ /, })"
}

# Libraries that need none of the others build side by side: SDL's configure is a
# long row of one-core checks, so the others fit beside it even on two cores.
build_missing() {
  local pids=() failed=0 name
  for name in "${missing[@]}"; do
    [ -z "${deps[$name]}" ] || continue
    build_one "$name" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || die "a library did not build"
  for name in "${missing[@]}"; do
    if [ -n "${deps[$name]}" ]; then build_one "$name" & wait $! || die "$name did not build"; fi
  done
}

if [ ${#missing[@]} -gt 0 ]; then
  # Check the compiler once; otherwise every one of SDL's configure checks repeats it.
  emcc --check >"$root/logs/emcc-check.log" 2>&1 || die "emcc --check failed; see $root/logs/emcc-check.log"
  export EMCC_SKIP_SANITY_CHECK=1
  downloads=$(mktemp -d "$root/tmp/sources.XXXXXX")
  fetch_sources
  build_missing
  rm -rf "$downloads"
fi

# --- Assemble the prefix: one folder per library, plus the header-only folders ---

assembly=$(mktemp -d "$root/tmp/prefix.XXXXXX")
for row in "${packages[@]}"; do
  read -r name _ <<<"$row"
  ln -s "$(dep_dir "$name")" "$assembly/$name"
done
mkdir "$assembly/headers"
for h in "${header_dirs[@]}"; do
  [ -d "/usr/include/$h" ] || die "/usr/include/$h is missing; run scripts/install-deps.sh"
  ln -s "/usr/include/$h" "$assembly/headers/$h"
done

# Physics and text must work, not only link: a small program runs them under
# node. Its WebGL 2 window needs a browser, so here it is linked only.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || die "$font is missing; run scripts/install-deps.sh"
cat >"$assembly/smoke.cpp" <<'EOF'
#include <SDL.h>
#include <SDL_ttf.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

static bool physics() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -10, 0));
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  box.calculateLocalInertia(1, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &box, inertia));
  world.addRigidBody(&body);
  for (int i = 0; i < 60; ++i) world.stepSimulation(1.0f / 60, 1, 1.0f / 60);
  float y = body.getCenterOfMassPosition().y();
  world.removeRigidBody(&body);
  return y > 4 && y < 6;  // about 5 m of free fall in one second
}

static bool text(const char* font) {
  if (TTF_Init() != 0) return false;
  TTF_Font* f = TTF_OpenFont(font, 24);
  SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, "Snack", SDL_Color{255, 255, 255, 255}) : nullptr;
  bool ok = s != nullptr && s->w > 0 && s->h > 0;
  SDL_FreeSurface(s);
  if (f) TTF_CloseFont(f);
  TTF_Quit();
  return ok;
}

static bool data() {
  return nlohmann::json::parse("{\"x\": 1.5}")["x"] == 1.5 && glm::dot(glm::vec3(1), glm::vec3(2)) == 6.0f;
}

static bool window() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL);
  return w != nullptr && SDL_GL_CreateContext(w) != nullptr;
}

int main(int argc, char** argv) {
  if (argc < 2) return window() ? 0 : 1;
  const struct {
    const char* name;
    bool ok;
  } checks[] = {{"physics", physics()}, {"text", text(argv[1])}, {"data", data()}};
  bool all = true;
  for (const auto& c : checks) {
    std::printf("smoke %s: %s\n", c.name, c.ok ? "ok" : "FAILED");
    all = all && c.ok;
  }
  return all ? 0 : 1;
}
EOF
say "checking the libraries with a WebGL 2 program"
{
  em++ -std=c++20 -O1 "$assembly/smoke.cpp" -o "$assembly/smoke.js" \
    -I"$assembly/sdl2/include/SDL2" -I"$assembly/sdl2_ttf/include/SDL2" \
    -I"$assembly/bullet/include/bullet" \
    -isystem "$assembly/headers" \
    -L"$assembly/sdl2/lib" -L"$assembly/sdl2_ttf/lib" -L"$assembly/freetype/lib" \
    -L"$assembly/bullet/lib" \
    -lSDL2_ttf -lfreetype -lSDL2 -lBulletDynamics -lBulletCollision -lLinearMath \
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=1 \
    --embed-file "$font@/font.ttf" &&
    node --no-experimental-fetch "$assembly/smoke.js" /font.ttf
} >"$root/logs/smoke.log" 2>&1 ||
  { tail -n 30 "$root/logs/smoke.log" >&2; die "the libraries failed their check; see $root/logs/smoke.log"; }
rm -f "$assembly"/smoke.*

chmod 755 "$assembly"
mv -T "$assembly" "$prefix"
ln -sfn "$prefix" "$root/current.tmp" && mv -T "$root/current.tmp" "$root/current"
say "ready: $prefix"
printf '%s\n' "$prefix"

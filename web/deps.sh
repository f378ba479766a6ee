#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, freetype, zlib, libpng, pugixml, nlohmann-json) from Debian's
# source packages with Debian's emscripten, once, into a cache folder outside
# the repository. Emscripten's own SDL ports would be downloaded, so they are
# never used: everything is installed into a private, writable copy of
# emscripten's cache, whose sysroot the compiler searches by itself.
#   web/deps.sh [CACHE]        (default ~/.cache/whiskerwell/web)
# Prints nothing but progress; leaves CACHE/env.sh to source.
#
# The cache is keyed on the archive's versions of the libraries and of
# emscripten and on this script: when one changes, it is built afresh.
# Libraries that do not need each other are built side by side. SDL2's
# configure runs some 300 checks, each a full emscripten compile and link;
# their answers for this target are kept in web/sdl2-checks.cmake, made for
# one SDL2 and one emscripten version and used only with those.
#   WW_SDL2_CHECKS=refresh web/deps.sh CACHE   runs every check and rewrites it
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"
cache="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/whiskerwell/web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
src="$cache/sources"
emcache="$cache/emcache"
sysroot="$emcache/sysroot"
jobs="${WW_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
checks="$here/sdl2-checks.cmake"
refresh="${WW_SDL2_CHECKS:-}"

# The key: the archive's version of each library (its -dev package, built
# from the source package fetched below), emscripten's, and the scripts.
key="$( { for p in zlib1g-dev libpng-dev libpugixml-dev nlohmann-json3-dev libfreetype-dev libsdl2-dev \
                 libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev emscripten; do
            echo "$p $(apt-cache policy "$p" 2>/dev/null | awk '/Candidate:/ {print $2}')"
          done
          cat "$0" "$repo/fuzz/fetch-sources.sh"; [ ! -f "$checks" ] || cat "$checks"; } | sha256sum | cut -c1-16)"
if [ "$(cat "$cache/key" 2>/dev/null)" != "$key" ] || [ "$refresh" = refresh ]; then
  [ -e "$cache/key" ] && echo "web deps: the libraries, emscripten or this script changed: building afresh"
  rm -rf "$cache/sources" "$cache/build" "$cache/stamps" "$emcache" "$cache/key"
fi

# A writable copy of emscripten's cache: Debian's is frozen, and the system
# libraries it lacks are built on first use.
if [ ! -d "$emcache/sysroot" ]; then
  rm -rf "$emcache.tmp"
  cp -a /usr/share/emscripten/cache "$emcache.tmp"
  chmod -R u+w "$emcache.tmp"
  mv "$emcache.tmp" "$emcache"
fi
{ cat /usr/share/emscripten/.emscripten; echo
  echo "CACHE = '$emcache'"
  echo "FROZEN_CACHE = False"; } > "$cache/emscripten.config"
cat > "$cache/env.sh" <<ENV
export EM_CONFIG='$cache/emscripten.config'
export EM_CACHE='$emcache'
export NODE_PATH=/usr/share/nodejs
export WW_WEB_SYSROOT='$sysroot'
ENV
# shellcheck disable=SC1091
. "$cache/env.sh"
mkdir -p "$cache/build" "$cache/stamps"

stamp() { [ -f "$cache/stamps/$1" ]; }
done_() { touch "$cache/stamps/$1"; }
log() { echo "$cache/build/$1.log"; }
fail() { echo "web deps: $1 failed; the end of $(log "$1"):" >&2; tail -40 "$(log "$1")" >&2; exit 1; }

# The sources first, one after the other (apt takes one at a time).
declare -A dir
for p in zlib libpng1.6 pugixml nlohmann-json3 freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf; do
  dir[$p]="$("$repo/fuzz/fetch-sources.sh" "$p" "$src" 2>>"$(log sources)")" || fail sources
done
echo "web deps: sources unpacked ($SECONDS s)"
# The version of an unpacked source package, from its .dsc.
version() { awk '/^Version:/ {print $2; exit}' "$(ls "$src/$1"_*.dsc | head -n1)"; }

# CMake finds out about emscripten itself (some compiles and links) once;
# each library's build starts from those answers.
probe="$cache/build/compiler-probe"
if [ ! -d "$probe/CMakeFiles" ]; then
  mkdir -p "$probe/src"
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(probe C CXX)\n' > "$probe/src/CMakeLists.txt"
  emcmake cmake -S "$probe/src" -B "$probe/out" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$(log compiler-probe)" 2>&1 ||
    fail compiler-probe
  mv "$probe/out/CMakeFiles" "$probe/CMakeFiles"
fi

cm() {  # cm NAME SRC_DIR [cmake options...]
  local name="$1" d="$2" b="$cache/build/$1"; shift 2
  rm -rf "$b"
  mkdir -p "$b/CMakeFiles"
  cp -a "$probe/CMakeFiles/$(cmake --version | awk 'NR==1 {print $3}')" "$b/CMakeFiles/"
  { emcmake cmake -S "$d" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$b" -j"$jobs" && cmake --install "$b"; } > "$(log "$name")" 2>&1 || fail "$name"
}

# Each library in the background, after the ones it needs.
declare -A pid
start() {  # start NAME FUNCTION [NEEDS...]
  local name="$1" fn="$2"; shift 2
  if stamp "$name"; then return; fi
  ( for n in "$@"; do while [ ! -f "$cache/stamps/$n" ]; do
      [ -f "$cache/stamps/$n.failed" ] && exit 1; sleep 0.5; done; done
    t0=$SECONDS
    if ( "$fn" ); then done_ "$name"; echo "web deps: $name ($((SECONDS - t0)) s)"
    else touch "$cache/stamps/$name.failed"; exit 1; fi ) &
  pid[$name]=$!
}
rm -f "$cache"/stamps/*.failed

zlib=(-DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include")
sdl=(-DSDL2_DIR="$sysroot/lib/cmake/SDL2")

build_zlib() {
  # Its configure script, not its CMake build (which misses a file Debian drops).
  (cd "${dir[zlib]}" && { make distclean || true; } &&
   emconfigure ./configure --static --prefix="$sysroot" && emmake make -j"$jobs" libz.a && make install) \
    > "$(log zlib)" 2>&1 || fail zlib
}
build_libpng() {
  cm libpng "${dir[libpng1.6]}" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_EXECUTABLES=OFF -Dld-version-script=OFF
}
build_pugixml() { cm pugixml "${dir[pugixml]}" -DPUGIXML_BUILD_TESTS=OFF; }
build_json() { cm json "${dir[nlohmann-json3]}" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_freetype() {
  # Against the zlib above, or the link sees inflate twice.
  cm freetype "${dir[freetype]}" "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2() {
  local for_this="libsdl2 $(version libsdl2) emscripten $(dpkg-query -W -f='${Version}' emscripten)" seed=()
  if [ "$refresh" != refresh ]; then
    if [ -f "$checks" ] && [ "$(sed -n 's/^# for: //p' "$checks")" = "$for_this" ]; then
      seed=(-C "$checks")
    else
      echo "web deps: $checks is not for $for_this: SDL2 runs all its checks" \
           "(WW_SDL2_CHECKS=refresh web/deps.sh /tmp/some-cache rewrites it)"
    fi
  fi
  # The subsystems the game never starts are left out.
  cm sdl2 "${dir[libsdl2]}" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF
  if [ "$refresh" = refresh ]; then
    { echo "# SDL2's configure checks, answered for emscripten: web/deps.sh passes them to cmake -C"
      echo "# so that SDL2's configure need not compile and link each again. Written by"
      echo "# WW_SDL2_CHECKS=refresh web/deps.sh, which runs them all; used only for the versions below."
      echo "# for: $for_this"
      grep -E '^(HAVE_[A-Za-z0-9_]+|STDC_HEADERS|LIBC_IS_GLIBC):INTERNAL=' "$cache/build/sdl2/CMakeCache.txt" |
        sort | sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'; } > "$checks"
    echo "web deps: wrote $checks"
  fi
}
build_sdl2_image() {
  # stb decodes PNG and JPEG; nothing else is needed.
  cm sdl2_image "${dir[libsdl2-image]}" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
}
build_sdl2_mixer() {
  # The game's sounds are MP3: the built-in decoder, nothing else.
  cm sdl2_mixer "${dir[libsdl2-mixer]}" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVPACK=OFF
}
build_sdl2_ttf() {
  cm sdl2_ttf "${dir[libsdl2-ttf]}" "${sdl[@]}" "${zlib[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$sysroot/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$sysroot/include/freetype2"
}

t0=$SECONDS
start sdl2 build_sdl2
start zlib build_zlib
start pugixml build_pugixml
start json build_json
start libpng build_libpng zlib
start freetype build_freetype zlib
start sdl2_image build_sdl2_image sdl2
start sdl2_mixer build_sdl2_mixer sdl2
start sdl2_ttf build_sdl2_ttf sdl2 freetype
failed=0
for n in "${!pid[@]}"; do wait "${pid[$n]}" || failed=1; done
[ "$failed" -eq 0 ] || { echo "web deps: not all libraries could be built" >&2; exit 1; }
echo "$key" > "$cache/key"
echo "web deps: ready in $sysroot ($((SECONDS - t0)) s)"

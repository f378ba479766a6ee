#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, freetype, zlib, libpng, pugixml, nlohmann-json) from Debian's
# source packages with Debian's emscripten, once, into a cache folder outside
# the repository. Emscripten's own SDL ports would be downloaded, so they are
# never used: everything is installed into a private, writable copy of
# emscripten's cache, whose sysroot the compiler searches by itself.
#   web/deps.sh [CACHE]        (default ~/.cache/whiskerwell/web)
# Prints nothing but progress; leaves CACHE/env.sh to source.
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

fetch() { "$repo/fuzz/fetch-sources.sh" "$1" "$src"; }
stamp() { [ -f "$cache/stamps/$1" ]; }
done_() { mkdir -p "$cache/stamps"; touch "$cache/stamps/$1"; }
cm() {  # cm NAME SRC_DIR [cmake options...]
  local name="$1" dir="$2"; shift 2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" \
    > "$cache/build/$name.log" 2>&1 || { tail -40 "$cache/build/$name.log"; exit 1; }
  cmake --build "$cache/build/$name" -j"$jobs" >> "$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >> "$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log"; exit 1; }
}
mkdir -p "$cache/build"

if ! stamp zlib; then
  echo "web deps: zlib"
  d="$(fetch zlib)"
  # Its configure script, not its CMake build (which misses a file Debian drops).
  (cd "$d" && make distclean >/dev/null 2>&1 || true
   cd "$d" && emconfigure ./configure --static --prefix="$sysroot" && emmake make -j"$jobs" libz.a && make install) \
    > "$cache/build/zlib.log" 2>&1 || { tail -40 "$cache/build/zlib.log"; exit 1; }
  done_ zlib
fi
zlib=(-DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include")
if ! stamp libpng; then
  echo "web deps: libpng"
  cm libpng "$(fetch libpng1.6)" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_EXECUTABLES=OFF -Dld-version-script=OFF
  done_ libpng
fi
if ! stamp pugixml; then
  echo "web deps: pugixml"
  cm pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
  done_ pugixml
fi
if ! stamp json; then
  echo "web deps: nlohmann-json"
  cm json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
  done_ json
fi
if ! stamp freetype; then
  echo "web deps: freetype"
  # Against the zlib above, or the link sees inflate twice.
  cm freetype "$(fetch freetype)" "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_ freetype
fi
if ! stamp sdl2; then
  echo "web deps: SDL2"
  cm sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  done_ sdl2
fi
sdl=(-DSDL2_DIR="$sysroot/lib/cmake/SDL2")
if ! stamp sdl2_image; then
  echo "web deps: SDL2_image"
  # stb decodes PNG and JPEG; nothing else is needed.
  cm sdl2_image "$(fetch libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  done_ sdl2_image
fi
if ! stamp sdl2_mixer; then
  echo "web deps: SDL2_mixer"
  # The game's sounds are MP3: the built-in decoder, nothing else.
  cm sdl2_mixer "$(fetch libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVPACK=OFF
  done_ sdl2_mixer
fi
if ! stamp sdl2_ttf; then
  echo "web deps: SDL2_ttf"
  cm sdl2_ttf "$(fetch libsdl2-ttf)" "${sdl[@]}" "${zlib[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$sysroot/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$sysroot/include/freetype2"
  done_ sdl2_ttf
fi
echo "web deps: ready in $sysroot"

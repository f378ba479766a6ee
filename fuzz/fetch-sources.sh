#!/usr/bin/env bash
# Unpacks Debian's source package of a library into a cache folder, so that a
# fuzz build can compile it with the fuzzer's instrumentation (the installed
# library carries none, and coverage stops at its door).
#   fuzz/fetch-sources.sh PACKAGE [CACHE_DIR]   -> prints the unpacked folder
# Adds a deb-src entry for the archive the machine already uses, once.
set -euo pipefail
pkg="$1"
cache="${2:-${XDG_CACHE_HOME:-$HOME/.cache}/whiskerwell/sources}"
mkdir -p "$cache"
existing="$(find "$cache" -maxdepth 1 -type d -name "$pkg-*" | head -n1)"
if [ -n "$existing" ]; then
  echo "$existing"
  exit 0
fi
list=/etc/apt/sources.list.d/whiskerwell-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq >&2
fi
# The newest version first; a mirror may lack the newest security upload.
for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
  (cd "$cache" && apt-get source -qq "$pkg=$v" >&2) && break
done
dir="$(find "$cache" -maxdepth 1 -type d -name "$pkg-*" | head -n1)"
[ -n "$dir" ] || { echo "fetch-sources: no source of $pkg could be had" >&2; exit 1; }
echo "$dir"

#!/usr/bin/env bash
# Copies the three free fonts that stand in for the game's fonts into the
# resource folder. Needs: fonts-comfortaa, fonts-urw-base35, fonts-dejavu-core.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${RESOURCES:-$here/../../Resources}"
mkdir -p "$out"
while IFS=$'\t' read -r name source package; do
  case "$name" in ''|'#'*) continue ;; esac
  if [ ! -f "$source" ]; then
    echo "fonts: $source missing: apt-get install $package" >&2
    exit 1
  fi
  cp "$source" "$out/$name"
  chmod 644 "$out/$name"
done < "$here/fonts.tsv"

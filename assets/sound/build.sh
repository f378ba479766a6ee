#!/usr/bin/env bash
# Makes every .mp3 of the game into the resource folder.
# Needs: festival, festvox-us-slt-hts, sox, libsox-fmt-mp3, ffmpeg, lame, python3.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${RESOURCES:-$here/../../Resources}"
exec python3 "$here/make_sounds.py" "$out" "$@"

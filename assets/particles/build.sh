#!/usr/bin/env bash
# Writes the particle descriptions (.plist) and their textures into the
# resource folder. Needs: python3, librsvg2-bin (rsvg-convert).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${RESOURCES:-$here/../../Resources}"
exec python3 "$here/make_particles.py" "$out" "$@"

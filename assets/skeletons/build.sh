#!/bin/sh
# Regenerates the skeletons (NAME.json, NAME.atlas, NAME_atlas.png) into the
# resource folder and checks them. Needs python3 and rsvg-convert (librsvg2-bin).
#   assets/skeletons/build.sh [OUT_DIR]    default: $RESOURCES, else Resources/
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-${RESOURCES:-$root/Resources}}
work=$(mktemp -d "${TMPDIR:-/tmp}/ww-skeletons.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$here/gen.py" "$out" "$work"
python3 "$here/check.py" "$out"

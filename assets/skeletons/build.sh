#!/bin/sh
# Regenerate the skeletons (json, atlas, page images) into Resources/ and check them.
# Needs python3 and rsvg-convert (librsvg2-bin).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/Resources}
work=${2:-$root/build-assets/skeletons}
python3 "$here/gen.py" "$out" "$work"
python3 "$here/check.py" "$out"

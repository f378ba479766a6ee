#!/usr/bin/env bash
# The kitchen pictures (assets/art/feeding).
# Usage: assets/art-feeding/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" feeding gen_feeding.py "$@"

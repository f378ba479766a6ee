#!/usr/bin/env bash
# The dress-up pictures (assets/art/dressup).
# Usage: assets/art-dressup/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" dressup gen_dressup.py "$@"

#!/usr/bin/env bash
# The bath pictures (assets/art/bath).
# Usage: assets/art-bath/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" bath gen_bath.py "$@"

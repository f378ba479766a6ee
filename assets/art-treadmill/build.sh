#!/usr/bin/env bash
# The treadmill pictures (assets/art/treadmill).
# Usage: assets/art-treadmill/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" treadmill gen_treadmill.py "$@"

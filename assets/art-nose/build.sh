#!/usr/bin/env bash
# The nose-care pictures (assets/art/nose).
# Usage: assets/art-nose/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" nose gen_nose.py "$@"

#!/usr/bin/env bash
# The parents' corner pictures (assets/art/parents): the gate, the corner and
# the play-time reminder's sleeping kitten.
# Usage: assets/art-parents/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" parents gen_parents.py "$@"

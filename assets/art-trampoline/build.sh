#!/usr/bin/env bash
# The trampoline pictures (assets/art/trampoline).
# Usage: assets/art-trampoline/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" trampoline gen_trampoline.py "$@"

#!/usr/bin/env bash
# The health-check pictures (assets/art/health).
# Usage: assets/art-health/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" health gen_health.py "$@"

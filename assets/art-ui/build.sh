#!/usr/bin/env bash
# The toolkit and menu pictures (assets/art/ui).
# Usage: assets/art-ui/build.sh [picture names...]   (default: all of them)
exec "$(dirname "$0")/../art/render_pictures.sh" ui gen_ui.py "$@"

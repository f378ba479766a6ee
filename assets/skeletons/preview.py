"""Render still poses of the skeletons to PNG for a look (not part of the game's files)."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skel import preview_svg  # noqa: E402


def render(path, items, marks=()):
    svg = path.replace(".png", ".svg")
    with open(svg, "w") as f:
        f.write(preview_svg(items, marks=marks))
    subprocess.run(["rsvg-convert", "-o", path, svg], check=True)

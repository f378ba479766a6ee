"""One set of game pictures: each drawing function is registered with its file
name, natural size in pixels and the reason for that size (how the game
places, scales and hit-tests the picture); `main` writes one SVG per picture
and the manifest (file, width, height, why) that render_pictures.sh renders."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wwstyle import Svg  # noqa: E402

IMAGES = []


def image(name, w, h, why, k=1.0, canvas=None):
    """`canvas` (w, h): draw on a canvas of another shape; the picture is
    rendered at (w, h), stretched to it on each axis."""
    def deco(fn):
        IMAGES.append((name, w, h, why, k, fn, canvas or (w, h)))
        return fn
    return deco


def build(name, w, h, k, fn):
    s = Svg(w, h, k)
    fn(s)
    return s


def main(default_out):
    out = sys.argv[1] if len(sys.argv) > 1 else default_out
    only = set(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    rows = []
    for name, w, h, why, k, fn, (cw, ch) in IMAGES:
        rows.append("%s\t%d\t%d\t%s" % (name, w, h, why))
        if only and name not in only:
            continue
        build(name, cw, ch, k, fn).save(os.path.join(out, name[:-4] + ".svg"))
    with open(os.path.join(out, "manifest.tsv"), "w") as f:
        f.write("# file\twidth\theight\twhy this size\n" + "\n".join(rows) + "\n")
    print("%d pictures" % len(IMAGES))

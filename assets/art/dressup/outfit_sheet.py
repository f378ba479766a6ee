#!/usr/bin/env python3
"""Contact sheet of the kitten wearing every outfit item in the poses the
dress-up plays (its reactions, the idle list, the resting loops), posed by
the skeleton generator's own rig: one row per item number n, the kitten
wearing dress n, collar n, hat n and goggles n together.

  python3 assets/art/dressup/outfit_sheet.py OUT.png [N ...]   (default rows 1..9)
  ZOOM=0.6 python3 ...   (default 0.3)
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "skeletons"))

import cat_rig  # noqa: E402
from skel import preview_svg  # noqa: E402

HIDE_KEYS = ("Hat", "Gogolas", "Dress", "Collars", "Leaf_", "Durt_")
# (animation, fractions of its length): the reactions at their liveliest,
# then the idle list and the resting loops.
POSES = [("Idle_EB", (0.5,)), ("Dress_Happy", (0.2, 0.45, 0.7)), ("Dress_Collar", (0.4,)),
         ("Dress_Hat", (0.4,)), ("Dress_Gogolas", (0.3, 0.6)), ("Laugh", (0.4,)),
         ("Happy", (0.35,)), ("Happy2", (0.4,)), ("Random2", (0.5,)), ("Left", (0.5,)),
         ("Right", (0.5,)), ("Up", (0.5,)), ("Down", (0.5,)), ("Idle", (0.5,))]


def main(argv):
    out = argv[0]
    rows = [int(a) for a in argv[1:]] or list(range(1, 10))
    sk = cat_rig.build("Cat")
    anims = {a.name: a for a in sk.anims}
    poses = [(anims[name], anims[name].duration * f) for name, fr in POSES for f in fr]
    items = []
    for r, n in enumerate(rows):
        show = {"Dress/%d_Dress_1" % n, "Dress/%d_Dress_2" % n, "Dress/%d_Dress_3" % n,
                "Collars/Collars_%d" % n, "Hat/Hat _%d" % n, "Gogolas/Gogolas_0%d" % n}
        hidden = [s["name"] for s in sk.slots if any(k in s["name"] for k in HIDE_KEYS) and s["name"] not in show]
        for c, (a, t) in enumerate(poses):
            items.append((sk, a, t, hidden, (c * 500, -r * 560), 1.0))
    svg = out[:-4] + ".svg"
    with open(svg, "w") as f:
        f.write(preview_svg(items))
    subprocess.run(["rsvg-convert", "-z", os.environ.get("ZOOM", "0.3"), "-o", out, svg], check=True)


if __name__ == "__main__":
    main(sys.argv[1:])

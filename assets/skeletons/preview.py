"""Still pictures of the skeletons, posed by the generator's own rig (a look, not the game).

  python3 preview.py OUT.png NAME [ANIMATION [FRAMES]] [--show SLOT ...]

NAME is Cat, Cat_F, Cat_UI, mainnnn or Germ_0..Germ_4. Without an animation the
setup pose is drawn; with one, FRAMES (default 6) poses evenly spread over it,
side by side. The kitten's outfit, leaf and dirt slots are hidden unless named
with --show (e.g. --show "Hat/Hat _3" Leaf_1).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skel import preview_svg  # noqa: E402

HIDE_KEYS = ("Hat", "Gogolas", "Dress", "Collars", "Leaf_", "Durt_")


def render(path, items, marks=()):
    svg = path[:-4] + ".svg" if path.endswith(".png") else path + ".svg"
    with open(svg, "w") as f:
        f.write(preview_svg(items, marks=marks))
    subprocess.run(["rsvg-convert", "-o", path, svg], check=True)


def build(name):
    import cat_rig
    import others_rig
    if name in ("Cat", "Cat_F", "Cat_UI"):
        return cat_rig.build(name)
    if name == "mainnnn":
        return others_rig.build_nurse()
    return others_rig.build_germ(int(name.split("_")[1]))


def main(argv):
    show = []
    if "--show" in argv:
        i = argv.index("--show")
        show, argv = argv[i + 1:], argv[:i]
    out, name = argv[0], argv[1]
    sk = build(name)
    hidden = [s["name"] for s in sk.slots if any(k in s["name"] for k in HIDE_KEYS) and s["name"] not in show]
    if len(argv) < 3:
        render(out, [(sk, None, 0, hidden, 0, 1.0)])
        return
    anim = next(a for a in sk.anims if a.name == argv[2])
    frames = int(argv[3]) if len(argv) > 3 else 6
    x0, y0, x1, y1 = sk.bounds(hidden)
    step = (x1 - x0) * 1.05
    items = [(sk, anim, anim.duration * i / max(1, frames - 1), hidden, i * step, 1.0) for i in range(frames)]
    render(out, items)


if __name__ == "__main__":
    main(sys.argv[1:])

"""Build every skeleton of the game: NAME.json, NAME.atlas and NAME_atlas.png in Resources/.

Usage: python3 gen.py [OUT_DIR] [WORK_DIR]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cat_rig  # noqa: E402
import others_rig  # noqa: E402
from skel import write_outputs  # noqa: E402

# the map kittens are drawn at 3/8 of the big kitten, with chunkier outlines
CAT_UI_SCALE = 0.375


def skeletons():
    """(skeleton, output scale) for every skeleton the game loads."""
    yield cat_rig.build("Cat"), 1.0
    yield cat_rig.build("Cat_F"), 1.0
    yield cat_rig.build("Cat_UI"), CAT_UI_SCALE
    yield others_rig.build_nurse(), 1.0
    for n in range(5):
        yield others_rig.build_germ(n), 1.0


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "Resources")
    work = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "build-assets", "skeletons")
    os.makedirs(out, exist_ok=True)
    for sk, scale in skeletons():
        page, size = write_outputs(sk, out, os.path.join(work, sk.name), sk.sw, scale)
        print(f"{sk.name}: {len(sk.bones)} bones, {len(sk.slots)} slots, {len(sk.anims)} animations, "
              f"page {page} {size[0]}x{size[1]}")


if __name__ == "__main__":
    main()

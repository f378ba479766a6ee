#!/usr/bin/env python3
"""Writes one SVG per bath picture into svg/ and a manifest (file, width,
height, why) that assets/art-bath/build.sh renders from."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import registry  # noqa: E402
import bath_scene, bath_tools, bath_popups  # noqa: E402,F401


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "svg")
    only = set(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    rows = []
    for name, w, h, why, k, fn in registry.IMAGES:
        rows.append("%s\t%d\t%d\t%s" % (name, w, h, why))
        if only and name not in only:
            continue
        s = registry.build(name, w, h, k, fn)
        s.save(os.path.join(out, name[:-4] + ".svg"))
    with open(os.path.join(out, "manifest.tsv"), "w") as f:
        f.write("# file\twidth\theight\twhy this size\n" + "\n".join(rows) + "\n")
    print("%d pictures" % len(registry.IMAGES))


if __name__ == "__main__":
    main()

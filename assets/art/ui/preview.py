#!/usr/bin/env python3
"""Lays the rendered menu pictures out the way the game places them (home
screen and activity map, both squashed to 0.8 in y about the window centre)
and writes preview PNGs, so the pictures can be checked together.

Usage: preview.py RESOURCES_DIR OUT_DIR
Writes contact.png (every picture with its name), home.png, map.png,
map_hits.png (hit copies and tap rectangles shown) and checklist1..4.png.
"""

import base64
import os
import struct
import subprocess
import sys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


_URIS = {}


def data_uri(path):
    if path not in _URIS:
        with open(path, "rb") as f:
            _URIS[path] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    return _URIS[path]


class Screen:
    """Sprites in a layer squashed to 0.8 in y (y up, design units)."""

    def __init__(self, res, squash=0.8):
        self.res = res
        self.items = []
        self.squash = squash

    def sprite(self, name, x, y, z=0, ax=0.5, ay=0.5, sx=1.0, sy=1.0, rot=0.0, parent=None, opacity=1.0):
        path = os.path.join(self.res, name)
        w, h = png_size(path)
        if parent is not None:
            px, py, pw, ph = parent
            x, y = px - pw / 2.0 + x, py - ph / 2.0 + y
        self.items.append((z, len(self.items), path, w, h, x, y, ax, ay, sx, sy, rot, opacity))
        return (x, y, w, h)

    def box(self, x, y, w, h, color, label=""):
        self.items.append((999, len(self.items), None, w, h, x, y, color, label, 0, 0, 0, 0))

    def svg(self):
        k = self.squash
        ty = 1024 - 512 * (1 - k)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="768" height="1024"><rect width="768" height="1024" fill="#222"/>',
               '<g transform="matrix(1 0 0 %s 0 %s)">' % (-k, ty)]
        for it in sorted(self.items, key=lambda t: (t[0], t[1])):
            z, _, path, w, h, x, y = it[:7]
            if path is None:
                color, label = it[7], it[8]
                out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" fill-opacity="0.25" '
                           'stroke="%s" stroke-width="3"/>' % (x, y, w, h, color, color))
                continue
            ax, ay, sx, sy, rot, op = it[7:]
            out.append('<image xlink:href="%s" width="%d" height="%d" opacity="%s" '
                       'transform="translate(%s %s) rotate(%s) translate(0 %s) scale(%s %s) translate(%s 0)"/>'
                       % (data_uri(path), w, h, op, x, y, -rot, sy * (1 - ay) * h, sx, -sy, -ax * w))
        out.append("</g></svg>")
        return "\n".join(out)

    def save(self, out_png):
        svg = out_png[:-4] + ".svg"
        with open(svg, "w") as f:
            f.write(self.svg())
        subprocess.check_call(["rsvg-convert", "-o", out_png, svg])


def skeleton_box(s, res, name, x, y, sx, sy, color):
    """Marks where a skeleton figure stands (its set-up bounds), or a guess without the file."""
    import json
    try:
        with open(os.path.join(res, name)) as f:
            b = json.load(f)["skeleton"]
        bx, by, bw, bh = b["x"], b["y"], b["width"], b["height"]
    except (OSError, KeyError, ValueError):
        bx, by, bw, bh = -100, 0, 200, 250
    x0, x1 = sorted((x + sx * bx, x + sx * (bx + bw)))
    s.box(x0, y + sy * by, x1 - x0, sy * bh, color)


def home(res):
    s = Screen(res)
    T = 130
    s.sprite("MS_sky-bg.png", 384, 512, z=-2, sy=1.35)
    s.sprite("MS_cloud.png", 250, 820, z=-1)
    s.sprite("MS_cloud.png", 690, 1040, z=-1)
    s.sprite("MS_hospital.png", 542, 521, z=2)
    s.sprite("MS_Dustbeen.png", 719, 222, z=2)
    s.sprite("MS_playy.png", 595, 614, z=2)
    s.sprite("MS_play.png", 600, 594, z=2, ay=1.0)
    s.sprite("MS_bottal.png", 378, 139, z=2)
    s.sprite("MS_share.png", 54, 759 + T, z=5)
    s.sprite("MS_sound-on.png", 54, 969 + T, z=5)
    s.sprite("MS_Vocal-on.png", 54, 864 + T, z=5)
    board = s.sprite("MS_TitleBack.png", 396, 841.46 + T, z=2)
    pos = [(57, 264), (107, 265), (157, 249), (256, 259), (300, 273), (349, 251), (396, 244),
           (100, 205), (207, 223), (295, 221), (387, 175), (474, 215), (235, 80)]
    for n, (x, y) in enumerate(pos, 1):
        s.sprite("MS_TitlePart%d.png" % n, x, y, z=2, ay=0.9, parent=board)
    s.sprite("Level_Char_shadow.png", 559, 37 - T, z=0, sx=4, sy=4)
    skeleton_box(s, res, "mainnnn.json", 350, -130 - T, 0.93, 0.93, "#ff00ff")
    skeleton_box(s, res, "Cat.json", 555, 2 - T, -0.7, 0.7, "#ffff00")
    return s


TREES = [((248, 95), 0), ((409, 10), 0), ((571, 5), 2), ((617, 168), 0), ((756, 250), 0), ((363, 320), 0),
         ((655, 362), 1), ((745, 418), 2), ((229, 428), 0), ((376, 447), 0), ((89, 483), 2), ((58, 621), 2),
         ((2, 523), 0), ((758, 744), 0), ((550, 853), 0), ((393, 895), 0), ((188, 836), 0), ((731, -74), 0),
         ((14, -19), 0), ((4, 263), 0), ((713, 865), 0), ((728, 576), 0)]
KITTENS = [(346, 814), (586, 623), (202, 572), (489, 460), (228, 250), (403, 115)]
VIGNETTES = [  # name pattern, [(number, x, y, z)], signboard, hit copy, rect
    ("Dressup_View_%d.png", [(1, 652, 77, 8), (2, 652, 77, 8), (3, 501, 260, 7)], 1, 2, (399, 127, 284, 262), 1),
    ("Jumping_View_%d.png", [(0, 234, 252, 1), (1, 91, 184, 1), (2, 91, 184, 1), (3, 231, 259, 1), (4, 157, 352, 0)],
     1, 2, (51, 268, 230, 180), 0),
    ("Cardio_View_%d.png", [(0, 489, 492, 2), (1, 490, 472, 0), (2, 386, 430, 0), (3, 386, 430, 0), (4, 605, 530, 0)],
     2, 3, (437, 438, 304, 195), 0),
    ("Bath_View_%d.png", [(0, 370, 563, 0), (1, 370, 563, 0), (3, 195, 596, 0), (4, 195, 598, 2), (5, 279, 604, 0),
                          (6, 167, 535, 0), (7, 117, 610, 0)], 0, 1, (106, 568, 219, 75), 0),
    ("Food_View_%d.png", [(0, 485, 692, 1), (1, 484, 694, 1), (3, 531, 652, 1), (4, 680, 667, 1), (5, 605, 773, 1)],
     0, 1, (530, 680, 207, 172), 0),
    ("Nose_view_%d.png", [(0, 172, 682, 1), (1, 172, 682, 1), (2, 155, 794, 0)], 0, 1, (67, 729, 178, 150), 0),
    ("Height_Weight_View_%d.png", [(0, 310, 861, 0), (1, 310, 861, 0), (2, 357, 852, 0), (3, 431, 885, 0)],
     0, 1, (368, 825, 144, 160), 0),
]


def level_map(res, show_hits=False):
    s = Screen(res)
    s.sprite("Map_bg.png", 384, 512, z=0)
    s.sprite("levelback.png", 70, 1080, z=50)
    for x, y in KITTENS:
        s.sprite("Level_Char_shadow.png", x, y + 10, z=0)
    for (x, y), z in TREES:
        s.sprite("Level_tree.png", x, y, z=z, ay=0.25)
    s.sprite("Level_tree2.png", 18, 444)
    s.sprite("Level_tree2.png", 741, 167)
    s.sprite("Level_Dog_House.png", 171, 67)
    s.sprite("Level_Fountain.png", 60, 144)
    # each vignette is its own layer: its sprites are ordered among themselves, above z-0 map sprites
    layer_order = 0
    for pat, sprites, sign, hit, rect, lz in VIGNETTES:
        layer_order += 1
        for n, x, y, z in sprites:
            if n == hit:
                if show_hits:
                    s.sprite(pat % n, x, y, z=lz + 0.01 * layer_order + 0.0001 * z + 0.00005, ax=0.6, ay=0,
                             opacity=0.35)
                continue
            anchor = (0.6, 0) if n == sign else (0.5, 0.5)
            s.sprite(pat % n, x, y, z=lz + 0.01 * layer_order + 0.0001 * z, ax=anchor[0], ay=anchor[1])
        if show_hits:
            s.box(*rect, color="#ff0000")
    for i, (x, y) in enumerate(KITTENS):
        if i == 3:
            skeleton_box(s, res, "Cat_F.json", x, y, -0.15, 0.15, "#ffff00")
        else:
            skeleton_box(s, res, "Cat_UI.json", x, y, -0.4, 0.4, "#ffff00")
    s.sprite("Level_Cloud.png", 560, 700, z=30)
    return s


def checklist(res, level=1, items=7, done=(0, 2, 3)):
    """The open checklist popup over a dimmed screen, squashed like its activity layer."""
    s = Screen(res)
    s.sprite("MS_sky-bg.png", 384, 512, z=-2, sy=1.25)
    s.sprite("Complete_PopupBg.png", 384, 512, z=10)
    panel = s.sprite("CL_panel.png", 384, 512, z=10)
    slots = [(225.2, 668.71), (476.78, 668.71), (225.2, 527.94), (476.78, 527.94), (225.2, 386.17),
             (476.78, 386.17), (225.2, 245.71)]
    for i, (x, y) in enumerate(slots[:items]):
        s.sprite("CL_checkBox.png", x, y, z=11, parent=panel)
        s.sprite("P%d_checkListTool_%d.png" % (level, i + 1), x - 64, y, z=12, parent=panel)
        if i in done:
            s.sprite("CL_tick.png", x + 60, y - 10, z=12, parent=panel)
    s.sprite("CL_close.png", panel[2] - 60, panel[3] - 80, z=12, parent=panel)
    s.sprite("CL_Icon.png", 708, 180, z=12, opacity=0.5)
    return s


def contact_sheet(res, out_png):
    """Every menu picture with its name and size (ImageMagick montage)."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "svg", "manifest.tsv")) as f:
        names = [l.split("\t")[0] for l in f if l.strip() and not l.startswith("#")]
    subprocess.check_call(["montage", "-background", "#7aa37a", "-fill", "black", "-pointsize", "10",
                           "-label", "%f\n%wx%h"] + [os.path.join(res, n) for n in names] +
                          ["-geometry", "120x120>+4+4", "-tile", "10x", out_png])


def main():
    res, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    contact_sheet(res, os.path.join(out, "contact.png"))
    home(res).save(os.path.join(out, "home.png"))
    for lvl, n in ((1, 7), (2, 6), (3, 3), (4, 7)):
        checklist(res, lvl, n).save(os.path.join(out, "checklist%d.png" % lvl))
    if os.path.exists(os.path.join(res, "Map_bg.png")):
        level_map(res).save(os.path.join(out, "map.png"))
        level_map(res, show_hits=True).save(os.path.join(out, "map_hits.png"))


if __name__ == "__main__":
    main()

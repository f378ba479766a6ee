#!/usr/bin/env python3
"""Rough previews of the bath as the game lays it out (a look, not the game).

  python3 preview.py OUT_DIR [RESOURCES]

Writes 768 x 1024 window pictures into OUT_DIR:
  bath_scene.png   the room with the kitten (leaves and dirt shown), the side
                   panel on page 0, the plate slid in, every tuft, every foam
                   spot and each tool in the hand at a sample finger, with the
                   finger (blue +) and the game's probe box (red) marked
  bath_germs.png   the germs popup open with the five germs at their start
  bath_tools.png   every foam spot lathered at its smallest pulse, the dryer on both
                   sides (air marked magenta), soap, comb on the germs arrow, cutter
  bath_paw_right.png, bath_paw_left.png   the paw popups with their claws (claw 2 cut)
Positions are design points (y up) inside the layer squashed to 0.8 in y about
(384, 512); probe boxes use the probe picture's size at the game's scale.
"""

import base64
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "assets", "skeletons"))

TUFTS = [(276, 439), (288, 378), (392, 287), (394, 248), (410, 212),
         (512, 453), (506, 395), (551, 329), (563, 293), (569, 248)]
BUBBLES = [(453, 555), (374, 558), (297, 544), (491, 502), (496, 412), (438, 404), (382, 405),
           (370, 510), (310, 403), (253, 420), (246, 493), (287, 375), (341, 354), (409, 349),
           (476, 356), (512, 455), (514, 352), (551, 317), (564, 273), (571, 222), (636, 248),
           (493, 257), (503, 322), (441, 301), (373, 293), (319, 294), (331, 244), (337, 181),
           (396, 228), (455, 212), (428, 259), (403, 175), (519, 211), (312, 145), (372, 133),
           (410, 113), (456, 145), (517, 153), (578, 180), (631, 209), (374, 459)]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Scene:
    def __init__(self, res, squash=0.8):
        self.res, self.k = os.path.abspath(res), squash
        self.out = []
        self.cache = {}

    def sy(self, y):
        return 1024 - (512 + self.k * (y - 512))

    def sprite(self, name, x, y, sx=1.0, sy=1.0, ax=0.5, ay=0.5, rot=0, opacity=1.0):
        path = os.path.join(self.res, name)
        w, h = png_size(path)
        self.out.append(
            '<g transform="translate(%.1f %.1f) scale(1 %.3f) rotate(%.1f) scale(%.3f %.3f) '
            'translate(%.1f %.1f)" opacity="%s"><image href="%s" width="%d" height="%d"/></g>'
            % (x, self.sy(y), self.k, rot, sx, sy, -ax * w, -(1 - ay) * h, opacity, self.uri(path), w, h))
        return w, h

    def uri(self, path):
        # embedded, since the SVG renderer only reads files beside the SVG
        if path not in self.cache:
            with open(path, "rb") as f:
                self.cache[path] = "data:image/png;base64," + base64.b64encode(f.read()).decode()
        return self.cache[path]

    def box(self, x, y, w, h, col="#ff0000"):
        """An axis-aligned design box centred on (x, y)."""
        self.out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" stroke="%s" '
                        'stroke-width="2.5"/>' % (x - w / 2, self.sy(y + h / 2), w, h * self.k, col))

    def cross(self, x, y, col="#1060ff"):
        Y = self.sy(y)
        self.out.append('<path d="M %.1f %.1f h 24 M %.1f %.1f v 24" stroke="%s" stroke-width="3"/>'
                        % (x - 12, Y, x, Y - 12, col))

    def skeleton(self, sk, x, y, sx, sy, hidden=()):
        from skel import mat_mul
        place = mat_mul((1, 0, 0, -self.k, 0, 1024 - 512 * (1 - self.k)), (sx, 0, 0, sy, x, y))
        Scene.n = getattr(Scene, "n", 0) + 1
        for j, (part, m) in enumerate(sk.quads(None, 0, hidden, 1.0)):
            a, b, c, d, e, f = mat_mul(place, m)
            self.out.append('<g transform="matrix(%.5f %.5f %.5f %.5f %.3f %.3f)"><svg width="%s" height="%s" '
                            'overflow="hidden">%s</svg></g>'
                            % (a, c, b, d, e, f, part.w, part.h, part.svg_inner("k%d_%d" % (Scene.n, j), sk.sw)))

    def save(self, path, w=768, h=1024):
        svg = path[:-4] + ".svg"
        with open(svg, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                    '<rect width="100%%" height="100%%" fill="#202020"/>%s</svg>\n' % (w, h, w, h, "".join(self.out)))
        subprocess.run(["rsvg-convert", "-o", path, svg], check=True)
        os.remove(svg)


def kitten(sc, res):
    import cat_rig
    sk = cat_rig.build("Cat")
    hidden = [s["name"] for s in sk.slots if any(k in s["name"] for k in ("Hat", "Gogolas", "Dress", "Collars"))]
    sc.sprite("Level_Char_shadow.png", 482, 154, 5.5, 5.5)
    sc.skeleton(sk, 487, 70, -1.2, 1.2, hidden)


def scene(res, out):
    sc = Scene(res)
    sc.sprite("P1_BackGround.png", 384, 512)
    sc.sprite("P1_Duck_toy.png", 686, 520)
    for i, (x, y) in enumerate(TUFTS):
        if i < 5:
            sc.sprite("P1_Cat_hair.png", x, y, ax=1.0)
        else:   # mirrored about its root (anchor at the left middle, flipped texture)
            sc.sprite("P1_Cat_hair.png", x, y, sx=-1.0, ax=1.0)
    if os.path.exists(os.path.join(res, "Cat.json")):
        kitten(sc, res)
    for i, (x, y) in enumerate(BUBBLES):
        if i % 2 == 0:      # every other spot lathered, to see both the fur and the foam
            sc.sprite("Shower_Bubble3.png", x, y, 0.8, 0.8)
    sc.sprite("P1_plate.png", 640, 151)
    sc.sprite("P1_Leaf_2.png", 640 - 169 + 169, 151 - 56 + 57)
    sc.sprite("P1_Side_panel.png", 100, 481)
    for n, (x, y) in ((1, (79, 714)), (2, (79, 499)), (3, (79, 280))):
        sc.sprite("P1_PanelTool_%d.png" % n, x, y)
    sc.sprite("P1_Down_button.png", 77, 124)
    sc.sprite("P1_Up_Button.png", 77, 845, opacity=0.6)
    if os.path.exists(os.path.join(res, "Setting_Menu.png")):
        sc.sprite("Setting_Menu.png", 57, 1100)
    if os.path.exists(os.path.join(res, "CL_Icon.png")):
        sc.sprite("CL_Icon.png", 700, 700)
    leaf_w, leaf_h = png_size(os.path.join(res, "P1_Leaf_2.png"))
    # sample fingers and what the game does with them
    # tweezers over leaf 1's hint arrow (leaf marker 1 (320,572) + (0,50))
    fx, fy = 400, 652
    sc.sprite("P1_UseTool_1.png", fx, fy + 60)
    sc.cross(fx, fy)
    sc.box(fx - 80, fy - 30, leaf_w * 0.2, leaf_h * 0.2)
    sc.box(320, 622, 48, 64, "#00c000")          # arrow box at scale 0.5
    # scissors at tuft 8
    fx, fy = 560, 329 - 150
    sc.sprite("P1_UseTool_7.png", fx, fy + 60)
    sc.cross(fx, fy)
    sc.box(fx, fy + 150, leaf_w * 0.2, leaf_h * 0.2)
    # shower over the kitten's back
    fx, fy = 300, 260
    sc.sprite("P1_UseTool_4.png", fx, fy - 500)
    sc.cross(fx, fy)
    sc.box(fx - 50, fy + 200, *png_size(os.path.join(res, "DummyForShower.png")))
    sc.cross(fx - 30, fy + 130, "#ff00ff")
    sc.save(os.path.join(out, "bath_scene.png"))

    # second scene: dryer both sides, soap, comb, cutter
    sc = Scene(res)
    sc.sprite("P1_BackGround.png", 384, 512)
    for i, (x, y) in enumerate(TUFTS):
        sc.sprite("P1_Cat_hair.png", x, y, sx=1.0 if i < 5 else -1.0, ax=1.0)
    if os.path.exists(os.path.join(res, "Cat.json")):
        kitten(sc, res)
    for x, y in BUBBLES:     # all spots lathered, at the smallest pulse
        sc.sprite("Shower_Bubble3.png", x, y, 0.7, 0.7)
    for fx, fy, mirror in ((250, 420, False), (640, 300, True)):
        w, h = sc.sprite("P1_UseTool_5.png", fx, fy - 500, sx=-1.0 if mirror else 1.0)
        ex, ey = w / 8 - w / 2, h - 35 - h / 2
        sc.cross(fx + (-ex if mirror else ex), fy - 500 + ey, "#ff00ff")
        sc.cross(fx, fy)
    fx, fy = 460, 300
    sc.sprite("P1_UseTool_3.png", fx, fy + 60)
    sc.cross(fx, fy)
    sc.box(fx, fy, leaf_w * 0.1, leaf_h * 0.1)
    fx, fy = 391, 201 - 60 - 30
    w, h = sc.sprite("P1_UseTool_2.png", fx, fy + 60)
    sc.box(fx, fy + 60, w, h, "#ff8800")
    sc.box(391, 201, 48, 64, "#00c000")
    sc.cross(fx, fy)
    fx, fy = 600, 120 + 500 - 500
    sc.sprite("P1_UseTool_6.png", 352, 0 + 60)
    sc.cross(352, 0)
    sc.box(352, 120, leaf_w * 0.2, leaf_h * 0.2)
    sc.box(352, 120, 48, 64, "#00c000")
    sc.save(os.path.join(out, "bath_tools.png"))

    # germs popup
    sc = Scene(res)
    sc.sprite("P1_BackGround.png", 384, 512)
    sc.sprite("P1_Germs_popup.png", 387, 485)
    sc.sprite("P1_Germs_closeButton.png", 664, 821)
    if os.path.exists(os.path.join(res, "Germ_0.json")):
        import others_rig
        for i, (x, y) in enumerate(((214, 686), (376, 526), (221, 325), (576, 650), (516, 312))):
            sc.skeleton(others_rig.build_germ(i), x, y, 1, 1)
    sc.sprite("P1_Die_Img_2.png", 300, 420, rot=30)
    sc.save(os.path.join(out, "bath_germs.png"))

    # paw popups
    for side in ("right", "left"):
        sc = Scene(res)
        sc.sprite("P1_BackGround.png", 384, 512)
        if side == "right":
            sc.sprite("P1_Nail_popup.png", 415, 482)
            claws = [((425, 494), 1.0, 1.0), ((328, 517), 0.85, 0.85), ((246, 544), 0.7, 0.7)]
        else:
            sc.sprite("P1_Nail_popup.png", 415, 482, sx=-1.0)
            claws = [((404, 500), -1.0, 1.0), ((503, 514), -0.85, 0.85), ((583, 544), -0.7, 0.7)]
        for j, ((x, y), sx, sy) in enumerate(claws):
            sc.sprite("P1_NailClose_1.png" if j != 1 else "P1_NailClose_2.png", x, y, sx, sy)
        fx, fy = claws[0][0][0], claws[0][0][1] - 120
        sc.sprite("P1_UseTool_6.png", fx, fy + 60, opacity=0.85)
        sc.cross(fx, fy)
        sc.box(fx, fy + 120, leaf_w * 0.2, leaf_h * 0.2)
        sc.save(os.path.join(out, "bath_paw_%s.png" % side))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    res = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "Resources")
    os.makedirs(out, exist_ok=True)
    scene(res, out)

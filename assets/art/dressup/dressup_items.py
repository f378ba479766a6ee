"""The dress-up panel items (ph7_PanelItem_c_i: 4 categories x 9) and the four
category tabs (ph7_btnThumbNail_n).

Each item is drawn from the very picture the kitten's skeleton wears
(assets/skeletons/parts_outfits.py), mirrored as the dress-up shows the kitten
(x-scale -1), so the thumbnail, the copy that flies onto the kitten and the
piece that appears on her are one and the same outfit."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "skeletons"))

import parts_outfits as po  # noqa: E402
from picture_set import image  # noqa: E402
from wwstyle import PAL, OUTLINE, light  # noqa: E402

ITEM = 124
ITEM_WHY = ("%s item %d: panel thumbnail at (84, %d) in the side panel (page %d); its box is the tap area, "
            "so it fills a finger-sized %d px square that sits in the top of its %d px item frame; a copy "
            "flies to the %s drop point scaling to 1.2, i.e. about the size the piece has on the kitten")
ITEM_Y = (749, 516, 283)
CATS = ("dress", "collar", "hat", "goggles")


def _place(s, pieces, box, sw_px=3.2, mirror=True):
    """Draws skeleton pictures [(part, cx, cy, rot_deg)] (centres in y-down
    units, rotation counter-clockwise as in the skeleton) fitted into box
    (x, y, w, h) of the picture, mirrored like the kitten in the dress-up."""
    xs, ys = [], []
    for part, cx, cy, rot in pieces:
        a = math.radians(rot)
        for px, py in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            dx, dy = px * part.w / 2, py * part.h / 2
            xs.append(cx + dx * math.cos(a) + dy * math.sin(a))
            ys.append(cy - dx * math.sin(a) + dy * math.cos(a))
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    bx, by, bw, bh = box
    k = min(bw / (x1 - x0), bh / (y1 - y0))
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    sx = -k if mirror else k
    s.add('<g transform="translate(%.2f %.2f) scale(%.4f %.4f) translate(%.2f %.2f)">'
          % (bx + bw / 2, by + bh / 2, sx, k, -mx, -my))
    for j, (part, cx, cy, rot) in enumerate(pieces):
        inner = part.svg_inner("%s_%d" % (part.name, j), sw_px / k)
        s.add('<g transform="translate(%.2f %.2f) rotate(%.2f) translate(%.2f %.2f)">'
              '<svg width="%.2f" height="%.2f" overflow="visible">%s</svg></g>'
              % (cx, cy, -rot, -part.w / 2, -part.h / 2, part.w, part.h, inner))
    s.add("</g>")


def _dress_pieces(n):
    """The pieces of dress n where the skeleton puts them on the body
    (skirt, top, then the bow of dresses 3, 4, 6, 7 and 9), y down."""
    parts = {(kind, num): part for part, kind, num in po.dress_parts()}

    def centre(box):   # the body picture is 290 x 200 centred at (10, 188), y up
        return 10 + (box[0] + box[2]) / 2 - 145, -(188 + 100 - (box[1] + box[3]) / 2)
    out = [(parts[(2, n)], *centre(po.SKIRT_BOX), 0), (parts[(1, n)], *centre(po.TOP_BOX), 0)]
    if (3, n) in parts:
        out.append((parts[(3, n)], -96, -226, 12))
    return out


def _soft_spot(s):
    """A pale round spot behind the piece so it reads on the item frame."""
    s.circle(ITEM / 2, ITEM / 2, ITEM / 2 - 4, "#ffffff", grad=False, stroke=None, opacity=0.55)


def _hanger(s):
    """A little hanger above a dress, so the thumbnail reads as clothing."""
    cx = ITEM / 2
    s.stroke_path("M %.1f 20 q 0 -10 8 -10 q 8 0 8 8" % (cx - 8), w=3.5)
    s.poly([(cx - 40, 40), (cx - 2, 20), (cx + 40, 40)], None, stroke=OUTLINE, sw=4)


def _register_items():
    hats = po.hats()
    goggles = po.goggles()
    collars = po.collars()
    drops = ("(489, 419)", "(406, 457)", "(394, 700)", "(409, 593)")
    for c in range(4):
        for i in range(9):
            name = "ph7_PanelItem_%d_%d.png" % (c + 1, i + 1)
            why = ITEM_WHY % (CATS[c], i + 1, ITEM_Y[i % 3], i // 3, ITEM, 204, CATS[c] + " " + drops[c])

            def draw(s, c=c, i=i):
                _soft_spot(s)
                if c == 0:
                    _hanger(s)
                    _place(s, _dress_pieces(i + 1), (6, 30, ITEM - 12, ITEM - 40))
                elif c == 1:
                    _place(s, [(collars[i], 0, 0, 0)], (8, 24, ITEM - 16, ITEM - 48))
                elif c == 2:
                    part, _base = hats[i]
                    _place(s, [(part, 0, 0, 0)], (10, 10, ITEM - 20, ITEM - 20))
                else:
                    _place(s, [(goggles[i], 0, 0, 0)], (4, 28, ITEM - 8, ITEM - 56))
            image(name, ITEM, ITEM, why)(draw)


_register_items()


# ---- category tabs -----------------------------------------------------------------
TAB_W, TAB_H = 116, 104


def _tab(s, icon):
    # a white card: the selected tab is tinted (64, 147, 255) and the rest go
    # back to white, so the card stays light and only the icon carries colour
    s.rect(4, 4, TAB_W - 8, TAB_H - 8, 30, "#ffffff", grad=False)
    s.rect(4, 4, TAB_W - 8, TAB_H - 8, 30, s.lingrad([(0, "#ffffff"), (1, "#eef1f5")]), grad=False)
    s.rect(12, 12, TAB_W - 24, TAB_H - 24, 22, None, stroke=light(PAL["grey"], 0.3), sw=2.5)
    icon(s)
    s.highlight(30, 20, 16, 6, rot=-15, op=0.8)


def _tab_icon(pieces, box, mirror=True):
    return lambda s: _place(s, pieces, box, sw_px=2.6, mirror=mirror)


for n, (cat, pieces, box) in enumerate((
        ("dresses", lambda: _dress_pieces(1), (16, 16, 84, 72)),
        ("collars", lambda: [(po.collars()[0], 0, 0, 0)], (14, 26, 88, 52)),
        ("hats", lambda: [(po.hats()[0][0], 0, 0, 0)], (18, 14, 80, 76)),
        ("goggles", lambda: [(po.goggles()[0], 0, 0, 0)], (12, 30, 92, 44))), start=1):
    image("ph7_btnThumbNail_%d.png" % n, TAB_W, TAB_H,
          "category tab %d (%s) at (%d, -36) in the squashed layer (screen y ~74); its box is the tap "
          "area, 116 wide to leave gaps at the 127-unit spacing; a white card so the selected tint "
          "(64, 147, 255) turns it blue and white brings it back" % (n, cat, (260, 387, 515, 644)[n - 1]))(
        (lambda p, b: (lambda s: _tab(s, _tab_icon(p(), b))))(pieces, box))

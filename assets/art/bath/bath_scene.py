"""Bath room pictures: the background with the tub, the duck, stray tufts,
foam, leaves, the leaf plate, the side panel and its page buttons.

The bath layer is squashed to 0.8 in y, so the background is 768 x 1280 and a
background pixel row py shows the design height y = 1152 - py (design y is up).
The kitten stands at (487, 70) at 1.2 mirrored: paws at design y ~142
(py ~1010), body x ~246..636, head top ~584 (py ~568), tail tip x ~744."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

W_BG, H_BG = 768, 1280


def py(y):
    """Background row of a design height."""
    return 1152 - y


# ---- background ------------------------------------------------------------------
TILE_TOP = 430      # wallpaper above, tiles below (design y 722)
FLOOR = 1088        # wall meets the floor (design y 64)
TUB_CX, TUB_CY = 455, 942          # rim ellipse centre (design y 210)
TUB_RX, TUB_RY = 264, 112          # rim spans x 191..719, design y 98..322


@image("P1_BackGround.png", W_BG, H_BG,
       "full-screen bath background at the window centre in a layer squashed 0.8 in y with no "
       "compensation: 1280 x 0.8 = 1024 fills the window; opaque everywhere because the shower and "
       "tool probes are drawn under it; the tub's opening (design y 98..322) holds the kitten's paws "
       "(y ~142) and its shadow, the shelf at design y 462 carries the duck at (686,520)")
def background(s):
    # wallpaper: warm cream with pale paw prints
    s.rect(0, 0, W_BG, TILE_TOP, 0, PAL["cream"], grad=False, stroke=None)
    s.rect(0, 0, W_BG, TILE_TOP, 0, s.lingrad([(0, "#ffffff", 0.5), (1, "#ffffff", 0)]),
           grad=False, stroke=None)
    rnd = random.Random(7)
    for row in range(4):
        for col in range(6):
            x = 40 + col * 136 + (68 if row % 2 else 0) + rnd.uniform(-8, 8)
            y = 40 + row * 104 + rnd.uniform(-6, 6)
            with s.g("rotate(%d %.1f %.1f)" % (rnd.choice((-20, -10, 10, 20)), x, y)):
                s.paw(x, y, 10, fill=PAL["pink_pale"], stroke=None, op=0.8)
    # tiles: sky-pale and white squares with soft grout
    tile = 64
    s.rect(0, TILE_TOP, W_BG, FLOOR - TILE_TOP, 0, "#ffffff", grad=False, stroke=None)
    for r, ty in enumerate(range(TILE_TOP, FLOOR, tile)):
        for c, tx in enumerate(range(0, W_BG, tile)):
            col = PAL["sky_pale"] if (r + c) % 2 == 0 else "#eef9fe"
            s.rect(tx + 3, ty + 3, tile - 6, tile - 6, 9, col, grad=False,
                   stroke=mix(PAL["sky"], "#ffffff", 0.35), sw=2)
            s.add('<path d="M %d %d q 4 -10 16 -12" stroke="#ffffff" stroke-width="4" fill="none" '
                  'stroke-linecap="round" opacity="0.8"/>' % (tx + 11, ty + 24))
    # trim between wallpaper and tiles
    s.rect(-10, TILE_TOP - 14, W_BG + 20, 26, 10, PAL["teal"])
    s.rect(-10, TILE_TOP - 12, W_BG + 20, 6, 3, light(PAL["teal"], 0.5), grad=False, stroke=None)

    window(s)
    towel(s)
    shelf(s)
    mirror_bubbles(s)
    floor(s)
    tub(s)


def window(s):
    x, y, w, h = 300, 96, 250, 270
    s.rect(x - 16, y - 16, w + 32, h + 32, 60, PAL["wood_pale"])
    s.rect(x, y, w, h, 48, s.lingrad([(0, PAL["sky_deep"]), (0.7, PAL["sky"]), (1, PAL["sky_pale"])]),
           grad=False)
    # sunny sky with clouds and a hill
    s.circle(x + 190, y + 70, 30, PAL["sun"], stroke=None)
    s.highlight(x + 180, y + 60, 12, 8, op=0.6)
    for cx, cy, k in ((x + 70, y + 80, 1.0), (x + 170, y + 150, 0.75)):
        for dx, dy, r in ((-26, 6, 18), (0, -6, 24), (26, 6, 18)):
            s.circle(cx + dx * k, cy + dy * k, r * k, "#ffffff", grad=False, stroke=None)
    s.path("M %d %d Q %d %d %d %d L %d %d Q %d %d %d %d Z" % (
        x + 2, y + h - 60, x + 90, y + h - 110, x + 170, y + h - 70, x + w - 2, y + h - 90,
        x + w - 2, y + h - 2, x + 2, y + h - 2), PAL["grass"], stroke=None)
    # window bars and sill
    s.rect(x + w / 2 - 7, y, 14, h, 0, PAL["wood_pale"], sw=3)
    s.rect(x, y + h / 2 - 7, w, 14, 0, PAL["wood_pale"], sw=3)
    s.rect(x, y, w, h, 48, None)
    s.highlight(x + 40, y + 40, 30, 10, rot=-45, op=0.45)
    s.rect(x - 34, y + h + 4, w + 68, 26, 12, PAL["wood"])
    # a little potted plant on the sill
    px_, py_ = x + w - 10, y + h + 4
    for a in (-40, -10, 20):
        with s.g("rotate(%d %d %d)" % (a, px_, py_ - 20)):
            s.ellipse(px_, py_ - 46, 11, 26, PAL["grass"])
    s.path("M %d %d L %d %d L %d %d L %d %d Z" % (px_ - 22, py_ - 30, px_ + 22, py_ - 30,
                                               px_ + 16, py_, px_ - 16, py_), PAL["coral"])


def towel(s):
    # towel rail on the right wall, a pink towel with stripes (above the checklist icon at y 700)
    s.rect(600, 196, 150, 14, 7, PAL["steel"])
    for x in (606, 744):
        s.circle(x, 203, 10, PAL["grey"])
    s.path("M 616 200 L 736 200 L 730 356 Q 676 370 622 356 Z", PAL["pink"])
    for yy in (300, 322):
        s.path("M 620 %d Q 676 %d 732 %d" % (yy, yy + 10, yy), None, stroke="#ffffff", sw=6)
    s.path("M 616 200 L 736 200 L 736 226 Q 676 236 616 226 Z", dark(PAL["pink"], 0.1))
    s.highlight(640, 250, 8, 30, rot=0, op=0.4)


def shelf(s):
    # wooden shelf under the duck: duck at design (686,520), its bottom at ~465
    top = py(462)
    s.rect(604, top, 168, 22, 8, PAL["wood"])
    s.rect(604, top, 168, 7, 4, PAL["wood_pale"], grad=False, stroke=None)
    for x in (630, 738):
        s.path("M %d %d L %d %d L %d %d Z" % (x - 10, top + 20, x + 10, top + 20, x, top + 54),
               PAL["wood_deep"], sw=3)
    # a tall shampoo bottle behind the duck's tail, whole on the screen
    bx = 736
    s.rect(bx - 15, top - 104, 30, 104, 10, PAL["mint"])
    s.rect(bx - 8, top - 122, 16, 20, 4, "#ffffff", sw=3)
    s.highlight(bx - 7, top - 80, 3, 16, rot=0, op=0.6)


def mirror_bubbles(s):
    for cx, cy, r in ((240, 470, 22), (268, 420, 12), (600, 520, 18), (740, 470, 10),
                      (212, 330, 14), (585, 90, 16), (245, 150, 20), (615, 40, 9)):
        s.circle(cx, cy, r, "#ffffff", grad=False, stroke=PAL["sky_deep"], sw=2.5, fill_opacity=0.35)
        s.highlight(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.2, op=0.9)


def floor(s):
    s.rect(0, FLOOR, W_BG, H_BG - FLOOR, 0, PAL["stone"], grad=False, stroke=None)
    # big soft floor tiles in perspective rows
    rows = [FLOOR, FLOOR + 42, FLOOR + 96, FLOOR + 166, H_BG]
    for i in range(len(rows) - 1):
        y0, y1 = rows[i], rows[i + 1]
        n = 6 + i
        for j in range(-1, n + 1):
            x0 = j * W_BG / n + (i % 2) * W_BG / n / 2
            x1 = x0 + W_BG / n
            col = PAL["stone"] if (i + j) % 2 == 0 else light(PAL["stone"], 0.35)
            s.rect(x0 + 2, y0 + 2, x1 - x0 - 4, y1 - y0 - 4, 6, col, grad=False,
                   stroke=PAL["stone_deep"], sw=2)
    s.rect(-10, FLOOR - 10, W_BG + 20, 16, 6, PAL["teal"])
    # bath mat peeking out below the tub
    s.rect(230, 1196, 440, 70, 32, PAL["coral"])
    for x in range(262, 650, 36):
        s.line(x, 1262, x, 1274, PAL["coral"], w=6)
    s.rect(250, 1208, 400, 46, 22, None, stroke=light(PAL["coral"], 0.45), sw=4)


def tub(s):
    cx, cy, rx, ry = TUB_CX, TUB_CY, TUB_RX, TUB_RY
    base = 1162
    # feet
    for fx in (250, 660):
        s.path("M %d %d Q %d %d %d %d Q %d %d %d %d Z" % (
            fx - 26, base - 20, fx - 30, base + 30, fx - 10, base + 40,
            fx + 16, base + 30, fx + 22, base - 20), PAL["sun_deep"])
    s.ground_shadow(cx, base + 38, 300, 16, op=0.18)
    # outer body: rim sides down to a rounded base
    body = ("M %d %d C %d %d %d %d %d %d L %d %d C %d %d %d %d %d %d Z" % (
        cx - rx, cy, cx - rx + 4, cy + 150, cx - rx + 60, base, cx - rx + 150, base,
        cx + rx - 150, base, cx + rx - 60, base, cx + rx - 4, cy + 150, cx + rx, cy))
    s.el("path", s.lingrad([(0, "#ffffff"), (0.6, PAL["pink_pale"]), (1, dark(PAL["pink_pale"], 0.12))]),
         grad=False, d=body)
    # a pink band with bubbles painted on the side
    s.add('<clipPath id="tubclip"><path d="%s"/></clipPath>' % body)
    s.add('<g clip-path="url(#tubclip)">')
    s.rect(cx - rx - 10, cy + 120, 2 * rx + 20, 26, 0, PAL["pink"], sw=3)
    for bx, by, r in ((300, 1110, 14), (338, 1128, 9), (560, 1112, 12), (600, 1130, 8), (455, 1122, 10)):
        s.circle(bx, by, r, "#ffffff", grad=False, stroke=PAL["sky_deep"], sw=2.5, fill_opacity=0.6)
        s.highlight(bx - r * 0.3, by - r * 0.35, r * 0.3, r * 0.2, op=0.9)
    s.add('</g>')
    s.highlight(cx - rx + 50, cy + 70, 16, 50, rot=10, op=0.55)
    # rim and the inside of the tub
    s.ellipse(cx, cy, rx, ry, "#ffffff", grad=False)
    inner = s.lingrad([(0, dark(PAL["sky"], 0.12)), (0.45, PAL["sky"]), (1, PAL["sky_pale"])])
    s.ellipse(cx, cy + 4, rx - 20, ry - 16, inner, grad=False, sw=3)
    # the tub's floor, lit, where the kitten stands (shadow at design (482,154) -> py 998)
    s.ellipse(cx + 10, cy + 46, rx - 70, ry - 66, light(PAL["sky_pale"], 0.4), grad=False, stroke=None,
              opacity=0.9)
    # a little water with foam at the two ends of the tub
    for fx, fy, k in ((cx - rx + 52, cy + 22, 1), (cx + rx - 48, cy + 18, -1)):
        for dx, dy, r in ((0, 0, 20), (18 * k, -10, 14), (30 * k, 8, 16), (8 * k, 16, 12)):
            s.circle(fx + dx, fy + dy, r, "#ffffff", grad=False, stroke=mix(OUTLINE, "#ffffff", 0.5), sw=2.5)
    s.highlight(cx - 160, cy - 74, 70, 12, rot=-8, op=0.8)
    # tap at the right end of the back rim
    tx, ty = cx + rx - 70, cy - ry + 6
    s.rect(tx - 14, ty - 64, 28, 56, 10, PAL["steel"])
    s.path("M %d %d Q %d %d %d %d L %d %d Q %d %d %d %d Z" % (
        tx - 10, ty - 58, tx - 56, ty - 70, tx - 62, ty - 34, tx - 46, ty - 32,
        tx - 44, ty - 50, tx - 10, ty - 40), PAL["steel"])
    s.rect(tx - 26, ty - 86, 52, 18, 8, PAL["coral"])
    s.highlight(tx - 6, ty - 50, 3, 10, rot=0, op=0.7)


# ---- duck --------------------------------------------------------------------------
@image("P1_Duck_toy.png", 130, 116,
       "rubber duck at (686,520) on the shelf; its box is the tap area (finger-sized 130 x 116), "
       "facing left towards the kitten; it bounces in place")
def duck(s):
    s.ground_shadow(66, 108, 52, 7)
    # body
    s.path("M 14 70 Q 10 104 60 106 L 96 106 Q 128 100 124 64 Q 112 76 96 70 Q 80 56 50 58 "
           "Q 24 58 14 70 Z", PAL["sun"])
    # wing
    s.path("M 62 74 Q 84 64 104 78 Q 92 96 66 90 Q 56 84 62 74 Z", PAL["sun_deep"], sw=3)
    # head
    s.circle(46, 40, 30, PAL["sun"])
    s.highlight(36, 24, 12, 7, op=0.6)
    # beak, facing left
    s.path("M 22 44 Q 2 40 4 52 Q 14 62 30 54 Z", PAL["orange"], sw=3.5)
    s.line(6, 50, 24, 50, OUTLINE, w=2.5)
    # eye and blush
    s.ellipse(40, 36, 5, 6.5, OUTLINE, grad=False, stroke=None)
    s.circle(38.5, 33.5, 2, "#ffffff", grad=False, stroke=None)
    s.ellipse(56, 48, 7, 4, PAL["coral"], grad=False, stroke=None, opacity=0.6)
    s.highlight(34, 78, 10, 5, op=0.5)


# ---- tufts and foam ------------------------------------------------------------------
@image("P1_Cat_hair.png", 150, 64,
       "stray tuft, 10 copies placed by their root (x 276..569, y 212..453) UNDER the kitten, so "
       "only the part beyond the body's outline shows: the root is the right edge's middle, the "
       "pointed locks reach left to the picture's edge, and 150 long lets them peek out where the "
       "hint arrows point (100 from the root); mirrored copies point right. The root end fades "
       "out, so where she moves off it the tuft still grows out of her fur, not cut off")
def hair(s):
    """A wisp of long, pointed fur locks fanning out from its root: the part
    that peeks past her outline reads as her own fur sticking out, the kind
    the scissors trim."""
    fur, deep = PAL["fur"], PAL["fur_deep"]
    fade = s.lingrad([(0, "#ffffff"), (0.62, "#ffffff"), (0.9, "#ffffff", 0)], 0, 0, 1, 0)
    s.raw_def('<mask id="root" maskUnits="userSpaceOnUse" x="0" y="0" width="150" height="64">'
              '<rect x="0" y="0" width="150" height="64" fill="%s"/></mask>' % fade)
    # (tip x, tip y, half-width at the root, bend): the longest lock in the middle
    locks = [(44, 6, 11, -8), (40, 58, 11, 8), (16, 20, 13, -5), (14, 45, 13, 5), (4, 32, 10, 0)]
    body = s.lingrad([(0, light(fur, 0.2)), (0.55, fur), (1, mix(fur, deep, 0.3))], 0, 0, 0, 1)

    def lock(tx, ty, hw, bend):
        y0 = 32 + (ty - 32) * 0.3
        return ("M 146 %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f 146 %.1f Z" % (
            y0 - hw, (146 + tx) / 2, (y0 + ty) / 2 - hw * 0.9 + bend, tx, ty,
            (146 + tx) / 2, (y0 + ty) / 2 + hw * 0.9 + bend, y0 + hw))
    s.add('<g mask="url(#root)">')
    for tx, ty, hw, bend in locks:          # outline first, fill over it: one wisp
        s.path(lock(tx, ty, hw, bend), OUTLINE, grad=False, stroke=OUTLINE, sw=7)
    for i, (tx, ty, hw, bend) in enumerate(locks):
        s.path(lock(tx, ty, hw, bend), deep if i == 1 else body, grad=False, stroke=None)
    for d in ("M 120 30 Q 70 30 16 33", "M 118 25 Q 80 16 36 12"):
        s.stroke_path(d, light(fur, 0.45), w=2.5, opacity=0.7)
    s.add("</g>")


@image("Shower_Bubble3.png", 110, 100,
       "soap foam cluster, 41 copies at the bubble spots (about 60 apart over the kitten's body, "
       "x 246..636, y 113..558); pulsing 0.7-0.9 it shows 77..99 wide, so neighbours overlap and "
       "the body is covered; its box is the soap's and the shower's target")
def bubble(s):
    line = mix(PAL["sky_deep"], OUTLINE, 0.35)
    for cx, cy, r in ((34, 56, 26), (76, 58, 28), (56, 34, 26), (54, 72, 24), (88, 32, 14), (18, 32, 12)):
        s.circle(cx, cy, r, s.radgrad([(0, "#ffffff"), (0.7, "#ffffff"), (1, light(PAL["sky"], 0.45))],
                                      cx=0.4, cy=0.35, r=0.65), grad=False, stroke=line, sw=2.5)
        s.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, op=0.95)
    for cx, cy, r in ((56, 56, 6), (36, 40, 4), (74, 44, 4)):
        s.circle(cx, cy, r, light(PAL["lilac"], 0.5), grad=False, stroke=None, opacity=0.6)


@image("DummyForShower.png", 150, 250,
       "never seen (drawn under the background): its box, at (touch x-50, touch y+200), is the area "
       "the shower rinses: touch+(-125..25, 75..325), from the shower head's top down through its "
       "water to where the spray's drops fade (the in-hand shower is drawn to fill it)")
def dummy(s):
    s.rect(0, 0, 150, 250, 0, PAL["water"], grad=False, stroke=None, opacity=0.5)


# ---- leaves and plate ------------------------------------------------------------------
@image("P1_Leaf_1.png", 100, 68,
       "green leaf like the kitten's slot Leaf_1; shown only as a hidden marker at scale 0.5")
def leaf1(s):
    green_leaf(s, 100, 68)


def green_leaf(s, w, h, ox=0, oy=0, col=None):
    col = col or "#7cc45a"
    s.path("M %.1f %.1f L %.1f %.1f" % (ox + 12, oy + h / 2, ox + 2, oy + h / 2 + 10), None, stroke=OUTLINE, sw=5)
    s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        ox + 12, oy + h / 2, ox + w * 0.4, oy + 4, ox + w - 6, oy + h / 2,
        ox + w * 0.4, oy + h - 4, ox + 12, oy + h / 2), col)
    deep = dark(col, 0.35)
    s.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (ox + 16, oy + h / 2, ox + w / 2, oy + h / 2 - 4,
                                                         ox + w - 16, oy + h / 2), deep, w=2.5)
    for fx, d in ((0.36, -1), (0.52, 1), (0.62, -1)):
        s.stroke_path("M %.1f %.1f l %.1f %.1f" % (ox + w * fx, oy + h / 2 - 1, w * 0.1, d * h * 0.2), deep, w=2)
    s.highlight(ox + w * 0.36, oy + h * 0.3, w * 0.12, h * 0.06, rot=-10, op=0.5)


@image("P1_Leaf_2.png", 100, 96,
       "maple leaf like the kitten's slot Leaf_2: hidden marker (scale 0.5), the leaf shown on the "
       "plate (scale 1, 100 fits the plate's 240-wide well) and the invisible tool probe (scale 0.2 "
       "=> a 20 x 19 tip box; 0.1 for the soap; scale 1 => 100 x 96 while the kitten is carried)")
def leaf2(s):
    maple_leaf(s, 50, 46, 40)


def maple_leaf(s, cx, cy, r, col="#f2b43c"):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.54
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M %.1f %.1f " % pts[0]
    for i in range(1, 11):
        p0, p1 = pts[i - 1], pts[i % 10]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        # bulge the edge outwards a little for a soft lobe
        ox, oy = mx - cx, my - cy
        d += "Q %.1f %.1f %.1f %.1f " % (mx + ox * 0.18, my + oy * 0.18, p1[0], p1[1])
    s.stroke_path("M %.1f %.1f L %.1f %.1f" % (cx, cy + r * 0.3, cx + r * 0.12, cy + r * 1.1), OUTLINE, w=5)
    s.path(d + "Z", col)
    deep = dark(col, 0.35)
    s.stroke_path("M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f" % (
        cx, cy + r * 0.35, cx, cy - r * 0.7, cx, cy + r * 0.1, cx - r * 0.55, cy - r * 0.3,
        cx, cy + r * 0.1, cx + r * 0.55, cy - r * 0.3), deep, w=2.5)
    s.highlight(cx - r * 0.35, cy - r * 0.3, r * 0.2, r * 0.1, op=0.5)


@image("P1_plate.png", 338, 112,
       "leaf dish sliding in to (640,151): the delivered leaf lands at (169,57) in its own "
       "coordinates, the middle of its well, so it is 338 wide and its well is centred 57 up "
       "from the bottom; its right 40 hang off the screen edge when it is in")
def plate(s):
    cx, cy = 169, 58
    s.ground_shadow(cx, 102, 140, 8)
    s.path("M 70 88 L 268 88 L 250 104 L 88 104 Z", PAL["sky_deep"], sw=3.5)
    s.ellipse(cx, cy, 164, 44, "#ffffff", grad=False)
    s.ellipse(cx, cy, 164, 44, s.lingrad([(0, "#ffffff"), (1, PAL["sky_pale"])]), grad=False)
    s.ellipse(cx, cy, 150, 36, None, stroke=PAL["sky"], sw=5)
    s.ellipse(cx, cy + 2, 118, 26, light(PAL["sky_pale"], 0.3), grad=False, sw=3)
    for a in range(0, 360, 45):
        x = cx + 150 * math.cos(math.radians(a))
        y = cy + 36 * math.sin(math.radians(a))
        s.circle(x, y, 4, PAL["grass"], grad=False, stroke=None)
    s.highlight(96, 34, 40, 6, rot=-4, op=0.8)


# ---- side panel and page buttons ---------------------------------------------------------
PANEL_W, PANEL_H = 170, 800
PANEL_M = 10                   # clear margin either side of the panel in its picture
PANEL_X0, PANEL_TOP = 100 - PANEL_W // 2, 481 + PANEL_H // 2   # design x 15, top y 881


def panel_y(y):
    return PANEL_TOP - y


@image("P1_Side_panel.png", PANEL_W + 2 * PANEL_M, PANEL_H,
       "side panel at (100,481) spanning design x 15..185, y 81..881 (a clear margin of 10 either "
       "side, so the feeding panel, placed by its left edge at x -5, starts on screen at x 5): it "
       "holds the tools at x 79 (y 279..716; each tool picture brings its own pocket, so a page "
       "with fewer tools shows no empty pockets) and the page buttons at y 124 and 845, which sit "
       "on plain teal (no lines show through a dimmed button); a bubble tube fills the right edge")
def side_panel(s):
    with s.g("translate(%d 0)" % PANEL_M):
        s.rect(4, 4, PANEL_W - 8, PANEL_H - 8, 44, PAL["teal"])
        # the tools' column, between the page buttons (y 805..885 and 84..164)
        top, bottom = panel_y(799), panel_y(170)
        s.rect(14, top, 116, bottom - top, 36, light(PAL["mint"], 0.35), grad=False, sw=3)
        # bubble tube along the right edge
        s.rect(138, 90, 22, PANEL_H - 180, 11, light(PAL["sky_pale"], 0.4), grad=False, sw=3)
        rnd = random.Random(3)
        for y in range(110, PANEL_H - 100, 34):
            r = rnd.uniform(4, 8)
            s.circle(149 + rnd.uniform(-2, 2), y, r, "#ffffff", grad=False, stroke=PAL["sky_deep"], sw=2)
        s.highlight(36, top + 50, 14, 30, rot=0, op=0.35)


def page_button(s, up):
    w, h = 104, 80
    s.rect(4, 6, w - 8, h - 12, 26, PAL["sun"])
    # its lower rim, kept inside the rounded corners (dimmed, nothing shows beyond them)
    s.raw_def('<clipPath id="btn"><rect x="4" y="6" width="%d" height="%d" rx="26"/></clipPath>'
              % (w - 8, h - 12))
    s.add('<g clip-path="url(#btn)">')
    s.rect(4, h - 20, w - 8, 14, 0, dark(PAL["sun"], 0.1), grad=False, stroke=None, opacity=0.6)
    s.add('</g>')
    s.rect(4, 6, w - 8, h - 12, 26, None)
    s.highlight(30, 18, 18, 5, rot=0, op=0.6)
    cx, cy = w / 2, h / 2
    if up:
        pts = [(cx, cy - 20), (cx + 26, cy + 10), (cx + 10, cy + 10), (cx + 10, cy + 18),
               (cx - 10, cy + 18), (cx - 10, cy + 10), (cx - 26, cy + 10)]
    else:
        pts = [(cx, cy + 20), (cx + 26, cy - 10), (cx + 10, cy - 10), (cx + 10, cy - 18),
               (cx - 10, cy - 18), (cx - 10, cy - 10), (cx - 26, cy - 10)]
    s.poly(pts, "#ffffff", grad=False, sw=3.5)


@image("P1_Down_button.png", 104, 80,
       "page-down button at (77,124), the bottom end of the side panel; its box is the tap area "
       "(finger-sized, inside the panel's 170 width); dimmed by the game on the last page")
def down_button(s):
    page_button(s, up=False)


@image("P1_Up_Button.png", 104, 80,
       "page-up button at (77,845), the top end of the side panel; its box is the tap area; "
       "starts dimmed (first page)")
def up_button(s):
    page_button(s, up=True)

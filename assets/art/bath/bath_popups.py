"""Close-up popups of the bath: the magnified fur where the germs wander, its
close button, the germs' squashed pictures, the paw with its claws."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

# ---- germs popup -------------------------------------------------------------------------
GP_W, GP_H = 556, 672      # centred on (387,485): design x 109..665, y 149..821


@image("P1_Germs_popup.png", GP_W, GP_H,
       "germs close-up at (387,485): spans design x 109..665, y 149..821, so its top-right corner "
       "is the close button's spot (664,821) and the germs (wandering x ~200..580, y ~300..700, "
       "150-250 across) stay on the fur inside its frame")
def germs_popup(s):
    fr = 20
    s.rect(4, 4, GP_W - 8, GP_H - 8, 70, PAL["sky_deep"])
    s.rect(fr, fr, GP_W - 2 * fr, GP_H - 2 * fr, 56, "#ffffff", grad=False, sw=3)
    x0, y0, x1, y1 = fr + 12, fr + 12, GP_W - fr - 12, GP_H - fr - 12
    s.add('<clipPath id="fur"><rect x="%d" y="%d" width="%d" height="%d" rx="46"/></clipPath>'
          % (x0, y0, x1 - x0, y1 - y0))
    s.add('<g clip-path="url(#fur)">')
    s.rect(x0, y0, x1 - x0, y1 - y0, 0,
           s.radgrad([(0, light(PAL["fur"], 0.6)), (0.6, light(PAL["fur"], 0.42)), (1, light(PAL["fur"], 0.2))],
                     cx=0.4, cy=0.35, r=0.8), grad=False, stroke=None)
    # broad tabby stripes, then rows of fur strands
    for i, yy in enumerate(range(y0 + 60, y1, 150)):
        s.path("M %d %d C %d %d %d %d %d %d" % (x0 - 20, yy, x0 + 160, yy - 50, x0 + 340, yy + 60,
                                                x1 + 20, yy - 10),
               None, stroke=PAL["fur"], sw=34, opacity=0.45)
    rnd = random.Random(11)
    for row, yy in enumerate(range(y0 + 10, y1 + 20, 34)):
        for xx in range(x0 - 10 + (row % 2) * 20, x1 + 10, 40):
            x = xx + rnd.uniform(-8, 8)
            y = yy + rnd.uniform(-6, 6)
            bend = rnd.uniform(-10, 10)
            col = rnd.choice((PAL["fur"], light(PAL["fur"], 0.7), PAL["fur_deep"]))
            s.add('<path d="M %.1f %.1f q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="4" '
                  'stroke-linecap="round" opacity="0.75"/>' % (x, y, bend, 14, bend * 0.5 + 4, 28, col))
    # a few dust specks
    for cx, cy in ((120, 560), (460, 140), (300, 420), (170, 250), (430, 560)):
        s.circle(cx, cy, 5, "#9c6a3a", grad=False, stroke=None, opacity=0.5)
    # soft lens gloss
    s.add('<ellipse cx="170" cy="150" rx="150" ry="70" fill="#ffffff" opacity="0.18" '
          'transform="rotate(-30 170 150)"/>')
    s.add('</g>')
    s.rect(x0, y0, x1 - x0, y1 - y0, 46, None, sw=4)
    # magnifier badge on the bottom-left corner of the frame
    bx, by = 62, GP_H - 62
    s.line(bx + 14, by + 14, bx + 40, by + 40, OUTLINE, w=16)
    s.line(bx + 14, by + 14, bx + 40, by + 40, PAL["wood"], w=8)
    s.circle(bx, by, 30, PAL["sun"])
    s.circle(bx, by, 19, light(PAL["sky_pale"], 0.3), sw=3.5)
    s.highlight(bx - 7, by - 7, 7, 4, op=0.8)


@image("P1_Germs_closeButton.png", 96, 96,
       "germs popup close button at (664,821), the popup's top-right corner; its box is the tap "
       "area (a 96 round button)")
def germs_close(s):
    s.circle(48, 50, 42, PAL["coral"])
    s.highlight(34, 30, 14, 8, op=0.55)
    for a in (45, -45):
        with s.g("rotate(%d 48 50)" % a):
            s.rect(40, 24, 16, 52, 8, "#ffffff", grad=False, sw=3.5)


# ---- die images: one per germ colour -------------------------------------------------------------
GERM_COLOURS = ["#8fd45a", "#b07ae0", "#ffb347", "#5fb8ee", "#ff6f91"]   # as the germ skeletons


def splat(s, col, seed):
    rnd = random.Random(seed)
    cx = cy = 80
    # poof cloud behind
    for a in range(0, 360, 45):
        r = math.radians(a + 20)
        s.circle(cx + 54 * math.cos(r), cy + 54 * math.sin(r), 16, "#ffffff", grad=False,
                 stroke=mix(OUTLINE, "#ffffff", 0.4), sw=3)
    # squashed body: a wobbly star blob
    pts = []
    n = 9
    for i in range(2 * n):
        a = math.radians(i * 180.0 / n + seed * 7)
        rr = (54 if i % 2 == 0 else 36) * rnd.uniform(0.9, 1.08)
        pts.append((cx + rr * math.cos(a), cy + rr * 0.86 * math.sin(a)))
    d = "M %.1f %.1f " % pts[0]
    for i in range(1, len(pts) + 1):
        p0, p1 = pts[i - 1], pts[i % len(pts)]
        d += "Q %.1f %.1f %.1f %.1f " % (p0[0], p0[1], (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
    s.path(d + "Z", col)
    s.highlight(cx - 18, cy - 20, 14, 7, op=0.5)
    # dizzy X eyes and a wobbly mouth
    for ex in (cx - 17, cx + 17):
        s.line(ex - 7, cy - 12, ex + 7, cy + 2, OUTLINE, w=4.5)
        s.line(ex + 7, cy - 12, ex - 7, cy + 2, OUTLINE, w=4.5)
    s.stroke_path("M %d %d q 6 -6 12 0 q 6 6 12 0" % (cx - 12, cy + 18), OUTLINE, w=4)
    # droplets and stars flying off
    for a, r in ((-30, 70), (100, 72), (200, 68)):
        t = math.radians(a)
        s.circle(cx + r * math.cos(t), cy + r * math.sin(t), 6, col, sw=3)
    s.star(cx + 58, cy - 58, 11, 5, fill=PAL["sun"], sw=3)


for _i, _c in enumerate(GERM_COLOURS):
    def _draw(s, c=_c, i=_i):
        splat(s, c, i + 1)
    image("P1_Die_Img_%d.png" % _i, 160, 160,
          "germ %d squashed into a poof (its colour, dizzy eyes), placed at the tap and spun 720 "
          "degrees while it shrinks: round and about the germ's own size" % _i)(_draw)


# ---- paw popup -------------------------------------------------------------------------------------
NP_W, NP_H = 600, 640       # centred on (415,482): design x 115..715, y 162..802
NP_X0, NP_TOP = 415 - NP_W // 2, 482 + NP_H // 2
CLAW_W, CLAW_H = 84, 132
CLAWS = [((425, 494), 1.0), ((328, 517), 0.85), ((246, 544), 0.7)]


def np_xy(x, y):
    return x - NP_X0, NP_TOP - y


@image("P1_Nail_popup.png", NP_W, NP_H,
       "paw close-up at (415,482) (mirrored for the left paw): spans design x 115..715, "
       "y 162..802; four toes with their beans inside them; three sit under the claws the game "
       "places at (425,494) x1, (328,517) x0.85 and (246,544) x0.7, so each claw grows out of a "
       "toe tip, the nearest toe's claw is tucked in")
def nail_popup(s):
    s.rect(4, 4, NP_W - 8, NP_H - 8, 70, PAL["sky_deep"])
    s.rect(20, 20, NP_W - 40, NP_H - 40, 56, PAL["sky_pale"], sw=3)
    s.add('<clipPath id="np"><rect x="20" y="20" width="%d" height="%d" rx="56"/></clipPath>'
          % (NP_W - 40, NP_H - 40))
    s.add('<g clip-path="url(#np)">')
    for r, ty in enumerate(range(20, NP_H, 80)):
        for c, tx in enumerate(range(20, NP_W, 80)):
            if (r + c) % 2:
                s.rect(tx + 4, ty + 4, 72, 72, 12, "#ffffff", grad=False, stroke=None, opacity=0.6)
    # the paw seen from below: the leg comes in from the bottom right, a round palm
    # and four toes on an arc (farther toes to the left, smaller and higher), each
    # with its pink bean inside it; the three clawed toes carry the game's claws
    # at their tips, the nearest toe's claw is tucked in
    fur, deep = PAL["fur"], PAL["fur_deep"]
    toes = []
    for (x, y), k in CLAWS:
        cx, cy = np_xy(x, y)
        base = cy + CLAW_H * k * 0.5 * 0.85      # the claw's base, just inside the toe's tip
        toes.append((cx, base + 34 * k, k))
    toes.insert(0, (toes[0][0] + 98, toes[0][1] + 40, 1.08))
    palm = ("M 84 420 C 80 330 150 324 220 384 C 290 420 380 446 460 456 C 530 446 580 370 640 330 "
            "L 640 660 L 330 660 C 260 640 200 612 160 582 C 110 544 86 480 84 420 Z")
    # outlines first, then the fur over them: palm and toes are one shape
    s.path(palm, OUTLINE, grad=False, sw=8)
    for cx, cy, k in toes:
        s.ellipse(cx, cy, 52 * k, 50 * k, OUTLINE, grad=False, sw=8)
    s.path(palm, fur, grad=False, stroke=None)
    for cx, cy, k in toes:
        s.ellipse(cx, cy, 52 * k, 50 * k, fur, grad=False, stroke=None)
    s.path(palm, s.lingrad([(0, "#ffffff", 0), (1, dark(fur, 0.12), 0.5)]), grad=False, stroke=None)
    for d in ("M 480 660 C 490 560 520 450 580 330", "M 570 660 C 580 560 600 450 650 360"):
        s.path(d, None, stroke=deep, sw=18, opacity=0.55)
    for cx, cy, k in toes:
        s.ellipse(cx, cy + 8 * k, 27 * k, 25 * k, PAL["pink"], sw=3)
        s.highlight(cx - 8 * k, cy + 1 * k, 8 * k, 4 * k, op=0.55)
    # main pad, well inside the palm below the toes
    s.path("M 196 520 C 180 470 230 450 256 474 C 282 440 340 450 342 492 C 384 494 392 556 344 572 "
           "C 304 596 252 596 216 578 C 190 564 184 544 196 520 Z", PAL["pink"], sw=3.5)
    s.highlight(232, 488, 16, 7, op=0.5)
    s.add('</g>')
    s.rect(20, 20, NP_W - 40, NP_H - 40, 56, None, sw=4)


def claw(s, short=False):
    cx, bottom = CLAW_W / 2, CLAW_H - 4
    ivory = "#fffaf0"
    if short:
        s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            cx - 22, bottom, cx - 22, bottom - 34, cx - 12, bottom - 38, cx + 12, bottom - 38,
            cx + 22, bottom - 34, cx + 22, bottom), ivory)
        s.ellipse(cx, bottom - 8, 12, 8, PAL["pink_pale"], grad=False, stroke=None)
        s.line(cx - 11, bottom - 38, cx + 11, bottom - 38, mix(OUTLINE, "#ffffff", 0.4), w=2)
        return
    # a long curved claw from its base at the bottom to a sharp hooked tip at the top
    s.path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
        cx - 22, bottom, cx - 26, bottom - 76, cx - 8, 22, cx - 24, 4,
        cx + 22, 16, cx + 24, bottom - 60, cx + 22, bottom), ivory)
    s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - 12, bottom, cx - 6, bottom - 30, cx, bottom - 34, cx + 6, bottom - 30, cx + 12, bottom),
        PAL["pink_pale"], grad=False, stroke=None)
    s.highlight(cx - 8, bottom - 56, 3, 18, rot=-6, op=0.8)


@image("P1_NailClose_1.png", CLAW_W, CLAW_H,
       "long claw on a toe (scale 1 / 0.85 / 0.7; its box is the cutter probe's target): base at "
       "the bottom middle, hooked tip at the top")
def nail_long(s):
    claw(s)


@image("P1_NailClose_2.png", CLAW_W, CLAW_H,
       "short (cut) claw, shown centred on the long claw: same box as P1_NailClose_1 and the same "
       "base, so the stub stays on the toe where the long claw was")
def nail_short(s):
    claw(s, short=True)

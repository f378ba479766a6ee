"""Nose-care close-up: the clinic background, the sore nose that the check-up
reveals with the germs, bubbles, patches, small injuries and stray hairs on
her muzzle, the exam lamps at the sides, the tool bar with its page buttons
and the plate.

The nose-care layer is squashed to 0.8 in y, so on a tall screen pictures
placed in it at scale 1 show at their natural size, as every other screen's
do (STYLE.md). The background and the tool bar get scale y 1.26 on top of
the squash: they are drawn on a canvas 1.26 as tall, so they too look as
drawn there."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

BG_CANVAS = (768, 1290)  # the background's 1024 rows shown 1.26 tall


def bg_y(layer_y):
    """The background canvas row of a layer y (about the screenshot's row)."""
    return (512 - (layer_y - 512) / 1.26) * BG_CANVAS[1] / 1024


# ---- background ---------------------------------------------------------------------
TABLE_TOP = bg_y(460)  # the kitten stands here at the end: node (400,400), paws 60 up


@image("View4Mainbg.png", 768, 1024,
       "full-screen clinic background at the window centre, scale y 1.26 under the 0.8 squash "
       "(768 x 1024 fills the window; drawn on a canvas 1.26 as tall so it looks as drawn): "
       "the close-up kitten covers most of it, the tool bar the bottom ~210 rows; an exam table "
       "whose top is at layer y 460, where the kitten stands at the end (node (400,400), her "
       "shadow at (380,456)), and the floor below it where the lamps' feet stand",
       canvas=BG_CANVAS)
def background(s):
    W, H = s.w, s.h
    s.rect(0, 0, W, H, 0, s.lingrad([(0, light(PAL["mint"], 0.55)), (1, light(PAL["teal"], 0.35))]),
           grad=False, stroke=None)
    rnd = random.Random(4)
    for row in range(7):
        for col in range(6):
            x = 50 + col * 134 + (67 if row % 2 else 0) + rnd.uniform(-6, 6)
            y = 60 + row * 130 + rnd.uniform(-6, 6)
            if y > TABLE_TOP - 30:
                continue
            if rnd.random() < 0.5:
                s.add('<g opacity="0.35">')
                s.rect(x - 12, y - 4, 24, 8, 3, "#ffffff", grad=False, stroke=None)
                s.rect(x - 4, y - 12, 8, 24, 3, "#ffffff", grad=False, stroke=None)
                s.add("</g>")
            else:
                with s.g("rotate(%d %.1f %.1f)" % (rnd.choice((-20, 15)), x, y)):
                    s.paw(x, y, 9, fill="#ffffff", stroke=None, op=0.35)
    # a window with sky at the top left and a round clinic lamp at the top right
    s.rect(40, 50, 200, 210, 30, PAL["cream"])
    s.rect(56, 66, 168, 178, 20, PAL["sky"], sw=3)
    s.ellipse(110, 180, 40, 18, "#ffffff", grad=False, stroke=None, opacity=0.9)
    s.ellipse(170, 130, 30, 13, "#ffffff", grad=False, stroke=None, opacity=0.8)
    s.line(140, 66, 140, 244, OUTLINE, w=4)
    s.line(560, 0, 560, 88, PAL["grey_deep"], w=8)
    s.path("M 480 164 Q 560 60 640 164 Z", PAL["sun"])
    s.ellipse(560, 166, 70, 12, light(PAL["sun"], 0.6), sw=3)
    # the floor, from behind the table down under the tool bar
    floor = TABLE_TOP + 200
    s.rect(0, floor, W, H - floor, 0, s.lingrad([(0, PAL["wood_pale"]), (1, PAL["wood"])]),
           grad=False, stroke=None)
    for x in range(-40, W, 96):
        s.line(x, floor, x - 60, H, dark(PAL["wood_pale"], 0.12), w=3)
    s.line(0, floor, W, floor, OUTLINE, w=4)
    # the exam table: a padded top the kitten stands on, a cabinet under it
    x0, x1 = 96, 716
    top = TABLE_TOP
    s.ground_shadow((x0 + x1) / 2, floor + 8, (x1 - x0) / 2 + 10, 14)
    s.rect(x0 + 30, top + 22, x1 - x0 - 60, floor - top - 16, 18, light(PAL["steel"], 0.2))
    for i in (1, 2):
        xs = x0 + 30 + (x1 - x0 - 60) * i / 3
        s.line(xs, top + 36, xs, floor - 12, dark(PAL["steel"], 0.25), w=3)
    for xs in (x0 + 30 + (x1 - x0 - 60) / 6, x0 + 30 + (x1 - x0 - 60) / 2, x0 + 30 + (x1 - x0 - 60) * 5 / 6):
        s.rect(xs - 22, top + 70, 44, 10, 5, PAL["grey_deep"], sw=2.5)
    s.rect(x0, top - 4, x1 - x0, 30, 15, PAL["mint"])
    s.highlight(x0 + 120, top + 4, 90, 5, rot=0, op=0.55)
    s.line(x0 + 16, top - 2, x1 - 16, top - 2, light(PAL["mint"], 0.6), w=2)


# ---- the nose the check-up reveals ---------------------------------------------------
NOSE_W, NOSE_H = 140, 110  # at (409,481): layer x 339..479, y 426..536
# Her own nose in the close-up (node (206,-200), scale 2.5): centred at layer
# (400.7,492.5), 100 x 75, turned 8 degrees clockwise with her face.
NOSE_AT = (400.7 - 339, 536 - 492.5)


@image("Cat_nose.png", NOSE_W, NOSE_H,
       "the sore nose the check-up reveals, at (409,481): laid exactly over her own nose in the "
       "close-up (layer (401,492), turned with her face) a little swollen and red, so her nose "
       "looks sore while the germs, bubbles, patches, injuries and stray hairs the check-up "
       "finds sit around it on her muzzle; her mouth (layer y ~420) stays clear below it")
def nose(s):
    cx, cy = NOSE_AT
    k = 2.5 * 1.12  # her nose part (40 x 30) at the close-up's scale, a little swollen
    w, h = 40 * k, 30 * k
    x0, y0 = cx - w / 2, cy - h / 2 + 2
    sore = mix(PAL["nose"], PAL["red"], 0.45)
    with s.g("rotate(8 %.1f %.1f)" % (cx, cy)):
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.45"/>'
              % (cx, cy + 4, w * 0.62, h * 0.62, s.radgrad([(0, PAL["red"], 0.7), (1, PAL["red"], 0)])))
        d = ("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z"
             % (x0 + 6 * k, y0 + 7 * k, x0 + w / 2, y0 + 1 * k, x0 + w - 6 * k, y0 + 7 * k,
                x0 + w - 4 * k, y0 + 12 * k, x0 + w / 2, y0 + h - 4 * k, x0 + 4 * k, y0 + 12 * k,
                x0 + 6 * k, y0 + 7 * k))
        s.path(d, sore, sw=4.5)
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.75"/>'
              % (x0 + w * 0.38, y0 + 8.5 * k, 5 * k, 2.6 * k))
        for side in (-1, 1):
            s.ellipse(cx + side * w * 0.17, cy + 1, 5.5, 3.5, dark(sore, 0.55), grad=False,
                      stroke=None, transform="rotate(%d %.1f %.1f)" % (side * 25, cx + side * w * 0.17, cy + 1))


def stand(s, right):
    """An exam lamp on its stand, drawn so that the part on screen (the right
    85 columns of the left one, the left 38 of the right one) is a whole lamp:
    its head, turned towards her face, and the pole it hangs from."""
    w, h = s.w, s.h
    flip = "translate(%d 0) scale(-1 1)" % w if right else ""
    vis = 38 if right else 85          # columns on screen, at the picture's inner edge
    px = w - vis + (10 if right else 18)   # the pole, near the screen's edge
    pw = 14
    with s.g(flip):
        s.ground_shadow(px + pw / 2, h - 10, 40, 7)
        s.rect(px - 34, h - 26, 90, 18, 9, PAL["grey_deep"])
        s.rect(px, 120, pw, h - 142, 7, PAL["grey"])
        s.highlight(px + 4, 300, 2, 80, rot=0, op=0.6)
        # the head hangs from the top of the pole and leans towards the face
        hx = w - (18 if right else 34)
        hy = 104
        hr = 15 if right else 28
        s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (px + pw / 2, 122, px + pw / 2, hy - 30, hx, hy - 18),
               None, stroke=OUTLINE, sw=11)
        s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (px + pw / 2, 122, px + pw / 2, hy - 30, hx, hy - 18),
               None, stroke=PAL["steel"], sw=5)
        with s.g("rotate(%d %.1f %.1f)" % (-38, hx, hy)):
            glow = s.radgrad([(0, PAL["sun"], 0.55), (1, PAL["sun"], 0)])
            s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>'
                  % (hx, hy + hr * 1.6, hr * 1.5, hr * 1.3, glow))
            s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
                hx - hr, hy + hr * 0.5, hx - hr * 0.9, hy - hr * 0.9, hx, hy - hr,
                hx + hr * 0.9, hy - hr * 0.9, hx + hr, hy + hr * 0.5), PAL["sky_deep"])
            s.ellipse(hx, hy + hr * 0.5, hr, hr * 0.3, light(PAL["sun"], 0.5), sw=3)
            s.highlight(hx - hr * 0.4, hy - hr * 0.3, hr * 0.35, hr * 0.15, rot=-20, op=0.55)


@image("Stand_L.png", 240, 520,
       "left exam lamp at (-35,481): spans layer x -155..85, y 221..741, of which x 0..85 is on "
       "screen: the pole stands on the floor at x ~18 and the whole lamp head (x ~6..62, y ~640) "
       "leans towards her face; the foot's far end is off-screen")
def stand_l(s):
    stand(s, right=False)


@image("Stand_R.png", 240, 520,
       "right exam lamp at (850,481): spans layer x 730..970, of which only x 730..768 is on "
       "screen, so its slim pole and small head (x ~735..766) are drawn there")
def stand_r(s):
    stand(s, right=True)


# ---- germs -----------------------------------------------------------------------------
def germ(s, cx, cy, r, color=None, happy=False):
    color = color or PAL["grass"]
    for i in range(8):
        a = math.radians(i * 45 + 10)
        x1, y1 = cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9
        x2, y2 = cx + math.cos(a) * r * 1.35, cy + math.sin(a) * r * 1.35
        s.line(x1, y1, x2, y2, OUTLINE, w=r * 0.12)
        s.circle(x2, y2, r * 0.14, dark(color, 0.1), sw=r * 0.06)
    s.circle(cx, cy, r, color, sw=r * 0.1)
    s.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, op=0.6)
    for side in (-1, 1):
        s.circle(cx + side * r * 0.35, cy - r * 0.08, r * 0.2, "#ffffff", grad=False, sw=r * 0.06)
        s.circle(cx + side * r * 0.3, cy - r * 0.04, r * 0.09, OUTLINE, grad=False, stroke=None)
    s.stroke_path("M %.1f %.1f q %.1f %.1f %.1f 0" % (
        cx - r * 0.3, cy + r * 0.4, r * 0.3, (-1 if not happy else 1) * r * 0.22, r * 0.6),
        w=r * 0.09)


@image("nose_guams.png", 120, 120,
       "the germ, always shown at scale 0.5 (60 x 60 on screen): it wanders about (404,580) on "
       "the nose and its box must take the tweezers' tip; also the germ on the tweezers and the "
       "invisible germ carrier that must meet the plate")
def germ_picture(s):
    germ(s, 60, 60, 36)


@image("germs-bubble.png", 110, 110,
       "germ bubble at (297,744) / (530,744) with anchor (0.5,1.5): the bubble hangs wholly below "
       "its point, over the kitten's cheeks; its box is the tap that pops it")
def bubble(s):
    w, h = s.w, s.h
    s.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, light(PAL["sky"], 0.6), grad=False,
              stroke=PAL["sky_deep"], sw=3, fill_opacity=0.55)
    germ(s, w / 2 + 4, h / 2 + 4, 18, PAL["lilac"])
    s.highlight(w * 0.32, h * 0.28, 16, 8, op=0.8)


# ---- hair tufts ---------------------------------------------------------------------------
def tuft(s, right, trimmed):
    w, h = s.w, s.h
    rnd = random.Random(5 if right else 6)
    n = 7
    for i in range(n):
        x0 = w / 2 + (i - n / 2 + 0.5) * 7
        ln = (0.32 if trimmed else 0.85) * h * (0.8 + 0.3 * rnd.random())
        lean = (i - n / 2) * (6 if not trimmed else 2) + (10 if right else -10)
        s.stroke_path("M %.1f %.1f q %.1f %.1f %.1f %.1f" % (
            x0, h - 6, lean * 0.2, -ln * 0.6, lean, -ln), color=OUTLINE, w=7)
        s.stroke_path("M %.1f %.1f q %.1f %.1f %.1f %.1f" % (
            x0, h - 6, lean * 0.2, -ln * 0.6, lean, -ln), color=PAL["wood_deep"], w=3.5)


@image("Left_hair1.png", 90, 90,
       "left nose-hair tuft at (297,452), growing up out of the left nostril; its box is the "
       "trimmer's target (layer x 252..342, y 407..497)")
def hair_l1(s):
    tuft(s, False, False)


@image("Right_hair1.png", 90, 90,
       "right nose-hair tuft at (525,453) out of the right nostril; the trimmer's target")
def hair_r1(s):
    tuft(s, True, False)


@image("Left_hair2.png", 90, 90,
       "the left tuft half trimmed (from the 50th trimmer stroke to the 100th); same place and "
       "size as Left_hair1")
def hair_l2(s):
    tuft(s, False, True)


@image("Right_hair2.png", 90, 90,
       "the right tuft half trimmed; same place and size as Right_hair1")
def hair_r2(s):
    tuft(s, True, True)


# ---- patches and injuries -------------------------------------------------------------------
@image("big_injary.png", 130, 110,
       "germ patch at (249,477) and (553,541): a green blotch with germs that the laser clears "
       "in the nose popup; the laser tip point (329,498) / (518,490) is just beside it")
def patch(s):
    w, h = s.w, s.h
    rnd = random.Random(9)
    pts = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        r = 1 + 0.14 * rnd.uniform(-1, 1)
        pts.append((w / 2 + math.cos(a) * (w / 2 - 10) * r, h / 2 + math.sin(a) * (h / 2 - 10) * r))
    s.poly(pts, light(PAL["grass"], 0.35), sw=3)
    for cx, cy, r in ((40, 38, 13), (80, 34, 10), (62, 62, 14), (96, 60, 9)):
        germ(s, cx, cy, r, PAL["grass_deep"])


def injury(s, treated):
    w, h = s.w, s.h
    s.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, mix(PAL["red"], PAL["nose"], 0.5), sw=3)
    if treated:
        # the drop has loosened the dirt: brown crumbs on a shiny wet patch
        s.ellipse(w / 2, h / 2, w / 2 - 10, h / 2 - 10, light(PAL["water"], 0.3), grad=False,
                  stroke=None, opacity=0.75)
        for cx, cy in ((24, 20), (40, 27), (50, 18), (32, 32)):
            s.circle(cx, cy, 4.5, PAL["wood_deep"], sw=2)
        s.highlight(22, 14, 10, 4, op=0.9)
    else:
        s.stroke_path("M 16 %d L 54 %d M 22 %d L 48 %d" % (h / 2 - 4, h / 2 - 8, h / 2 + 6, h / 2 + 3),
                      color=dark(PAL["red"], 0.4), w=4)


@image("injary.png", 70, 56,
       "small injury at (291,541), (334,406), (581,489), (491,447): its box (70 x 56) must take the "
       "dropper's lower-left tip and, once treated, the cotton bud's upper-left tip")
def injury_raw(s):
    injury(s, False)


@image("removeinjary.png", 70, 56,
       "the injury a second after its drop: loosened dirt ready for the cotton bud; same place and "
       "size as injary.png")
def injury_treated(s):
    injury(s, True)


# ---- tool bar ---------------------------------------------------------------------------
BAR_W, BAR_H = 768, 360


@image("Phase4_panel.png", BAR_W, BAR_H,
       "tool bar at (385,-62), scale y 1.26 under the 0.8 squash: it spans layer y ~-289..165, "
       "so its top edge shows ~210 above the screen's bottom and holds the tools (y -6..86, and "
       "the laser head at ~-32) and the page buttons at y 31; drawn on a canvas 1.26 as tall, "
       "so it looks as drawn", canvas=(BAR_W, round(BAR_H * 1.26)))
def panel(s):
    w, h = s.w, s.h
    s.rect(6, 18, w - 12, h - 10, 60, PAL["wood"])
    s.rect(26, 40, w - 52, h - 40, 44, light(PAL["wood"], 0.35), sw=3)
    for x in range(80, w - 40, 120):
        s.paw(x, 70, 9, fill=light(PAL["wood"], 0.55), stroke=None, op=0.7)
    s.highlight(160, 30, 120, 6, rot=0, op=0.45)


def arrow_button(s, right):
    w, h = s.w, s.h
    r = min(w, h) / 2 - 4
    s.circle(w / 2, h / 2, r, PAL["sun"])
    s.highlight(w * 0.38, h * 0.3, r * 0.4, r * 0.2, op=0.6)
    d = 1 if right else -1
    cx, cy = w / 2, h / 2
    k = r * 0.55
    s.poly([(cx - d * k * 0.7, cy - k), (cx + d * k, cy), (cx - d * k * 0.7, cy + k)], PAL["orange"], sw=3)


@image("Btn_next.png", 80, 80,
       "next-page button at (725,31) on the tool bar; lit (255) or dim (155); its box is the tap "
       "area")
def btn_next(s):
    arrow_button(s, True)


@image("Btn_prv.png", 80, 80,
       "previous-page button at (42,31); lit (255) or dim (155); its box is the tap area")
def btn_prv(s):
    arrow_button(s, False)


@image("plate.png", 200, 90,
       "plate that slides in from (-288,327) to (150,327) for the cotton bud (layer x 50..250: the "
       "bud dropping dirt at (97,330) sits on it) or to (62,327) for the tweezers, where its box "
       "must meet the germ carrier")
def plate(s):
    w, h = s.w, s.h
    s.ellipse(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 12, PAL["steel"])
    s.ellipse(w / 2, h / 2 + 2, w / 2 - 30, h / 2 - 24, light(PAL["steel"], 0.5), sw=3)
    s.highlight(w * 0.3, h * 0.35, 30, 5, rot=0, op=0.7)

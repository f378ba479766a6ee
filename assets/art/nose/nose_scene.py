"""Nose-care close-up: the clinic background, the big nose that the check-up
reveals with its germs, bubbles, patches, small injuries and hair tufts, the
stands at the sides, the tool bar with its page buttons and the plate.

The nose-care layer is squashed to 0.8 in y. Pictures placed in it at scale 1
are drawn on a canvas 0.8 as tall and rendered stretched back to their size,
so they look round on screen (picture_set's `canvas`). The background and the
tool bar get scale y 1.26 on top of the squash, so they show about as drawn."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

SQ = 0.8  # the layer's squash: a picture h tall shows 0.8 h tall


def sq(w, h):
    """Canvas of a picture shown under the squash: drawn as it will look."""
    return (w, int(round(h * SQ)))


# ---- background ---------------------------------------------------------------------
@image("View4Mainbg.png", 768, 1024,
       "full-screen clinic background at the window centre, scale y 1.26 under the 0.8 squash "
       "(768 x 1024 fills the window); the close-up kitten covers most of it, the tool bar "
       "covers the bottom ~210 rows")
def background(s):
    s.rect(0, 0, 768, 1024, 0, s.lingrad([(0, light(PAL["mint"], 0.55)), (1, light(PAL["teal"], 0.35))]),
           grad=False, stroke=None)
    rnd = random.Random(4)
    for row in range(7):
        for col in range(6):
            x = 50 + col * 134 + (67 if row % 2 else 0) + rnd.uniform(-6, 6)
            y = 50 + row * 140 + rnd.uniform(-6, 6)
            if rnd.random() < 0.5:
                s.add('<g opacity="0.35">')
                s.rect(x - 12, y - 4, 24, 8, 3, "#ffffff", grad=False, stroke=None)
                s.rect(x - 4, y - 12, 8, 24, 3, "#ffffff", grad=False, stroke=None)
                s.add("</g>")
            else:
                with s.g("rotate(%d %.1f %.1f)" % (rnd.choice((-20, 15)), x, y)):
                    s.paw(x, y, 9, fill="#ffffff", stroke=None, op=0.35)
    # a window with sky at the top left and a round clinic lamp at the top right
    s.rect(40, 40, 200, 170, 30, PAL["cream"])
    s.rect(56, 56, 168, 138, 20, PAL["sky"], sw=3)
    s.ellipse(110, 150, 40, 18, "#ffffff", grad=False, stroke=None, opacity=0.9)
    s.ellipse(170, 110, 30, 13, "#ffffff", grad=False, stroke=None, opacity=0.8)
    s.line(140, 56, 140, 194, OUTLINE, w=4)
    s.line(560, 0, 560, 70, PAL["grey_deep"], w=8)
    s.path("M 480 130 Q 560 40 640 130 Z", PAL["sun"])
    s.ellipse(560, 132, 70, 12, light(PAL["sun"], 0.6), sw=3)
    s.rect(0, 880, 768, 144, 0, PAL["wood_pale"], sw=0, stroke=None)
    s.line(0, 880, 768, 880, OUTLINE, w=4)


# ---- the nose the check-up reveals ---------------------------------------------------
NOSE_W, NOSE_H = 460, 300  # at (409,481): layer x 179..639, y 331..631


@image("Cat_nose.png", NOSE_W, NOSE_H,
       "the close-up nose at (409,481): spans layer x 179..639, y 331..631, under the germ "
       "patches (249,477) / (553,541), the four injuries and the tufts (297,452) / (525,453) that "
       "grow from its nostrils; the check-up point (406,530) lies on it", canvas=sq(NOSE_W, NOSE_H))
def nose(s):
    w, h = s.w, s.h
    # muzzle fur around the nose
    s.ellipse(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 10, PAL["cream"])
    for dx in (-150, -110, 110, 150):
        for dy in (-30, 0, 30):
            s.circle(w / 2 + dx + (dy / 3), h / 2 + 40 + dy, 3.5, dark(PAL["cream"], 0.35),
                     grad=False, stroke=None)
    # the nose: a wide rounded heart
    cx, cy = w / 2, h / 2 - 8
    d = ("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f "
         "C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
             cx, cy - 70,
             cx + 90, cy - 100, cx + 190, cy - 80, cx + 185, cy - 20,
             cx + 180, cy + 40, cx + 80, cy + 70, cx, cy + 80,
             cx - 80, cy + 70, cx - 180, cy + 40, cx - 185, cy - 20,
             cx - 190, cy - 80, cx - 90, cy - 100, cx, cy - 70))
    s.path(d, PAL["nose"])
    s.highlight(cx - 80, cy - 55, 60, 16, rot=-8, op=0.55)
    # nostrils, where the tufts grow (layer x 297 and 525 -> picture x 118 and 346)
    for nx in (118, 346):
        s.ellipse(nx, cy + 28, 40, 22, dark(PAL["nose"], 0.55), grad=False, sw=3)
    s.stroke_path("M %.1f %.1f L %.1f %.1f" % (cx, cy + 80, cx, cy + 120), w=5)
    s.stroke_path("M %.1f %.1f q 40 30 80 0 M %.1f %.1f q -40 30 -80 0" % (
        cx, cy + 120, cx, cy + 120), w=5)


def stand(s, right):
    w, h = s.w, s.h
    flip = "translate(%d 0) scale(-1 1)" % w if right else ""
    with s.g(flip):
        s.rect(w - 40, 20, 22, h - 40, 10, PAL["grey"])
        s.rect(w - 70, h - 34, 82, 26, 12, PAL["grey_deep"])
        # an arm with a lamp pointing at the nose
        s.path("M %d 120 L %d 150 L %d 190 L %d 160 Z" % (w - 30, 120, 120, w - 30), PAL["steel"], sw=3)
        s.path("M 40 120 Q 130 80 160 170 Q 100 230 40 190 Z", PAL["sky_deep"])
        s.ellipse(150, 175, 18, 30, light(PAL["sun"], 0.5), sw=3)
        s.highlight(75, 130, 24, 8, rot=-20, op=0.5)


@image("Stand_L.png", 240, 520,
       "left stand at (-35,481): spans layer x -155..85, y 221..741; its lamp reaches in at the "
       "right edge (~x 60), pole and foot off-screen on the left", canvas=sq(240, 520))
def stand_l(s):
    stand(s, right=False)


@image("Stand_R.png", 240, 520,
       "right stand at (850,481): spans layer x 730..970, the lamp reaches in at the left edge",
       canvas=sq(240, 520))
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
       "its point, over the kitten's cheeks; its box is the tap that pops it",
       canvas=sq(110, 110))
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
       "trimmer's target (layer x 252..342, y 407..497)", canvas=sq(90, 90))
def hair_l1(s):
    tuft(s, False, False)


@image("Right_hair1.png", 90, 90,
       "right nose-hair tuft at (525,453) out of the right nostril; the trimmer's target",
       canvas=sq(90, 90))
def hair_r1(s):
    tuft(s, True, False)


@image("Left_hair2.png", 90, 90,
       "the left tuft half trimmed (from the 50th trimmer stroke to the 100th); same place and "
       "size as Left_hair1", canvas=sq(90, 90))
def hair_l2(s):
    tuft(s, False, True)


@image("Right_hair2.png", 90, 90,
       "the right tuft half trimmed; same place and size as Right_hair1", canvas=sq(90, 90))
def hair_r2(s):
    tuft(s, True, True)


# ---- patches and injuries -------------------------------------------------------------------
@image("big_injary.png", 130, 110,
       "germ patch at (249,477) and (553,541): a green blotch with germs that the laser clears "
       "in the nose popup; the laser tip point (329,498) / (518,490) is just beside it",
       canvas=sq(130, 110))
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
       "dropper's lower-left tip and, once treated, the cotton bud's upper-left tip",
       canvas=sq(70, 56))
def injury_raw(s):
    injury(s, False)


@image("removeinjary.png", 70, 56,
       "the injury a second after its drop: loosened dirt ready for the cotton bud; same place and "
       "size as injary.png", canvas=sq(70, 56))
def injury_treated(s):
    injury(s, True)


# ---- tool bar ---------------------------------------------------------------------------
BAR_W, BAR_H = 768, 360


@image("Phase4_panel.png", BAR_W, BAR_H,
       "tool bar at (385,-62), scale y 1.26 under the 0.8 squash: it spans layer y ~-289..165, "
       "so its top edge shows ~210 above the screen's bottom and holds the tools (y -6..86, and "
       "the laser head at ~-32) and the page buttons at y 31")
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
       "area", canvas=sq(80, 80))
def btn_next(s):
    arrow_button(s, True)


@image("Btn_prv.png", 80, 80,
       "previous-page button at (42,31); lit (255) or dim (155); its box is the tap area",
       canvas=sq(80, 80))
def btn_prv(s):
    arrow_button(s, False)


@image("plate.png", 200, 90,
       "plate that slides in from (-288,327) to (150,327) for the cotton bud (layer x 50..250: the "
       "bud dropping dirt at (97,330) sits on it) or to (62,327) for the tweezers, where its box "
       "must meet the germ carrier", canvas=sq(200, 90))
def plate(s):
    w, h = s.w, s.h
    s.ellipse(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 12, PAL["steel"])
    s.ellipse(w / 2, h / 2 + 2, w / 2 - 30, h / 2 - 24, light(PAL["steel"], 0.5), sw=3)
    s.highlight(w * 0.3, h * 0.35, 30, 5, rot=0, op=0.7)

"""Trampoline garden pictures: the background, the floor shadow, the trampoline
at rest and pressed, and the two halves of the broken trampoline.

The layer is squashed to 0.8 in y and the game scales the background back by
1.25, so a background row py shows at screen height 1024 - py. In the layer
(design units) the trampoline stands at (384, 318) with its mat centre at
(384, 344), where the kitten's paws land (kitten at (389, 302), scale 0.7,
paws 60 above its origin); its feet touch the lawn at y ~240 (screen ~294)."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

W_BG, H_BG = 768, 1024
HORIZON = 520          # background row where the lawn meets the fence (screen y 504)

# Trampoline pictures: the mat centre in design units and the ring's size.
MAT = (384, 344)
RING_RX, RING_RY = 206, 46
PAD_RX, PAD_RY = 176, 34


def sky_and_lawn(s):
    s.rect(0, 0, W_BG, HORIZON + 20, 0,
           s.lingrad([(0, PAL["sky_deep"]), (0.55, PAL["sky"]), (1, PAL["sky_pale"])]),
           grad=False, stroke=None)
    # sun at the top right, clear of the gauge (screen y ~940..1020, x 179..599)
    s.circle(690, 170, 48, PAL["sun"], stroke=None)
    s.circle(690, 170, 62, PAL["sun"], grad=False, stroke=None, opacity=0.25)
    s.highlight(675, 152, 18, 11, op=0.55)
    for cx, cy, k in ((110, 210, 1.0), (420, 260, 0.8), (610, 330, 0.65), (200, 360, 0.55)):
        for dx, dy, r in ((-34, 8, 24), (0, -8, 32), (34, 8, 24), (12, 14, 22)):
            s.circle(cx + dx * k, cy + dy * k, r * k, "#ffffff", grad=False, stroke=None)
    # far hills
    s.path("M 0 %d Q 140 %d 300 %d T 560 %d T 768 %d L 768 %d L 0 %d Z" % (
        HORIZON - 40, HORIZON - 130, HORIZON - 70, HORIZON - 90, HORIZON - 120, HORIZON + 20,
        HORIZON + 20), mix(PAL["grass"], PAL["sky_pale"], 0.45), stroke=None)
    trees(s)
    fence(s)
    # the lawn
    s.rect(0, HORIZON, W_BG, H_BG - HORIZON, 0,
           s.lingrad([(0, PAL["grass"]), (1, PAL["grass_deep"])]), grad=False, stroke=None)
    s.line(-10, HORIZON, W_BG + 10, HORIZON, dark(PAL["grass"], 0.2), w=3)
    rnd = random.Random(15)
    for _ in range(70):
        x, y = rnd.uniform(0, W_BG), rnd.uniform(HORIZON + 20, H_BG - 10)
        h = 8 + (y - HORIZON) * 0.025
        s.stroke_path("M %.1f %.1f q 2 %.1f 5 %.1f M %.1f %.1f q -1 %.1f -4 %.1f" % (
            x, y, -h, -h * 1.4, x + 2, y, -h, -h * 1.2), color=PAL["grass_pale"], w=2.5, opacity=0.8)


def trees(s):
    for cx, base, r in ((60, HORIZON + 10, 70), (720, HORIZON + 10, 80)):
        s.rect(cx - 12, base - r - 40, 24, r + 40, 8, PAL["wood"])
        s.circle(cx, base - r - 70, r, PAL["grass_deep"])
        s.circle(cx - r * 0.5, base - r - 40, r * 0.6, PAL["grass"])
        s.circle(cx + r * 0.5, base - r - 50, r * 0.55, PAL["grass"])
        s.highlight(cx - r * 0.35, base - r * 1.55 - 70 + r, r * 0.35, r * 0.18, op=0.35)


def fence(s):
    top, bottom = HORIZON - 90, HORIZON + 6
    for y in (top + 26, top + 66):
        s.rect(-10, y, W_BG + 20, 14, 5, PAL["wood_pale"], sw=3)
    for x in range(18, W_BG, 62):
        s.path("M %d %d L %d %d L %d %d L %d %d L %d %d Z" % (
            x, bottom, x, top + 14, x + 14, top, x + 28, top + 14, x + 28, bottom), PAL["cream"], sw=3)


def flowers(s):
    rnd = random.Random(4)
    spots = [(50, 620), (130, 700), (700, 640), (640, 720), (60, 960), (720, 960),
             (250, 980), (520, 990), (40, 790), (735, 800)]
    for x, y in spots:
        col = rnd.choice((PAL["pink"], PAL["sun"], PAL["lilac"], PAL["coral"]))
        s.stroke_path("M %d %d q -4 14 0 26" % (x, y), color=PAL["grass_deep"], w=3)
        for k in range(5):
            a = k * 72
            with s.g("rotate(%d %d %d)" % (a, x, y)):
                s.ellipse(x, y - 9, 6, 9, col, sw=2.5)
        s.circle(x, y, 5, PAL["sun_deep"], sw=2)


@image("JumpingView_BG_Ipad.png", W_BG, H_BG,
       "full-screen garden at the window centre, scaled back 1.25 in y under the layer's 0.8 squash, "
       "so 768 x 1024 fills the window at natural proportions; the lawn starts at screen y 504, below "
       "the kitten's paws on the mat (screen ~377) and above the trampoline's feet (~294); the sky "
       "behind the gauge (screen ~940..1020) is kept plain")
def background(s):
    sky_and_lawn(s)
    flowers(s)


@image("JumpingView_Shadow.png", 500, 240,
       "floor shadow at (373,326): the soft oval sits in the lower part of the picture, on the lawn "
       "under the trampoline's feet (design y ~246), wider than the ring (412) so it shows both sides")
def shadow(s):
    f = s.blur(6)
    cx, cy = 384 - (373 - 250), 446 - 246
    s.add('<ellipse cx="%d" cy="%d" rx="226" ry="30" fill="%s" opacity="0.3" filter="%s"/>'
          % (cx, cy, OUTLINE, f))


def leg(s, x0, y0, x1, y1):
    s.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (x0, y0, (x0 + x1) / 2, y1 + 6, x1, y1),
                  color=OUTLINE, w=14)
    s.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (x0, y0, (x0 + x1) / 2, y1 + 6, x1, y1),
                  color=PAL["grey_deep"], w=8)
    s.ellipse(x1, y1 + 2, 12, 6, PAL["navy"], sw=3)


def pad_ring(s, cx, cy, rx, ry, prx, pry):
    """The padded ring: coral pad with sunny segments, seen from above at an angle."""
    s.ellipse(cx, cy + 8, rx, ry, dark(PAL["coral"], 0.25))          # the pad's thickness
    s.ellipse(cx, cy, rx, ry, PAL["coral"])
    for k in range(12):
        if k % 2:
            continue
        import math
        a0, a1 = math.radians(k * 30), math.radians(k * 30 + 30)
        pts = [(cx + rx * math.cos(a0), cy + ry * math.sin(a0)),
               (cx + rx * math.cos(a1), cy + ry * math.sin(a1)),
               (cx + prx * math.cos(a1), cy + pry * math.sin(a1)),
               (cx + prx * math.cos(a0), cy + pry * math.sin(a0))]
        s.poly(pts, PAL["sun"], grad=False, stroke=None)
    s.ellipse(cx, cy, rx, ry, None)
    s.highlight(cx - rx * 0.55, cy - ry * 0.55, rx * 0.22, ry * 0.16, rot=-8, op=0.45)


def mat(s, cx, cy, rx, ry, sag):
    """The jumping mat inside the pad; `sag` pulls its middle down (pressed)."""
    d = "M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - rx, cy, rx, ry, cx + rx, cy, cx, cy + ry * 2 + sag * 2, cx - rx, cy)
    s.path(d, s.lingrad([(0, light(PAL["navy"], 0.1)), (1, dark(PAL["navy"], 0.25))]), grad=False)
    s.ellipse(cx - rx * 0.2, cy - ry * 0.3 + sag * 0.5, rx * 0.45, ry * 0.35, "#ffffff",
              grad=False, stroke=None, opacity=0.12)


def trampoline(s, sag):
    ox, oy = 384 - 220, 318 + 100        # picture (0, 0) in design units
    cx, cy = MAT[0] - ox, oy - MAT[1]    # mat centre in the picture: (220, 74)
    feet = oy - 244
    for fx in (-178, -64, 64, 178):
        leg(s, cx + fx * 1.02, cy + 26, cx + fx * 1.08, feet)
    pad_ring(s, cx, cy, RING_RX, RING_RY - sag * 0.2, PAD_RX, PAD_RY - sag * 0.2)
    mat(s, cx, cy, PAD_RX, PAD_RY - sag * 0.2, sag)


@image("JumpingView_Step_1.png", 440, 200,
       "trampoline at rest at (384,318): the mat's centre sits at design (384,344), where the kitten's "
       "paws stand; the ring spans x 178..590, its feet reach the lawn at y ~240; bounce frames 1-2-1")
def step_1(s):
    trampoline(s, 0)


@image("JumpingView_Step_2.png", 440, 200,
       "trampoline bounce frame (pressed): same registration as JumpingView_Step_1.png, the mat sags "
       "about 16 under the kitten's paws and the ring dips a little")
def step_2(s):
    trampoline(s, 16)


# The broken halves share one canvas centred at (406, 365).
BROKEN_W, BROKEN_H = 460, 260


def broken_origin():
    ox, oy = 406 - BROKEN_W / 2, 365 + BROKEN_H / 2
    return MAT[0] - ox, oy - MAT[1], oy - 244


@image("JumpingView_Step_BackPart_1.png", BROKEN_W, BROKEN_H,
       "broken trampoline, back part at (406,365), drawn behind the kitten: the far half of the ring "
       "tilted up, the torn mat's back flap and the back legs; the ring sits where the whole "
       "trampoline's did (mat centre design (384,344)) so the pieces replace it in place")
def broken_back(s):
    cx, cy, feet = broken_origin()
    for fx in (-120, 120):
        leg(s, cx + fx, cy - 6, cx + fx * 1.05, feet - 26)
    with s.g("rotate(-5 %.1f %.1f)" % (cx, cy)):
        # far half of the pad ring
        s.path("M %.1f %.1f A %d %d 0 0 1 %.1f %.1f L %.1f %.1f A %d %d 0 0 0 %.1f %.1f Z" % (
            cx - RING_RX, cy, RING_RX, RING_RY, cx + RING_RX, cy, cx + PAD_RX, cy, PAD_RX, PAD_RY,
            cx - PAD_RX, cy), PAL["coral"])
        for x in (-120, -20, 80):
            s.rect(cx + x, cy - RING_RY + 6, 34, RING_RY - PAD_RY - 4, 4, PAL["sun"], grad=False,
                   stroke=None)
        # torn flap of the mat hanging into the hole
        s.path("M %.1f %.1f A %d %d 0 0 1 %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f "
               "L %.1f %.1f Z" % (cx - PAD_RX, cy, PAD_RX, PAD_RY, cx + PAD_RX, cy, cx + 120, cy + 14,
                                  cx + 60, cy + 2, cx + 10, cy + 26, cx - 50, cy + 4, cx - 110, cy + 18),
               dark(PAL["navy"], 0.2))
    # the hole: dark lawn seen through it
    s.ellipse(cx, cy + 22, 120, 20, dark(PAL["grass_deep"], 0.3), grad=False, stroke=None,
              opacity=0.55)


@image("JumpingView_Step_BackPart_2.png", BROKEN_W, BROKEN_H,
       "broken trampoline, front part at (406,365), drawn in front of the kitten: the near half of the "
       "ring cracked in two and sagging, a sprung spring, torn mat shreds and the bent front legs; "
       "same registration as the back part")
def broken_front(s):
    cx, cy, feet = broken_origin()
    for fx, bend in ((-178, 10), (-64, 24), (64, -18), (178, -6)):
        leg(s, cx + fx, cy + 30, cx + fx + bend, feet + (8 if fx < 0 else -4))
    # two pieces of the near ring, cracked in the middle and sagging
    for side, rot in ((-1, 7), (1, -9)):
        x_out, x_in = cx + side * RING_RX, cx + side * PAD_RX
        with s.g("rotate(%d %.1f %.1f)" % (rot, cx + side * 10, cy + RING_RY)):
            # the torn mat: a ragged strip hanging from the pad's inner edge
            top, bottom = [], []
            for k in range(9):
                a = math.radians(180 - k * 10 if side < 0 else k * 10)
                x, y = cx + PAD_RX * math.cos(a) * 0.98, cy + PAD_RY * math.sin(a) * 0.9
                top.append((x, y))
                bottom.append((x, y + (46 if k % 2 else 28) + k * 1.5))
            s.poly(top + bottom[::-1], dark(PAL["navy"], 0.1), sw=3)
            s.path("M %.1f %.1f A %d %d 0 0 %d %.1f %.1f L %.1f %.1f L %.1f %.1f A %d %d 0 0 %d %.1f %.1f Z"
                   % (x_out, cy, RING_RX, RING_RY, 0 if side < 0 else 1, cx + side * 14, cy + RING_RY + 8,
                      cx + side * 18, cy + RING_RY - 4, cx + side * 18, cy + PAD_RY - 2, PAD_RX, PAD_RY,
                      1 if side < 0 else 0, x_in, cy), PAL["coral"])
            # sunny pad segments, as on the whole ring
            for a in (150, 115) if side < 0 else (30, 65):
                r0, r1 = math.radians(a), math.radians(a + 14)
                s.poly([(cx + RING_RX * math.cos(r0), cy + RING_RY * math.sin(r0)),
                        (cx + RING_RX * math.cos(r1), cy + RING_RY * math.sin(r1)),
                        (cx + PAD_RX * math.cos(r1), cy + PAD_RY * math.sin(r1)),
                        (cx + PAD_RX * math.cos(r0), cy + PAD_RY * math.sin(r0))],
                       PAL["sun"], grad=False, stroke=None)
    # a sprung spring poking out of the crack
    pts = [(cx - 2 + (12 if i % 2 else -12), cy + RING_RY - 6 - i * 9) for i in range(7)]
    s.polyline(pts, color=OUTLINE, w=7)
    s.polyline(pts, color=PAL["steel"], w=3.5)
    # crack stars
    for x, y, r in ((cx - 6, cy + RING_RY + 16, 12), (cx + 150, cy + 8, 8), (cx - 160, cy + 4, 9)):
        s.star(x, y, r, r * 0.45, n=4, fill=PAL["sun"], sw=2.5)

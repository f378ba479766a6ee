"""The clinic room: the background, the height board with its sliding marker
and stop line, the weighing machine, their carried pictures, the stop button,
the hanging meat and the eye close-ups' dark backdrop.

The health-check layer is squashed to 0.8 in y, so the background is
768 x 1280 and a background row py shows the design height y = 1152 - py.
The kitten stands at (487, 70) at 1.2 mirrored: paws at y ~142, body x
~201..784 with the tail, ears at y ~696. Carried, she shrinks to 0.8 and is
put down at (550, 400) on the board (paws ~448, ears ~808) or at (550, 430)
on the machine (paws ~478, ears ~838)."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

W_BG, H_BG = 768, 1280
FLOOR = 950          # wall meets the floor (design y ~202): the paws stand below it
RAIL = 640           # dado rail (design y 512)


def py(y):
    return 1152 - y


@image("P2_bg.png", W_BG, H_BG,
       "full-screen clinic room at the window centre in a layer squashed 0.8 in y with no "
       "compensation: 1280 x 0.8 = 1024 fills the window; opaque everywhere because the tool "
       "probe is drawn under it; the floor starts below the kitten's paws (design y ~142), "
       "the wall right of the side panel stays calm where the height board and the machine "
       "stand (x 343..743, y 366..906)")
def background(s):
    # upper wall: pale mint with a soft paw-print pattern
    s.rect(0, 0, W_BG, RAIL, 0, mix(PAL["mint"], "#ffffff", 0.72), grad=False, stroke=None)
    s.rect(0, 0, W_BG, RAIL, 0, s.lingrad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)]),
           grad=False, stroke=None)
    for row in range(6):
        for col in range(6):
            x = 60 + col * 130 + (65 if row % 2 else 0)
            y = 50 + row * 100
            s.paw(x, y, 9, fill=mix(PAL["mint"], "#ffffff", 0.45), stroke=None, op=0.55)
    # lower wall: soft sky panels
    s.rect(0, RAIL, W_BG, FLOOR - RAIL, 0, mix(PAL["sky"], "#ffffff", 0.55), grad=False,
           stroke=None)
    for x in range(210, W_BG, 140):
        s.rect(x, RAIL + 40, 116, FLOOR - RAIL - 80, 22, mix(PAL["sky"], "#ffffff", 0.68),
               grad=False, stroke=mix(PAL["sky"], "#ffffff", 0.2), sw=3)
    s.rect(-10, RAIL - 12, W_BG + 20, 24, 10, PAL["teal"])
    s.rect(-10, RAIL - 10, W_BG + 20, 6, 3, light(PAL["teal"], 0.5), grad=False, stroke=None)
    clinic_sign(s)
    paw_chart(s)
    cabinet(s)
    floor(s)


def clinic_sign(s):
    # a round sign with a red cross and a heart, high on the wall
    cx, cy = 470, 150
    s.rect(cx - 150, cy - 62, 300, 124, 40, "#ffffff")
    s.rect(cx - 136, cy - 48, 272, 96, 30, None, stroke=mix(PAL["coral"], "#ffffff", 0.4), sw=4)
    s.circle(cx - 80, cy, 38, PAL["red"])
    s.rect(cx - 90, cy - 26, 20, 52, 4, "#ffffff", grad=False, stroke=None)
    s.rect(cx - 106, cy - 10, 52, 20, 4, "#ffffff", grad=False, stroke=None)
    s.highlight(cx - 94, cy - 22, 10, 6, op=0.5)
    s.heart(cx + 10, cy + 2, 22, PAL["pink"])
    s.paw(cx + 86, cy + 6, 16, fill=PAL["fur"])
    s.highlight(cx - 110, cy - 44, 40, 8, rot=0, op=0.5)


def paw_chart(s):
    # an eye chart of paw prints, getting smaller row by row (left wall, above the panel's top)
    x, y, w, h = 196, 300, 104, 190
    s.rect(x, y, w, h, 16, "#ffffff")
    sizes = (15, 11, 8, 6)
    for i, r in enumerate(sizes):
        n = i + 1
        for j in range(n):
            cx = x + w / 2 + (j - (n - 1) / 2) * (r * 3.2)
            s.paw(cx, y + 34 + i * 40, r, fill=PAL["navy"], stroke=None)
    s.rect(x + 38, y - 18, 28, 22, 6, PAL["coral"], sw=3)


def cabinet(s):
    # a small medicine cabinet on the right, above the checklist icon (design y ~ 700..800)
    x, y, w, h = 600, 330, 150, 130
    s.rect(x, y, w, h, 22, "#ffffff")
    s.line(x + w / 2, y + 8, x + w / 2, y + h - 8, OUTLINE, w=3)
    s.circle(x + w / 2 - 12, y + h / 2, 5, PAL["grey"], sw=2.5)
    s.circle(x + w / 2 + 12, y + h / 2, 5, PAL["grey"], sw=2.5)
    s.rect(x + 16, y + 18, 40, 40, 8, PAL["red"], sw=3)
    s.rect(x + 31, y + 24, 10, 28, 2, "#ffffff", grad=False, stroke=None)
    s.rect(x + 22, y + 33, 28, 10, 2, "#ffffff", grad=False, stroke=None)
    for i, c in enumerate((PAL["sun"], PAL["lilac"])):
        s.rect(x + 92 + i * 26, y + 22 + i * 8, 20, 36 - i * 8, 6, c, sw=3)
    s.rect(x + 18, y + 74, 114, 10, 4, PAL["wood_pale"], sw=2.5)
    s.highlight(x + 24, y + 14, 30, 5, rot=0, op=0.6)


def floor(s):
    s.rect(0, FLOOR, W_BG, H_BG - FLOOR, 0, PAL["wood_pale"], grad=False, stroke=None)
    for i, y in enumerate(range(FLOOR, H_BG, 46)):
        s.line(0, y, W_BG, y, dark(PAL["wood_pale"], 0.18), w=2.5)
        off = (i % 2) * 90
        for x in range(off, W_BG + 180, 180):
            s.line(x, y, x, y + 46, dark(PAL["wood_pale"], 0.18), w=2.5)
    s.rect(-10, FLOOR - 10, W_BG + 20, 18, 6, PAL["teal"])
    # a round rug under the kitten (paws at row ~1010)
    s.ellipse(490, 1030, 300, 70, PAL["pink"])
    s.ellipse(490, 1030, 260, 52, None, stroke=light(PAL["pink"], 0.5), sw=5)
    for a in range(0, 360, 30):
        r = math.radians(a)
        s.paw(490 + 200 * math.cos(r), 1030 + 36 * math.sin(r), 5, fill=light(PAL["pink"], 0.5),
              stroke=None)
    # the waiting room's things on the floor in front of the rug, clear of the
    # panel and of the stop button (design (389,108))
    s.pet_bowl(96, py(-28), 104, PAL["sky_deep"], "water")
    s.toy_ball(262, py(-60), 30, PAL["sun"], PAL["coral"])
    carrier(s, 640, py(-60))


def carrier(s, cx, foot):
    """A pet carrier on the floor, its grille door facing us, a blanket inside."""
    w, h = 200, 130
    x0, y0 = cx - w / 2, foot - h
    s.ground_shadow(cx, foot + 2, w * 0.55, 10)
    s.rect(x0, y0, w, h, 30, PAL["lilac"])
    s.rect(x0 + 26, y0 + 20, w - 52, h - 34, 20, mix(PAL["navy"], OUTLINE, 0.35), grad=False, sw=3)
    s.ellipse(cx, y0 + h - 24, w / 2 - 36, 12, PAL["pink"], grad=False, stroke=None)
    for i in range(1, 6):
        x = x0 + 26 + (w - 52) * i / 6
        s.line(x, y0 + 22, x, y0 + h - 16, PAL["steel"], w=4)
    s.rect(x0 + 26, y0 + 20, w - 52, h - 34, 20, None, sw=3)
    s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx - 44, y0 + 2, cx, y0 - 40, cx + 44, y0 + 2),
           None, stroke=OUTLINE, sw=14)
    s.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx - 44, y0 + 2, cx, y0 - 40, cx + 44, y0 + 2),
           None, stroke=PAL["purple"], sw=8)
    s.highlight(x0 + 40, y0 + 12, 30, 5, rot=0, op=0.55)


# ---- height board ------------------------------------------------------------------------
BOARD_W, BOARD_H = 300, 540


def board(s, w, h, k=1.0):
    """A yellow measuring board: back plate with ruler marks, a mint foot plate."""
    sun = PAL["sun"]
    s.rect(w * 0.12, 6, w * 0.76, h - 40, 30 * k, sun)
    s.rect(w * 0.2, 24 * k, w * 0.6, h - 90 * k, 18 * k, light(sun, 0.45), sw=3 * k)
    n = 22
    for i in range(n + 1):
        y = 30 * k + i * (h - 110 * k) / n
        long_ = i % 5 == 0
        s.line(w * 0.2, y, w * 0.2 + (w * 0.2 if long_ else w * 0.1), y, OUTLINE, w=3 * k)
        s.line(w * 0.8, y, w * 0.8 - (w * 0.2 if long_ else w * 0.1), y, OUTLINE, w=3 * k)
    s.highlight(w * 0.24, 40 * k, 6 * k, 40 * k, rot=0, op=0.55)
    s.rect(4, h - 92 * k, w - 8, 86 * k, 30 * k, PAL["mint"])
    s.rect(20, h - 84 * k, w - 40, 14 * k, 7 * k, light(PAL["mint"], 0.5), grad=False, stroke=None)


@image("P2_UseTool_1.png", BOARD_W, BOARD_H,
       "height board standing at (543,636): spans y 366..906; the kitten put on it at (550,400) "
       "at 0.8 has her paws on the foot plate (local y ~82) and her ears at the stop line "
       "(local y 442 = design 808); the marker slides down its middle (local x 149, y 351..513)")
def height_board(s):
    board(s, BOARD_W, BOARD_H)


@image("P2_UseTool_7.png", 160, 290,
       "height board as carried at touch+(0,60): a smaller board (the hit box is the hidden "
       "panel icon 1 at the same offset), feet below the finger")
def height_board_carried(s):
    board(s, 160, 290, k=0.55)


@image("P2_UseTool_1_1.png", 240, 44,
       "height marker, child of the board at (149,513) sliding to (149,351): a coral head bar "
       "as wide as the board's face, centred on its middle, pointing both ways at the ruler")
def marker(s):
    s.rect(22, 8, 196, 28, 12, PAL["coral"])
    s.poly([(4, 22), (24, 6), (24, 38)], PAL["coral"], sw=3)
    s.poly([(236, 22), (216, 6), (216, 38)], PAL["coral"], sw=3)
    s.rect(110, 2, 20, 40, 8, light(PAL["coral"], 0.3), sw=3)
    s.highlight(60, 14, 30, 3, rot=0, op=0.6)


@image("P2_StopLine.png", 280, 16,
       "stop line, child of the board at (146,442), z 5: a dashed red line across the board "
       "where the kitten's ears reach; a stop counts while the marker's middle is within 8-12 "
       "units of it (y 430..450)")
def stop_line(s):
    s.rect(2, 3, 276, 10, 5, "#ffffff", grad=False, stroke=None, opacity=0.7)
    s.add('<line x1="8" y1="8" x2="272" y2="8" stroke="%s" stroke-width="6" '
          'stroke-dasharray="18 10" stroke-linecap="round"/>' % PAL["red"])


@image("P2_Stop_Btn.png", 150, 150,
       "stop button at (389,108) below the kitten on the board; its box is the tap area, a big "
       "round button for a small finger; it pulses to 1.2")
def stop_button(s):
    pts = [(75 + 68 * math.cos(math.radians(22.5 + 45 * i)),
            75 + 68 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    s.poly(pts, PAL["red"])
    pts2 = [(75 + 56 * math.cos(math.radians(22.5 + 45 * i)),
             75 + 56 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    s.poly(pts2, None, stroke="#ffffff", sw=4)
    s.text(75, 89, "STOP", 34, "#ffffff", spacing=1)
    s.highlight(50, 38, 22, 8, rot=-20, op=0.5)


# ---- weighing machine ---------------------------------------------------------------------
MACH_W, MACH_H = 400, 500


def machine(s, w, h, k=1.0):
    """A mint doctor's scale: a wide foot plate, a column at the right and a round dial."""
    mint = PAL["mint"]
    cx = w * 0.82
    dial_r = w * 0.14
    dial_y = dial_r + 8 * k
    s.rect(cx - 12 * k, dial_y, 24 * k, h - dial_y - 40 * k, 10 * k, dark(mint, 0.1))
    s.circle(cx, dial_y, dial_r, mint)
    s.circle(cx, dial_y, dial_r * 0.76, "#ffffff", sw=3 * k)
    for a in range(-120, 121, 30):
        r = math.radians(a - 90)
        s.line(cx + dial_r * 0.6 * math.cos(r), dial_y + dial_r * 0.6 * math.sin(r),
               cx + dial_r * 0.72 * math.cos(r), dial_y + dial_r * 0.72 * math.sin(r),
               OUTLINE, w=2.5 * k)
    s.line(cx, dial_y, cx + dial_r * 0.45, dial_y - dial_r * 0.4, PAL["red"], w=4 * k)
    s.circle(cx, dial_y, 5 * k, OUTLINE, grad=False, stroke=None)
    s.highlight(cx - dial_r * 0.5, dial_y - dial_r * 0.55, dial_r * 0.3, dial_r * 0.12, op=0.5)
    s.rect(6, h - 96 * k, w - 12, 88 * k, 34 * k, mint)
    s.rect(26, h - 92 * k, w - 52, 30 * k, 14 * k, light(mint, 0.45), sw=3 * k)
    for x in (0.2, 0.8):
        s.rect(w * x - 20 * k, h - 16 * k, 40 * k, 14 * k, 6 * k, dark(mint, 0.2), sw=3 * k)
    s.paw(w * 0.4, h - 40 * k, 10 * k, fill=light(mint, 0.5), stroke=None)


@image("P2_UseTool_2.png", MACH_W, MACH_H,
       "weighing machine at (543,636): spans x 343..743, y 386..886; the kitten at (550,430) at "
       "0.8 stands on its foot plate (paws ~478, local ~92); the dial sits top-right (design "
       "~(673,836)), clear of her head")
def weighing_machine(s):
    machine(s, MACH_W, MACH_H)


@image("P2_UseTool_8.png", 200, 250,
       "weighing machine as carried at touch+(0,60) (the hit box is the hidden panel icon 2)")
def weighing_machine_carried(s):
    machine(s, 200, 250, k=0.5)


# ---- hanging meat --------------------------------------------------------------------------
@image("P2_hanging-meat.png", 170, 560,
       "hanging meat, anchor top centre at (300,1378), unrolled 0->1 in y: the top 226 units "
       "are above the visible top (y 1152), so the string is long and the ham hangs at design "
       "y ~818..990, above the kitten's head to make her look up and open her mouth")
def hanging_meat(s):
    s.line(85, 0, 85, 400, OUTLINE, w=9)
    s.line(85, 0, 85, 400, PAL["wood_pale"], w=4)
    s.path("M 85 396 q -14 6 -6 20 q 10 10 16 -4", None, stroke=OUTLINE, sw=4)
    # a ham on the bone, hanging by its knuckle
    s.rect(72, 400, 26, 40, 10, "#ffffff")
    s.circle(70, 406, 11, "#ffffff")
    s.circle(100, 406, 11, "#ffffff")
    s.path("M 85 428 C 150 436 166 500 148 528 C 130 556 40 556 22 528 C 4 500 20 436 85 428 Z",
           PAL["coral"])
    s.path("M 85 446 C 130 452 142 498 130 516 C 116 536 54 536 40 516 C 28 498 40 452 85 446 Z",
           light(PAL["coral"], 0.35), stroke=None)
    for y in (470, 496, 520):
        s.line(40, y, 130, y - 12, dark(PAL["coral"], 0.2), w=3)
    s.highlight(52, 460, 14, 9, op=0.55)


# ---- eye close-up backdrop --------------------------------------------------------------------
@image("P2_black.png", 768, 1280,
       "eye close-up backdrop at (384,512): the left popup shows it at 1.0 in the layer "
       "squashed 0.8 (1280 x 0.8 = 1024 covers the window), the right popup at 1.5; a deep "
       "night blue, darker at the edges, so the eye stands out")
def black(s):
    s.rect(0, 0, 768, 1280, 0, s.radgrad([(0, "#2a3558", 0.94), (1, "#121829", 0.97)]),
           grad=False, stroke=None)

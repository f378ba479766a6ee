"""Treadmill room pictures: the gym background, the machine seen from the
front, its three belt frames and shadow, the press buttons and the replay
button (the dimmer, PopUp_Bg.png, is the feeding's picture).

The treadmill layer is squashed to 0.8 in y and the game scales the
background back by 1.25, so the background is 768 x 1024 and its pixel row py
shows the layer height y where py = 512 - 0.8 (y - 512).
The machine is centred at (407, 473); the kitten's paws stand at layer y 469,
on the belt a little behind its middle."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

W_BG, H_BG = 768, 1024


def py(y):
    """Background row of a layer height."""
    return 512 - 0.8 * (y - 512)


# ---- background --------------------------------------------------------------------
FLOOR = py(560)  # the wall meets the floor a little behind the machine


@image("Ph_5_bg.png", W_BG, H_BG,
       "full-screen gym background at the window centre; the game scales it 1.25 in y inside the "
       "layer squashed 0.8, so 768 x 1024 fills the window; the floor starts behind the machine "
       "(layer y 560) and the top row stays calm under the speed bar")
def background(s):
    s.rect(0, 0, W_BG, FLOOR, 0, s.lingrad([(0, PAL["sky_pale"]), (1, PAL["cream"])]),
           grad=False, stroke=None)
    # soft stripes on the wall
    for x in range(0, W_BG, 96):
        s.rect(x, 0, 48, FLOOR, 0, "#ffffff", grad=False, stroke=None, opacity=0.28)
    # bunting under the speed bar
    s.stroke_path("M -10 150 Q 192 200 384 150 Q 576 200 778 150", PAL["wood_deep"], w=3)
    cols = [PAL["coral"], PAL["sun"], PAL["mint"], PAL["blue"], PAL["pink"]]
    for i in range(13):
        t = (i + 0.5) / 13.0
        x = -10 + 788 * t
        local = (t * 2) % 1.0
        y = 150 + 4 * 25 * local * (1 - local) * 2 / 2 + 2
        s.poly([(x - 20, y - 2), (x + 20, y - 2), (x, y + 38)], cols[i % len(cols)], sw=3)
    window(s, 70, 230, 250, 250)
    poster(s, 560, 250)
    clock(s, 660, 470 - 80, 44)
    floor(s)


def window(s, x, y, w, h):
    s.rect(x - 14, y - 14, w + 28, h + 28, 50, PAL["wood_pale"])
    s.rect(x, y, w, h, 40, s.lingrad([(0, PAL["sky_deep"]), (0.75, PAL["sky"]), (1, PAL["sky_pale"])]),
           grad=False)
    s.circle(x + 190, y + 64, 30, PAL["sun"], stroke=None)
    s.highlight(x + 180, y + 54, 12, 8, op=0.6)
    for cx, cy, k in ((x + 70, y + 80, 1.0), (x + 150, y + 140, 0.7)):
        for dx, dy, r in ((-26, 6, 18), (0, -6, 24), (26, 6, 18)):
            s.circle(cx + dx * k, cy + dy * k, r * k, "#ffffff", grad=False, stroke=None)
    s.path("M %d %d Q %d %d %d %d L %d %d L %d %d Z" % (
        x + 2, y + h - 70, x + w * 0.45, y + h - 120, x + w - 2, y + h - 60,
        x + w - 2, y + h - 2, x + 2, y + h - 2), PAL["grass"], stroke=None)
    s.rect(x, y, w, h, 40, None, sw=4)
    s.line(x + w / 2, y, x + w / 2, y + h, PAL["wood_pale"], w=12)
    s.line(x, y + h / 2, x + w, y + h / 2, PAL["wood_pale"], w=12)
    s.rect(x - 24, y + h + 6, w + 48, 22, 10, PAL["wood"])


def poster(s, cx, y):
    w, h = 150, 190
    s.rect(cx - w / 2, y, w, h, 22, PAL["pink_pale"])
    s.heart(cx, y + 78, 34, PAL["coral"])
    s.highlight(cx - 18, y + 58, 10, 6, op=0.6)
    for i, c in enumerate((PAL["mint"], PAL["sun"], PAL["blue"])):
        s.rect(cx - 48 + i * 34, y + 130, 28, 36, 8, c, sw=3)
    s.circle(cx, y - 2, 8, PAL["red"], sw=3)


def clock(s, cx, cy, r):
    s.circle(cx, cy, r + 8, PAL["teal"])
    s.circle(cx, cy, r, "#ffffff", grad=False, sw=3)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + math.sin(a) * r * 0.78, cy - math.cos(a) * r * 0.78,
               cx + math.sin(a) * r * 0.9, cy - math.cos(a) * r * 0.9, OUTLINE, w=3)
    s.line(cx, cy, cx + r * 0.45, cy - r * 0.2, OUTLINE, w=5)
    s.line(cx, cy, cx - r * 0.1, cy - r * 0.66, OUTLINE, w=4)
    s.circle(cx, cy, 5, PAL["coral"], stroke=None)
    s.highlight(cx - r * 0.4, cy - r * 0.5, r * 0.3, r * 0.15, op=0.5)


def floor(s):
    s.rect(0, FLOOR, W_BG, H_BG - FLOOR, 0, s.lingrad([(0, PAL["wood_pale"]), (1, PAL["wood"])]),
           grad=False, stroke=None)
    # planks running towards the viewer from a point far behind the machine
    vx, vy = 384, FLOOR - 500
    for i in range(-12, 13):
        x = 384 + i * 90
        t = (FLOOR - vy) / (H_BG - vy)
        s.line(vx + (x - vx) * t, FLOOR, x, H_BG, dark(PAL["wood_pale"], 0.25), w=2.5)
    for k, yy in enumerate((FLOOR + 40, FLOOR + 110, FLOOR + 220, FLOOR + 380)):
        s.line(0, yy, W_BG, yy, dark(PAL["wood_pale"], 0.18), w=2, opacity=0.7)
    # skirting board
    s.rect(-10, FLOOR - 16, W_BG + 20, 20, 6, PAL["teal"], sw=3)
    # a round mat under the machine
    s.ellipse(406, py(300), 350, 80, PAL["mint"], sw=3, opacity=0.9)
    s.ellipse(406, py(300), 320, 66, None, stroke=light(PAL["mint"], 0.5), sw=4, opacity=0.9)


# ---- the machine -----------------------------------------------------------------------
TM_W, TM_H = 560, 480
BACK_R, FRONT_R = 182, 368          # belt edges, picture rows (layer y 531 .. 345)
BACK_X = (152, 408)                 # belt width at the back edge
FRONT_X = (46, 514)                 # and at the front edge


def belt_x(r):
    t = (r - BACK_R) / (FRONT_R - BACK_R)
    return (BACK_X[0] + (FRONT_X[0] - BACK_X[0]) * t, BACK_X[1] + (FRONT_X[1] - BACK_X[1]) * t)


BELT = mix(PAL["navy"], OUTLINE, 0.45)


def belt(s, phase):
    """The running belt at one third of a slat step further for each frame."""
    pts = [(BACK_X[0], BACK_R), (BACK_X[1], BACK_R), (FRONT_X[1], FRONT_R), (FRONT_X[0], FRONT_R)]
    s.poly(pts, BELT, grad=False, sw=3)
    n = 8
    for i in range(n + 1):
        t = ((i + phase) % n) / n
        r = BACK_R + (FRONT_R - BACK_R) * (t ** 1.35)
        th = 3 + 7 * t
        if r + th > FRONT_R - 2:
            continue
        a0, a1 = belt_x(r)
        b0, b1 = belt_x(r + th)
        s.poly([(a0 + 4, r), (a1 - 4, r), (b1 - 4, r + th), (b0 + 4, r + th)],
               mix(BELT, "#ffffff", 0.32), grad=False, stroke=None)
    # sheen along the middle, moving with the belt
    s.poly(pts, s.lingrad([(0, "#ffffff", 0.0), (0.5, "#ffffff", 0.10), (1, "#ffffff", 0.0)],
                          x1=0, y1=0, x2=1, y2=0), grad=False, stroke=None)


def machine(s):
    steel = PAL["steel"]
    # posts up from the back corners of the deck to the console
    for (x0, x1) in ((150, 112), (410, 448)):
        s.path("M %d %d L %d %d L %d %d L %d %d Z" % (x0 - 12, 190, x1 - 12, 80, x1 + 12, 80, x0 + 12, 190),
               PAL["grey"], sw=3.5)
    # handles reaching forwards from the posts
    for side in (-1, 1):
        px = 280 + side * 150
        ex = 280 + side * 236
        s.stroke_path("M %d 120 Q %d 118 %d 170" % (px, ex, ex), OUTLINE, w=18)
        s.stroke_path("M %d 120 Q %d 118 %d 170" % (px, ex, ex), PAL["coral"], w=11)
    # console
    s.rect(70, 14, 420, 84, 30, PAL["teal"])
    s.rect(200, 26, 160, 56, 16, PAL["sky_pale"], sw=3)
    s.heart(280, 50, 12, PAL["coral"], sw=2.5)
    for i, c in enumerate((PAL["sun"], PAL["coral"])):
        s.circle(110 + i * 42, 56, 14, c, sw=3)
        s.circle(450 - i * 42, 56, 14, c, sw=3)
    s.highlight(110, 28, 30, 7, rot=-4, op=0.5)
    # deck housing around the belt, then its front face and feet
    s.poly([(BACK_X[0] - 18, BACK_R - 12), (BACK_X[1] + 18, BACK_R - 12),
            (FRONT_X[1] + 20, FRONT_R + 14), (FRONT_X[0] - 20, FRONT_R + 14)], steel, sw=4)
    s.rect(FRONT_X[0] - 22, FRONT_R + 10, FRONT_X[1] - FRONT_X[0] + 44, 44, 18, PAL["navy"])
    s.rect(FRONT_X[0] + 10, FRONT_R + 18, 120, 8, 4, "#ffffff", grad=False, stroke=None, opacity=0.35)
    for fx in (60, 440):
        s.rect(fx, FRONT_R + 50, 60, 26, 10, PAL["grey_deep"], sw=3)
    belt(s, 0.0)


@image("cardio-Machines.png", TM_W, TM_H,
       "the treadmill seen from the front at (407,473): its belt (layer y 345..531) carries the "
       "kitten's paws at layer y 469, the console behind her head at the top, and the two press "
       "buttons (172,201) and (624,201) stay clear below its feet (layer y 233)")
def treadmill(s):
    machine(s)


def belt_frame(k):
    def draw(s):
        belt(s, -k / 3.0)
    return draw


for _k in (1, 2, 3):
    image("Machine_Animaiotn_%d.png" % _k, TM_W, TM_H,
          "belt frame %d of 3 over the treadmill at (407,473), the same size so it lies exactly on "
          "the belt: only the belt is drawn, its slats one third of a step further back each "
          "frame (0.2 s a frame, 0.1 s once the kitten runs)" % _k)(belt_frame(_k))


@image("Machines_shadow.png", 600, 500,
       "the treadmill's shadow, its child at its centre behind it: 20 wider and taller than the "
       "machine so the soft floor shadow shows around its feet")
def machine_shadow(s):
    s.ground_shadow(300, 452, 292, 40, op=0.26)
    s.ground_shadow(300, 452, 240, 28, op=0.12)


# ---- buttons and dimmer -----------------------------------------------------------------
@image("Ph_5_PRESS.png", 150, 106,
       "press button at the bottom corners (172,201) and (624,201): a big round button seen from "
       "above at a slant, its box (the tap area, still thumb-sized) spanning y 148..254, clear of "
       "the timer badge (top y 139) under the left one")
def press(s):
    s.ellipse(75, 64, 71, 38, PAL["grey_deep"])
    s.ellipse(75, 56, 71, 40, PAL["steel"])
    s.ellipse(75, 47, 57, 32, PAL["red"])
    s.ellipse(75, 43, 50, 26, PAL["coral"], stroke=None)
    s.paw(75, 46, 13, fill="#ffffff", stroke=dark(PAL["red"], 0.3), sw=3)
    s.highlight(52, 28, 18, 7, op=0.6)


@image("Ph_5_reset.png", 160, 160,
       "replay button at (421,345), slides in from 500 to the left and pulses 0.8..1; its box is "
       "the tap area")
def reset(s):
    s.circle(80, 80, 74, PAL["sun"])
    s.circle(80, 80, 60, light(PAL["sun"], 0.45), grad=False, stroke=None, opacity=0.6)
    # round arrow: most of a circle, clockwise, its head at the top pointing on
    r = 32
    a0, a1 = math.radians(-40), math.radians(250)
    x0, y0 = 80 + r * math.cos(a0), 84 + r * math.sin(a0)
    x1, y1 = 80 + r * math.cos(a1), 84 + r * math.sin(a1)
    d = "M %.1f %.1f A %d %d 0 1 1 %.1f %.1f" % (x0, y0, r, r, x1, y1)
    tx, ty = -math.sin(a1), math.cos(a1)      # clockwise along the circle
    nx, ny = math.cos(a1), math.sin(a1)       # outwards
    head = [(x1 + tx * 22, y1 + ty * 22), (x1 + nx * 19 - tx * 4, y1 + ny * 19 - ty * 4),
            (x1 - nx * 19 - tx * 4, y1 - ny * 19 - ty * 4)]
    # outlines first, then the white on top, so arc and head read as one
    s.stroke_path(d, OUTLINE, w=22)
    s.poly(head, OUTLINE, grad=False, sw=9)
    s.stroke_path(d, "#ffffff", w=13)
    s.poly(head, "#ffffff", grad=False, stroke=None)
    s.highlight(52, 36, 22, 10, op=0.6)

"""The nose popup: the magnified nose with its four germ spots, the close
button, and the laser with its beam.

The popup is a full-screen layer inside the squashed nose-care layer; its
pictures are drawn at their natural proportions (see nose_scene). The laser is
placed by its centre; its beam hangs at (5,1080) of the laser picture and the
game tests the spots against a probe at finger+(-65,90), i.e. 590 above the
laser's centre: the laser is 140 x 1200, its lens at the upper left (120 below
the top), and the beam runs 110 straight up from the lens to the probe."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix
from nose_scene import germ

BIG_W, BIG_H = 440, 560  # at the window centre: layer x 164..604, y 232..792


@image("Big_nose.png", BIG_W, BIG_H,
       "magnified nose at the window centre in the popup: spans layer x 164..604, y 232..792, so "
       "the close button (581,808), drawn beneath it, shows above its top-right corner and the spots (305,587), "
       "(457,592), (444,391), (281,420) lie on the nose; mirrored for the right patch")
def big_nose(s):
    w, h = s.w, s.h
    s.rect(4, 4, w - 8, h - 8, 70, PAL["sky_deep"])
    s.rect(20, 20, w - 40, h - 40, 56, light(PAL["fur"], 0.55), sw=3)
    rnd = random.Random(3)
    for _ in range(70):
        x, y = rnd.uniform(40, w - 40), rnd.uniform(40, h - 40)
        s.line(x, y, x + rnd.uniform(-8, 8), y - 14, PAL["fur_deep"], w=2.5, opacity=0.5)
    cx, cy = w / 2, h * 0.52
    d = ("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f "
         "C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
             cx, cy - 130,
             cx + 100, cy - 180, cx + 195, cy - 140, cx + 185, cy - 35,
             cx + 175, cy + 70, cx + 80, cy + 140, cx, cy + 160,
             cx - 80, cy + 140, cx - 175, cy + 70, cx - 185, cy - 35,
             cx - 195, cy - 140, cx - 100, cy - 180, cx, cy - 130))
    s.path(d, PAL["nose"], sw=5)
    s.highlight(cx - 100, cy - 130, 70, 20, rot=-10, op=0.5)
    for nx in (cx - 90, cx + 90):
        s.ellipse(nx, cy + 60, 44, 24, dark(PAL["nose"], 0.55), grad=False, sw=3)


@image("nosepopup_close-button.png", 80, 80,
       "popup close button at (581,808), on the magnified nose's top-right corner; its box is "
       "the tap area")
def close_button(s):
    w, h = s.w, s.h
    r = min(w, h) / 2 - 4
    s.circle(w / 2, h / 2, r, PAL["red"])
    s.highlight(w / 2 - r * 0.35, h / 2 - r * 0.45, r * 0.35, r * 0.18, op=0.6)
    k = r * 0.45
    s.line(w / 2 - k, h / 2 - k, w / 2 + k, h / 2 + k, "#ffffff", w=8)
    s.line(w / 2 + k, h / 2 - k, w / 2 - k, h / 2 + k, "#ffffff", w=8)


def spot(s, seed, color):
    w, h = s.w, s.h
    rnd = random.Random(seed)
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = (w / 2 - 10) * (1 + 0.12 * rnd.uniform(-1, 1))
        pts.append((w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r))
    s.poly(pts, light(color, 0.4), sw=3)
    germ(s, w / 2, h / 2, 24, color)


for _n, (_seed, _col) in enumerate(((1, PAL["grass"]), (2, PAL["lilac"]), (3, PAL["grass_deep"]),
                                     (4, PAL["teal"])), start=1):
    def _make(n=_n, seed=_seed, col=_col):
        extra = (" Also the invisible laser probe at scale 0.5 (55 x 55 box) at finger+(-65,90)"
                 if n == 1 else "")
        @image("Minigame_injary%d.png" % n, 110, 110,
               "germ spot %d on the magnified nose; its centre must fall inside the laser probe's "
               "box, so a spot is hit with the finger within ~27 of spot+(65,-90).%s" % (n, extra))
        def _spot(s):
            spot(s, seed, col)
    _make()


LASER_W, LASER_H = 140, 1200
LENS = (5, LASER_H - 1080)  # SVG coordinates of (5,1080)


@image("Tool_Use3.png", LASER_W, LASER_H,
       "laser in the popup, placed at (410,-360): a pen 320 long at the top of the picture, so "
       "resting it stands from y 240 down to ~-80, whole above the screen's edge, and its box is "
       "the tap that starts firing; carried at finger-(0,500) (top 100 above the finger, the "
       "finger on its grip). The beam hangs at (5,1080) of this picture, the lens at the upper "
       "left; the body lies right of x 30 so the beam going up from the lens stays in sight")
def laser(s):
    lx, ly = LENS
    s.rect(34, 10, 100, 310, 40, PAL["purple"])
    s.rect(34, 170, 100, 22, 6, PAL["sun"], sw=3)
    s.rect(34, 250, 100, 22, 6, PAL["sun"], sw=3)
    s.circle(92, 221, 14, PAL["red"], sw=3)
    s.highlight(60, 80, 8, 50, rot=0, op=0.5)
    s.path("M 40 %d L %d %d L %d %d L 40 %d Z" % (ly - 34, lx + 4, ly - 14, lx + 4, ly + 14, ly + 34),
           PAL["steel"], sw=3)
    s.circle(lx + 9, ly, 9, PAL["coral"], sw=3)
    s.circle(lx + 9, ly, 4, "#ffffff", grad=False, stroke=None)


BEAM = 260
BEAM_LEN = 110
BEAM_TURN = 360 - 331.08  # the game turns the beam 331.08 (28.92 anticlockwise)


@image("Layer-2.png", BEAM, BEAM,
       "laser beam, centred on the laser's lens (a child at (5,1080), behind it) and turned 331.08 "
       "degrees by the game: drawn leaning 28.92 degrees clockwise so it then points straight up, "
       "110 long, ending on the probe point where the spots are hit; it pulses in y while firing")
def beam(s):
    c = BEAM / 2
    a = math.radians(BEAM_TURN)
    ex, ey = c + math.sin(a) * BEAM_LEN, c - math.cos(a) * BEAM_LEN
    glow = s.blur(5)
    s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="18" '
          'stroke-linecap="round" opacity="0.6" filter="%s"/>' % (c, c, ex, ey, PAL["red"], glow))
    s.line(c, c, ex, ey, PAL["red"], w=8)
    s.line(c, c, ex, ey, light(PAL["pink_pale"], 0.3), w=3)
    s.add('<circle cx="%.1f" cy="%.1f" r="22" fill="%s" opacity="0.55" filter="%s"/>'
          % (ex, ey, PAL["coral"], glow))
    s.circle(ex, ey, 9, "#ffffff", grad=False, stroke=PAL["red"], sw=3)

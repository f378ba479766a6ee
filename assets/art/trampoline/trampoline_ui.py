"""Trampoline play pictures: the swing gauge, its overlay and marker, the
progress frame and fill, and the retry button.

Design units (layer y includes the 132 top offset). The gauge sits at
(389,1096): a tap counts as good while the marker's x is 333..450, i.e.
-56..+61 from the gauge's centre; the marker swings x 210..560."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

GAUGE_W, GAUGE_H = 420, 76
GAUGE_X0 = 389 - GAUGE_W / 2          # design x of the gauge's left edge (179)
GOOD = (333 - GAUGE_X0, 450 - GAUGE_X0)   # good zone in gauge columns (154..271)
BAR_Y, BAR_H = 14, 48                 # the coloured bar inside the gauge picture


@image("Jumping_Progress_3.png", GAUGE_W, GAUGE_H,
       "swing gauge at (389,1096): 420 wide spans x 179..599, past the marker's swing 210..560; "
       "three zones drawn where the game judges a tap: too weak (blue) left of x 333, good (green) "
       "333..450, too strong (red) from 450")
def gauge(s):
    x0, x1 = 8, GAUGE_W - 8
    g0, g1 = GOOD
    s.rect(x0, BAR_Y, x1 - x0, BAR_H, 22, PAL["cream"])
    s.add('<clipPath id="bar"><rect x="%d" y="%d" width="%d" height="%d" rx="22"/></clipPath>'
          % (x0, BAR_Y, x1 - x0, BAR_H))
    s.add('<g clip-path="url(#bar)">')
    s.rect(x0, BAR_Y, g0 - x0, BAR_H, 0, PAL["sky"], stroke=None)
    s.rect(g0, BAR_Y, g1 - g0, BAR_H, 0, PAL["grass"], stroke=None)
    s.rect(g1, BAR_Y, x1 - g1, BAR_H, 0, s.lingrad([(0, PAL["orange"]), (1, PAL["red"])], x2=1, y2=0),
           grad=False, stroke=None)
    s.add("</g>")
    # zone marks: a feather (soft), a star (just right), a zigzag (too hard)
    s.star((g0 + g1) / 2, BAR_Y + BAR_H / 2, 15, 7, fill=PAL["sun"], sw=2.5)
    s.heart(g0 / 2 + x0 / 2 + 12, BAR_Y + BAR_H / 2 - 2, 9, fill="#ffffff", sw=2.5)
    zx = (g1 + x1) / 2
    s.polyline([(zx - 18, BAR_Y + 32), (zx - 6, BAR_Y + 14), (zx + 4, BAR_Y + 32), (zx + 16, BAR_Y + 14)],
               color="#ffffff", w=5)


@image("Jumping_Progress_2.png", GAUGE_W, GAUGE_H,
       "gauge overlay at (389,1096), same registration as the gauge: its frame, gloss and the two "
       "white lines on the good zone's edges (x 333 and 450)")
def gauge_overlay(s):
    x0, x1 = 8, GAUGE_W - 8
    for x in GOOD:
        s.line(x, BAR_Y + 2, x, BAR_Y + BAR_H - 2, "#ffffff", w=4)
    s.rect(x0, BAR_Y, x1 - x0, BAR_H, 22, None, sw=5)
    s.rect(x0 + 16, BAR_Y + 6, x1 - x0 - 32, 9, 4.5, "#ffffff", grad=False, stroke=None, opacity=0.45)


@image("Jumping_Progress_1.png", 100, 140,
       "swinging marker shown at scale 0.48 (48 x 67) at y 1052: an upward pointer whose tip, at the "
       "top centre, reaches into the gauge's bar (design y ~1085) right above the x the game judges",
       k=2.0)
def marker(s):
    s.path("M 50 6 L 90 70 Q 96 80 86 84 L 70 84 L 70 124 Q 70 134 60 134 L 40 134 Q 30 134 30 124 "
           "L 30 84 L 14 84 Q 4 80 10 70 Z", PAL["sun"])
    s.path("M 50 22 L 30 70 L 44 70 Z", "#ffffff", grad=False, stroke=None, opacity=0.45)


FRAME_W, FRAME_H = 560, 96
FILL_W, FILL_H = 420, 44


@image("JumpingView_Progerss_1.png", FRAME_W, FRAME_H,
       "progress frame at (384,73): spans x 104..664; a paw badge on the left (around x 150) and the "
       "bar's slot x 222..652 that holds the fill centred at (437,73)")
def progress_frame(s):
    fx0 = 437 - FILL_W / 2 - (384 - FRAME_W / 2)     # slot left in the picture (118)
    s.rect(70, 14, FRAME_W - 76, FRAME_H - 28, 30, PAL["wood_pale"])
    s.rect(fx0 - 5, (FRAME_H - FILL_H) / 2 - 5, FILL_W + 10, FILL_H + 10, 24, dark(PAL["wood"], 0.3))
    s.circle(48, FRAME_H / 2, 42, PAL["sun"])
    s.paw(48, FRAME_H / 2 + 2, 13, fill=PAL["coral"], sw=2.5)
    s.highlight(34, 24, 12, 6, op=0.55)


@image("JumpingView_Progerss_2.png", FILL_W, FILL_H,
       "progress fill: bar-type progress from the left at (437,73), 420 x 44 fits the frame's slot; "
       "each good tap uncovers 42 of it")
def progress_fill(s):
    s.rect(2, 2, FILL_W - 4, FILL_H - 4, 20, PAL["grass"])
    for x in range(20, FILL_W, 36):
        s.path("M %d 4 L %d 4 L %d %d L %d %d Z" % (x, x + 14, x - 4, FILL_H - 4, x - 18, FILL_H - 4),
               "#ffffff", grad=False, stroke=None, opacity=0.22)
    s.rect(14, 7, FILL_W - 28, 8, 4, "#ffffff", grad=False, stroke=None, opacity=0.45)


@image("Setting_Retry.png", 180, 180,
       "retry button that slides to (384,365) after a failure: 180 is a big, easy tap box (shown "
       "144 high under the squash) over the kitten and the trampoline")
def retry(s):
    s.circle(90, 94, 80, dark(PAL["orange"], 0.3), grad=False)
    s.circle(90, 88, 80, PAL["orange"])
    s.circle(90, 88, 64, light(PAL["orange"], 0.45), grad=False, stroke=None, opacity=0.5)
    # a round arrow, running anticlockwise and ending at the upper right
    r = 36
    a0, a1 = math.radians(-50), math.radians(200)
    p0 = (90 + r * math.cos(a0), 88 + r * math.sin(a0))
    p1 = (90 + r * math.cos(a1), 88 + r * math.sin(a1))
    d = "M %.1f %.1f A %d %d 0 1 0 %.1f %.1f" % (p1[0], p1[1], r, r, p0[0], p0[1])
    s.stroke_path(d, color=OUTLINE, w=22)
    s.stroke_path(d, color="#ffffff", w=13)
    # arrow head along the arc's direction at its end (up and to the left)
    tx, ty = math.sin(a0), -math.cos(a0)
    nx, ny = -ty, tx
    tip = (p0[0] + tx * 20, p0[1] + ty * 20)
    s.poly([tip, (p0[0] + nx * 20 - tx * 4, p0[1] + ny * 20 - ty * 4),
            (p0[0] - nx * 20 - tx * 4, p0[1] - ny * 20 - ty * 4)], "#ffffff", grad=False, sw=4)
    s.highlight(58, 40, 22, 10, op=0.55)

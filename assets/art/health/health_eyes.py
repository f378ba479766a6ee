"""The eye close-ups: the kitten's eye in her fur, the eyeball, the redness the
drops wash away, the dropper and its drop. The left close-up shows the same
pictures mirrored."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

EYE_W, EYE_H = 640, 480
# the eye's opening, in picture pixels (the eyeball P2_eye_2 sits at its centre)
OPEN_RX, OPEN_RY = 230, 150


IRIS, PUPIL = "#6b4128", "#2e1a10"   # her eyes' brown, as on the kitten everywhere else
INSET = 8                            # the card's outline lies wholly inside the picture


@image("P2_eye_1.png", EYE_W, EYE_H,
       "eye close-up at (412,423) (mirrored in the left popup): a rounded card of tabby fur, its "
       "outline whole on every side (so the mirrored copy is as finished as the other), with the "
       "eye's opening (460 x 300) in the middle; the eyeball (407,427) sits in it and the "
       "redness (375,485) lies on its upper white")
def eye_1(s):
    cx, cy = EYE_W / 2, EYE_H / 2
    x0, y0, w, h, r = INSET, INSET, EYE_W - 2 * INSET, EYE_H - 2 * INSET, 110
    s.raw_def('<clipPath id="card"><rect x="%d" y="%d" width="%d" height="%d" rx="%d"/></clipPath>'
              % (x0, y0, w, h, r))
    s.rect(x0, y0, w, h, r, PAL["fur"], stroke=None)
    s.add('<g clip-path="url(#card)">')
    for x in range(70, EYE_W - 40, 90):
        s.stroke_path("M %d 14 q 20 40 0 80" % x, color=PAL["fur_deep"], w=14)
        s.stroke_path("M %d %d q 20 -40 0 -80" % (x + 40, EYE_H - 14), color=PAL["fur_deep"], w=14)
    s.add("</g>")
    s.rect(x0, y0, w, h, r, None, sw=6)
    s.highlight(130, 62, 80, 22, rot=-10, op=0.35)
    # the opening: white of the eye with soft lids
    d = "M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - OPEN_RX, cy, cx, cy - OPEN_RY * 1.9, cx + OPEN_RX, cy, cx, cy + OPEN_RY * 1.5,
        cx - OPEN_RX, cy)
    s.path(d, "#ffffff", sw=7)
    s.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (
        cx - OPEN_RX - 10, cy - 6, cx, cy - OPEN_RY * 2.05, cx + OPEN_RX + 20, cy - 20),
        color=OUTLINE, w=10)
    for dx in (-120, -40, 40, 120):
        s.line(cx + dx, cy - OPEN_RY * 0.9 - abs(dx) * 0.05 - 14, cx + dx * 1.25,
               cy - OPEN_RY * 1.1 - abs(dx) * 0.05 - 30, OUTLINE, w=7)
    s.ellipse(cx + 150, cy + 150, 60, 26, PAL["pink"], grad=False, stroke=None, opacity=0.6)


@image("P2_eye_2.png", 240, 240,
       "eyeball at (407,427) in the eye's opening: a big brown iris (her eyes' colour) with a dark "
       "pupil and two white glints (the house eye, close up)")
def eye_2(s):
    s.circle(120, 120, 112, IRIS)
    s.circle(120, 120, 88, None, stroke=light(IRIS, 0.25), sw=4)
    s.circle(120, 120, 62, PUPIL, grad=False, stroke=None)
    s.circle(90, 84, 26, "#ffffff", grad=False, stroke=None)
    s.circle(150, 152, 11, "#ffffff", grad=False, stroke=None)


@image("P1_red_Eye_part.png", 220, 120,
       "redness on the white of the eye, right popup (375,485), left (443,488) mirrored: pink "
       "blush with little red veins; it hides 3 s after a drop lands and its being shown picks "
       "which eye hints appear")
def red_part(s):
    s.ellipse(110, 62, 104, 54, s.radgrad([(0, PAL["red"], 0.55), (1, PAL["red"], 0)]),
              grad=False, stroke=None)
    for d in ("M 20 70 q 30 -20 60 -10 q 20 6 36 -16", "M 60 100 q 20 -30 56 -30",
              "M 200 50 q -30 10 -54 0 q -16 -6 -30 10", "M 170 96 q -20 -20 -50 -26"):
        s.stroke_path(d, color=PAL["red"], w=4)


@image("P2_droper.png", 100, 230,
       "eye dropper: rest (663,581) right, (79,512) left; drawn at touch-(0,50) while held and "
       "its box (100 x 230) must meet the drop-target arrow; the glass tip is at its lower "
       "left, where the drop hangs (child at (41,14))")
def dropper(s):
    with s.g("rotate(12 41 216)"):
        s.path("M 33 96 L 49 96 L 46 206 Q 41 220 36 206 Z", mix(PAL["sky_pale"], "#ffffff", 0.3))
        s.rect(37, 150, 8, 54, 4, PAL["water"], grad=False, stroke=None, opacity=0.8)
        s.rect(22, 80, 38, 22, 8, PAL["steel"], sw=3.5)
        s.path("M 24 82 C 8 20 74 20 58 82 Z", PAL["coral"])
        s.highlight(32, 44, 6, 14, rot=-10, op=0.55)
        s.highlight(38, 120, 2, 20, rot=0, op=0.7)


@image("P2_Eye_drop.png", 26, 34,
       "a drop, child of the dropper at (41,14) (its tip); falls 50 units in 0.5 s onto the eye")
def eye_drop(s):
    s.path("M 13 3 C 2 16 2 30 13 31 C 24 30 24 16 13 3 Z", PAL["water"], sw=3)
    s.highlight(10, 20, 3, 5, op=0.8)

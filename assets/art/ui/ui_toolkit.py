"""Shared toolkit pictures: hints, checklist popup, round fade, shadow, menu button."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix


@image("Level_Char_shadow.png", 64, 22,
       "small soft oval shown enlarged (x4 home, x5.5 bath, x4.5 others, x1 under the map kittens): "
       "64 wide is a kitten's footprint on the map and ~256-350 under the big kitten")
def char_shadow(s):
    f = s.blur(2.2)
    s.add('<ellipse cx="32" cy="11" rx="27" ry="7.5" fill="%s" opacity="0.38" filter="%s"/>' % (OUTLINE, f))
    s.add('<ellipse cx="32" cy="11" rx="18" ry="4.5" fill="%s" opacity="0.22" filter="%s"/>' % (OUTLINE, f))


@image("Common_Indication_Hand.png", 140, 150,
       "hint hand at scale 1, placed 50 right of the point it shows: the fingertip sits at (20,75), "
       "i.e. 50 left of the picture centre, at its vertical middle")
def hint_hand(s):
    tipx, tipy = 20, 75
    skin = "#ffe0c2"
    # drawn with the fingertip at the local origin, finger along +x, then tilted up-left
    with s.g("translate(%d %d) rotate(24) scale(0.8)" % (tipx, tipy)):
        s.rect(104, -22, 26, 70, 9, PAL["blue"])                       # sleeve cuff
        s.path("M 50 -14 C 58 -24 90 -26 106 -18 L 108 44 C 96 56 66 58 52 48 "
               "C 40 38 40 0 50 -14 Z", skin)                         # fist
        for y in (6, 20, 34):                                          # curled fingers
            s.path("M 56 %d C 40 %d 40 %d 56 %d" % (y - 7, y - 7, y + 7, y + 7), skin, sw=3.5)
        s.path("M 60 -12 L 10 -12 C -5 -12 -5 12 10 12 L 60 12 Z", skin)   # index finger
        s.stroke_path("M 12 -6 q -4 6 0 12", w=2.5, opacity=0.45)       # nail
        s.path("M 64 -14 C 70 -34 92 -38 96 -26 C 98 -20 90 -16 84 -14 Z", skin, sw=3.5)  # thumb
        s.highlight(30, -5, 18, 3, rot=0, op=0.6)
        s.highlight(78, -6, 12, 5, op=0.35)
    # little motion ticks around the fingertip
    for a in (-50, 0, 50):
        ax, ay = math.cos(math.radians(a + 180)), math.sin(math.radians(a + 180))
        s.line(tipx + ax * 9, tipy + ay * 9, tipx + ax * 17, tipy + ay * 17, PAL["sun_deep"], w=3.5)


@image("Common_Indication_Round.png", 110, 110,
       "hint ring at scale 1: a tap ring of ~100 around a point (never shown by the game today)")
def hint_ring(s):
    s.circle(55, 55, 46, None, stroke="#ffffff", sw=10)
    s.circle(55, 55, 46, None, stroke=PAL["sun"], sw=6)
    s.circle(55, 55, 46, None, stroke=OUTLINE, sw=1.5, opacity=0.0)
    s.circle(55, 55, 51, None, stroke=OUTLINE, sw=2.5)
    s.circle(55, 55, 41, None, stroke=OUTLINE, sw=2.5)


@image("Common_ArrowIndication.png", 96, 128,
       "hint arrow; points DOWN unrotated (tip at the bottom centre, so the feeding pointer's "
       "anchor (0.5,0) is the tip); 96x128 gives a 48x64 target box at the usual 0.5 scale")
def hint_arrow(s):
    # shaft + head, tip at (48, 124)
    d = "M 30 8 Q 30 4 34 4 L 62 4 Q 66 4 66 8 L 66 62 L 86 62 Q 92 62 88 68 L 52 120 Q 48 126 44 120 " \
        "L 8 68 Q 4 62 10 62 L 30 62 Z"
    s.path(d, PAL["orange"])
    s.path("M 36 10 L 46 10 L 46 66 L 24 68 Z", "#ffffff", grad=False, stroke=None, opacity=0.35)
    s.highlight(38, 22, 4, 10, rot=0, op=0.6)


@image("Complete_PopupBg.png", 768, 1280,
       "full-screen dimmer inside a layer squashed to 0.8 in y with no compensation: 1280 tall so "
       "that 1280 x 0.8 = 1024 still fills the window")
def popup_bg(s):
    s.rect(0, 0, 768, 1280, 0, "#2b1a12", grad=False, stroke=None, opacity=0.62)


# ---- checklist --------------------------------------------------------------
CL_W, CL_H = 700, 860
CL_BOX_X = (225.2, 476.78)
CL_BOX_Y = (668.71, 527.94, 386.17, 245.71)


@image("CL_panel.png", CL_W, CL_H,
       "clipboard sheet holding 7 item cards at x 225.2/476.78, y 668.71..245.71 (cards 230x122), "
       "the tool picture 64 left, the tick at +60,-10 and the close button at (w-60,h-80) = (640,780)")
def cl_panel(s):
    s.ground_shadow(356, 846, 330, 12, op=0.18)
    s.rect(12, 34, 676, 810, 44, PAL["wood"])
    s.rect(24, 46, 652, 786, 36, None, stroke=light(PAL["wood"], 0.35), sw=3, opacity=0.6)
    s.rect(40, 64, 620, 754, 22, PAL["cream"], sw=3.5)
    # faint ruled lines on the paper
    for y in range(140, 810, 46):
        s.line(64, y, 636, y, PAL["sky"], w=2, opacity=0.35)
    # clip
    s.rect(236, 6, 228, 68, 20, PAL["steel"])
    s.rect(300, 22, 100, 22, 11, dark(PAL["steel"], 0.45), grad=False, sw=3)
    s.highlight(270, 22, 22, 6, rot=0, op=0.7)
    s.text(320, 120, "Checklist", 44, PAL["coral"], grad=True)
    # paw doodles bottom right (the right column has at most 3 rows)
    s.paw(560, 730, 22, PAL["pink"], op=0.55, sw=3)
    s.paw(486, 780, 15, PAL["sun"], op=0.55, sw=2.5)
    s.paw(622, 792, 12, PAL["lilac"], op=0.55, sw=2.5)


@image("CL_checkBox.png", 230, 122,
       "one item card per slot (slots 251.6 apart in x, 140.8 in y): the tool picture sits on its "
       "left half (64 left of the centre), the empty tick box on the right at (+60,-10)")
def cl_checkbox(s):
    s.rect(4, 4, 222, 114, 26, "#ffffff", sw=3.5)
    s.rect(4, 4, 222, 114, 26, None, stroke=PAL["sky"], sw=2, opacity=0.0)
    # tool spot
    s.circle(51, 61, 46, PAL["sky_pale"], grad=False, stroke=None)
    # tick box centred at (175, 71)
    s.rect(147, 43, 56, 56, 14, PAL["cream"], sw=3.5)
    s.rect(152, 48, 46, 46, 10, None, stroke=PAL["sun"], sw=2.5, opacity=0.8)


@image("CL_tick.png", 76, 66,
       "tick drawn over the 56x56 tick box at +60,-10; overflows it a little on the upper right")
def cl_tick(s):
    d = "M 6 36 Q 4 30 10 28 L 16 26 Q 20 25 23 29 L 30 38 L 58 6 Q 62 2 66 5 L 70 8 Q 74 12 71 16 " \
        "L 36 60 Q 31 65 26 60 Z"
    s.path(d, PAL["grass_deep"])
    s.highlight(60, 12, 3, 8, rot=40, op=0.5)


@image("CL_close.png", 76, 76,
       "close button at (panel w-60, h-80), its box is the tap area: a 76 round button")
def cl_close(s):
    s.circle(38, 38, 34, PAL["red"])
    s.line(26, 26, 50, 50, "#ffffff", w=9)
    s.line(50, 26, 26, 50, "#ffffff", w=9)
    s.highlight(26, 20, 10, 5, op=0.5)


@image("CL_Icon.png", 96, 116,
       "always-visible checklist opener at the screen edge (e.g. window w-60), its box is the tap "
       "area: a clipboard about one finger-tip wide")
def cl_icon(s):
    s.rect(8, 14, 80, 98, 14, PAL["wood"])
    s.rect(16, 26, 64, 80, 8, PAL["cream"], sw=3)
    s.rect(30, 4, 36, 20, 8, PAL["steel"], sw=3.5)
    for i, y in enumerate((44, 64, 84)):
        s.rect(24, y - 6, 12, 12, 3, "#ffffff", sw=2.5)
        s.line(42, y, 70, y, PAL["grey_deep"], w=4)
    s.path("M 24 42 l 5 6 l 10 -12", None, stroke=PAL["grass_deep"], sw=4.5)
    s.path("M 24 62 l 5 6 l 10 -12", None, stroke=PAL["grass_deep"], sw=4.5)
    s.highlight(22, 22, 8, 3, rot=0, op=0.6)


# ---- round fade -------------------------------------------------------------
@image("CCTransitionRoundFade.png", 768, 1024,
       "iris picture at the window centre, scaled 17 -> 1 -> 17: at scale 1 it covers the whole "
       "768x1024 window; its round hole (clear to r 44, soft to r 58) uncovers the whole window at "
       "scale 17 (44 x 17 = 748 > half diagonal 640)")
def round_fade(s):
    cx, cy = 384, 512
    R = 700.0
    s.raw_def('<radialGradient id="hole" cx="%d" cy="%d" r="%d" gradientUnits="userSpaceOnUse">'
              '<stop offset="0" stop-color="#000"/><stop offset="%.4f" stop-color="#000"/>'
              '<stop offset="%.4f" stop-color="#fff"/><stop offset="1" stop-color="#fff"/>'
              '</radialGradient><mask id="m"><rect width="768" height="1024" fill="url(#hole)"/></mask>'
              % (cx, cy, R, 44 / R, 58 / R))
    s.add('<g mask="url(#m)">')
    bg = s.radgrad([(0, "#7a4a5a"), (0.6, "#5a3440"), (1, "#3e2430")], units=True, cx=cx, cy=cy, r=680)
    s.rect(0, 0, 768, 1024, 0, bg, grad=False, stroke=None)
    # pattern of paws and stars in soft colours
    import random
    rnd = random.Random(7)
    for row in range(9):
        for col in range(6):
            x = 64 + col * 128 + (64 if row % 2 else 0) + rnd.uniform(-14, 14)
            y = 56 + row * 118 + rnd.uniform(-14, 14)
            if math.hypot(x - cx, y - cy) < 110:
                continue
            if (row + col) % 2:
                with s.g("rotate(%d %.1f %.1f)" % (rnd.randint(-30, 30), x, y)):
                    s.paw(x, y, 16, "#a0607a", stroke=None)
            else:
                s.star(x, y, 14, 6.5, fill="#c98a6a", stroke=None, opacity=0.55)
    # a warm rim around the hole
    s.circle(cx, cy, 66, None, stroke=PAL["sun"], sw=4, opacity=0.5)
    s.add('</g>')


# ---- pause panel --------------------------------------------------------------
@image("Setting_Menu.png", 88, 88,
       "menu button near the top-left corner ((57,1100) in a squashed activity layer -> screen "
       "y 981): 88 keeps it inside the window (981 + 44 x 0.8 = 1016) and is a finger-sized tap box")
def setting_menu(s):
    s.circle(44, 44, 39, PAL["sun"])
    s.circle(44, 44, 31, light(PAL["sun"], 0.5), grad=False, stroke=None, opacity=0.6)
    for y in (30, 44, 58):
        s.line(29, y, 59, y, OUTLINE, w=7)
        s.line(29, y, 59, y, "#ffffff", w=3)
    s.highlight(30, 20, 11, 5, op=0.6)

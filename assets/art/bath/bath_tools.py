"""The seven bath tools: the panel pictures (P1_PanelTool_n, picked from the side
panel, 130 x 150 each) and the in-hand pictures (P1_UseTool_n) with the snip
frames.

In-hand pictures are placed by their centre relative to the finger, and the
game checks a probe at a fixed offset from the finger, so each picture is sized
and drawn so that its working end sits on that probe (offsets in design units,
y up, relative to the picture centre):
  tweezers   drawn at finger+(0,60), tip probe at finger+(-80,-30) -> (-80,-90)
  comb       drawn at finger+(0,60), its own box is the target
  soap       drawn at finger+(0,60), probe at the finger           -> (0,-60)
  shower     drawn at finger+(0,-500), spray at finger+(-30,130)   -> (-30,630)
                                       rinse box at finger+(-50,200) -> (-50,700):
                                       the head stands over the box, its water falls through it
  dryer      drawn at finger+(0,-500), air at (w/8, h-35) of the picture, blowing
             to the right (the game mirrors the dryer right of x 408)
  cutter     drawn at finger+(0,60), probe at finger+(0,120)       -> (0,60)
  scissors   drawn at finger+(0,60), probe at finger+(0,150)       -> (0,90)
"""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, OUTLINE_W, light, dark
from bath_scene import maple_leaf

ICON_W, ICON_H = 130, 150
ICON_WHY = "panel picture on the side panel at x 79 (page %d, home y %d, z 1000); its box is the pick area"


def tube(s, d, width, color, cap="round"):
    """A hose or rod along path d: outlined stroke of `width` design units."""
    ow = width + 2 * OUTLINE_W * s.k
    for w, c in ((ow, OUTLINE), (width, color)):
        s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="%s" '
              'stroke-linejoin="round"/>' % (d, c, w, cap))


def ribs(s, d, width, color, gap):
    """Ribbed look for a hose: short dashes across it."""
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-dasharray="%.1f %.1f" '
          'stroke-linecap="butt"/>' % (d, color, width, 2.5 * s.k, gap))


# ---- tweezers -------------------------------------------------------------------------
TWZ_W, TWZ_H = 220, 260
TWZ_TIP = (30, 222)          # = centre + (-80, +92 down) -> probe 80 left, ~90 below
TWZ_HINGE = (194, 36)


def tweezers(s, leaf=False):
    hx, hy = TWZ_HINGE
    tx, ty = TWZ_TIP
    L = math.hypot(tx - hx, ty - hy)
    ang = math.degrees(math.atan2(hx - tx, ty - hy))   # rotation taking +y onto hinge->tip
    steel = PAL["steel"]
    with s.g("translate(%.1f %.1f) rotate(%.2f)" % (hx, hy, ang)):
        for side in (-1, 1):
            d = ("M %.1f 0 L %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
                side * 3, side * 28, L * 0.42, side * 7, L - 2, side * 4, L + 4, side * 0.5, L,
                side * 9, L * 0.42, side * 3, L * 0.1))
            s.path(d, steel if side < 0 else light(steel, 0.15))
            # coral grip pads
            s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
                side * 15, L * 0.24, side * 27, L * 0.42, side * 21, L * 0.62, side * 12, L * 0.42),
                PAL["coral"], sw=3)
            for f in (0.36, 0.43, 0.5):
                s.line(side * 16, L * f, side * 23, L * f, OUTLINE, w=2.5)
        s.rect(-18, -14, 36, 28, 12, dark(steel, 0.15))
        s.highlight(-8, L * 0.2, 2.5, L * 0.12, rot=-4, op=0.7)
    if leaf:
        with s.g("rotate(-25 %d %d)" % (tx + 18, ty + 8)):
            maple_leaf(s, tx + 20, ty + 8, 24)


@image("P1_UseTool_1.png", TWZ_W, TWZ_H,
       "in-hand tweezers at (touch x, touch y+60): the tip is at picture (30,222), i.e. 80 left "
       "and ~90 below the centre, where the game puts the tip probe (touch x-80, touch y-30); the "
       "grip end up-right, clear of the finger")
def use_1(s):
    tweezers(s)


@image("P1_PanelTool_1_2.png", TWZ_W, TWZ_H,
       "in-hand tweezers holding a leaf (replaces P1_UseTool_1 while a leaf is held): same size "
       "and tip as P1_UseTool_1, the maple leaf of the plate pinched at the tip")
def use_1_leaf(s):
    tweezers(s, leaf=True)


# ---- comb ---------------------------------------------------------------------------------
def comb(s):
    pink = PAL["pink"]
    for i in range(12):
        x = 16 + i * 11
        s.rect(x, 34, 7, 66 - (i % 2) * 8, 3.5, pink, sw=3)
    s.path("M 10 14 L 150 14 Q 160 14 164 24 L 214 30 Q 220 42 214 52 L 160 52 Q 156 54 150 54 "
           "L 10 54 Q 4 54 4 44 L 4 24 Q 4 14 10 14 Z", pink)
    s.circle(196, 41, 6, light(pink, 0.5), sw=3)
    s.highlight(48, 24, 34, 4, rot=0, op=0.6)
    s.heart(120, 34, 8, PAL["coral"], sw=2.5)


@image("P1_UseTool_2.png", 220, 110,
       "in-hand comb at (touch x, touch y+60), teeth down just above the finger; its box (220 x 110) "
       "must reach hint 1's arrow at (391,201), which a drag over the kitten's tummy does")
def use_2(s):
    comb(s)


# ---- soap ----------------------------------------------------------------------------------
def soap(s, extra=0):
    lil = PAL["lilac"]
    s.rect(10, 42, 140, 74, 28, lil)
    s.rect(24, 54, 112, 50, 20, None, stroke=light(lil, 0.5), sw=3.5)
    s.paw(80, 80, 9, fill=light(lil, 0.45), stroke=None)
    s.highlight(40, 54, 20, 5, rot=-6, op=0.6)
    for cx, cy, r in ((36, 30, 14), (62, 18, 10), (90, 28, 13), (118, 16, 8), (132, 34, 9))[:5 + extra]:
        s.circle(cx, cy, r, "#ffffff", grad=False, stroke=PAL["sky_deep"], sw=2.5, fill_opacity=0.85)
        s.highlight(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.2, op=0.9)


@image("P1_UseTool_3.png", 160, 120,
       "in-hand soap at (touch x, touch y+60): 120 high, so the soap's bottom edge is at the "
       "finger where the probe lathers")
def use_3(s):
    soap(s)


# ---- shower -----------------------------------------------------------------------------------
SH_W, SH_H = 260, 1680
# centre (130,840) is the finger-(0,500), so the finger is at picture (130,340) and
# a point finger+(dx,dy) is picture (130+dx, 340-dy). The rinse box (DummyForShower,
# 150 x 250 at finger+(-50,200)) is picture x 5..155, y 15..265: the head sits at
# its top (face at finger+(-50,292)) and its water falls through it down to the
# spray's drops at finger+(-30,130) (picture (100,210)), which fall a little further.
SH_FACE = (80, 48)


def shower_head(s):
    """The head with its grip (no hose, no water), its face centred on SH_FACE."""
    steel = PAL["steel"]
    fx, fy = SH_FACE
    # neck from the back of the head round to the grip, right of the water
    tube(s, "M %d %d Q %d %d %d %d L %d %d" % (fx + 40, fy - 32, fx + 70, fy - 44, fx + 72, fy - 6,
                                               fx + 72, fy + 110), 18, steel)
    s.highlight(fx + 66, fy + 40, 2.5, 30, rot=0, op=0.7)
    # grip, the finger beside it
    s.rect(fx + 58, fy + 120, 30, 190, 12, PAL["sky_deep"], sw=3.5)
    for y in range(fy + 150, fy + 290, 26):
        s.line(fx + 62, y, fx + 84, y - 2, light(PAL["sky_deep"], 0.4), w=3)
    s.highlight(fx + 66, fy + 170, 3, 30, rot=0, op=0.55)
    s.rect(fx + 56, fy + 300, 34, 28, 8, dark(steel, 0.2), sw=3.5)
    # head: a round dome facing down
    s.path("M %d %d Q %d %d %d %d Q %d %d %d %d Z" % (fx - 58, fy, fx - 54, fy - 40, fx, fy - 42,
                                                      fx + 54, fy - 40, fx + 58, fy), steel)
    s.ellipse(fx, fy, 60, 11, PAL["sky_pale"], grad=False)
    for i in range(-2, 3):
        s.circle(fx + i * 22, fy + 1, 3.2, PAL["sky_deep"], grad=False, stroke=None)
    s.highlight(fx - 28, fy - 22, 16, 7, rot=-25, op=0.75)


def shower_water(s):
    """The water falling from the face to the bottom of the rinse box."""
    fx, fy = SH_FACE
    bottom = 222
    col = s.lingrad([(0, PAL["water"], 0.45), (0.75, PAL["water"], 0.3), (1, PAL["water"], 0)])
    s.add('<path d="M %d %d L %d %d L %d %d L %d %d Z" fill="%s"/>' % (
        fx - 54, fy + 6, fx + 50, fy + 6, fx + 58, bottom, fx - 64, bottom, col))
    streak = s.lingrad([(0, "#ffffff", 0.85), (0.7, PAL["sky_pale"], 0.7), (1, PAL["sky_pale"], 0)])
    for i in range(-3, 4):
        x0 = fx + i * 15
        x1 = fx + i * 17.5
        s.add('<path d="M %.1f %d Q %.1f %d %.1f %d" fill="none" stroke="%s" stroke-width="4.5" '
              'stroke-linecap="round"/>' % (x0, fy + 8, (x0 + x1) / 2 + (3 if i % 2 else -3),
                                            (fy + bottom) // 2, x1, bottom - 4, streak))


def shower(s, hose_to=SH_H + 10):
    fx, fy = SH_FACE
    # hose from the grip's end down to the bottom of the picture
    d = ("M %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d" % (
        fx + 73, fy + 328, fx + 75, fy + 420, fx + 30, fy + 480, fx + 40, fy + 640,
        fx + 50, fy + 800, fx + 100, fy + 900, fx + 80, fy + 1080,
        fx + 66, fy + 1220, fx + 50, fy + 1400, fx + 50, hose_to))
    tube(s, d, 24, PAL["grey"])
    ribs(s, d, 24, light(PAL["grey"], 0.5), 9)
    shower_head(s)
    shower_water(s)


@image("P1_UseTool_4.png", SH_W, SH_H,
       "in-hand shower drawn 500 below the finger: 1680 tall so that its head stands at the top "
       "of the rinse box (touch+(-50,200), 150 x 250: picture x 5..155, y 15..265), its face at "
       "picture (80,48), and its water falls through the box past the spray's drops at "
       "touch+(-30,130) (picture (100,210)); the finger holds the grip beside the water at "
       "picture (130,340); the hose runs down to the picture's bottom edge, off the screen")
def use_4(s):
    shower(s)


# ---- dryer -------------------------------------------------------------------------------------
DR_F = 0.8                     # drawing scale of the dryer below (first drawn at 320 wide)
DR_W, DR_H = 256, 1382
# The drawing is made with its nozzle mouth at (40,35) and the finger at (160,230);
# placed scaled by DR_F about the mouth at (w/8, 35): 3w/8 = 120 f and h/2 - 500 - 35 = 195 f
# put the finger at the picture's (w/2, h/2 - 500): centre (128,691), finger (128,191).


def dryer(s, cord_to=None):
    with s.g("translate(%.2f 35) scale(%.3f) translate(-40 -35)" % (DR_W / 8.0, DR_F)):
        dryer_body(s, cord_to if cord_to is not None else (DR_H - 35) / DR_F + 45)


def dryer_body(s, cord_to):
    coral = PAL["coral"]
    # cord
    d = "M 186 330 C 200 450 120 520 140 700 C 160 880 230 960 190 1140 C 170 1260 160 1360 160 %d" % cord_to
    tube(s, d, 12, PAL["grey_deep"])
    # handle (finger at (160,230))
    s.path("M 140 186 L 196 186 L 200 320 Q 184 338 160 334 Q 140 332 138 320 Z", dark(coral, 0.05))
    s.rect(154, 222, 30, 40, 10, PAL["sun"], sw=3.5)
    s.highlight(148, 260, 3, 30, rot=0, op=0.45)
    # bendy neck: from the body round the left and over to the nozzle, which points right
    neck = "M 120 160 C 60 170 18 150 16 100 C 14 62 22 40 34 36"
    tube(s, neck, 38, light(coral, 0.15))
    ribs(s, neck, 38, dark(coral, 0.2), 11)
    # nozzle: flares towards its mouth at x ~44 (the air leaves at (40,35) going right)
    s.path("M 10 20 L 36 12 Q 46 35 36 58 L 10 50 Q 4 35 10 20 Z", coral)
    s.ellipse(40, 35, 7, 22, dark(coral, 0.5), grad=False, sw=3)
    # motor body, below the air stream (top at y 92)
    s.circle(178, 152, 60, coral)
    s.circle(178, 152, 36, light(coral, 0.45), sw=3.5)
    for a in range(0, 360, 60):
        r = math.radians(a)
        s.line(178 + 10 * math.cos(r), 152 + 10 * math.sin(r), 178 + 28 * math.cos(r), 152 + 28 * math.sin(r),
               dark(coral, 0.25), w=4)
    s.circle(178, 152, 9, coral, sw=3)
    s.highlight(152, 116, 18, 9, rot=-30, op=0.55)


@image("P1_UseTool_5.png", DR_W, DR_H,
       "in-hand dryer drawn 500 below the finger: the game puts the warm air at (w/8, h-35) of the "
       "picture, so its nozzle's mouth is at picture (32,35) facing right (the air blows right, "
       "towards the kitten; the game mirrors the dryer right of x 408); a bendy neck brings the "
       "nozzle over the body so nothing stands in the air stream; the finger holds the handle at "
       "picture (128,191), 500 above the centre; the cord runs down off the screen")
def use_5(s):
    dryer(s)


# ---- nail cutter ---------------------------------------------------------------------------------
NC_W, NC_H = 140, 200
NC_PIVOT = (70, 92)
# the jaws' gap is at (70,40): 60 above the centre (70,100)


def cutter(s, open_deg):
    px, py_ = NC_PIVOT
    steel = PAL["steel"]
    # each piece = one jaw + the opposite handle, turning about the pivot
    for side in (-1, 1):
        with s.g("rotate(%.1f %d %d)" % (side * open_deg, px, py_)):
            # handle on the other side (side=-1: left jaw, right handle)
            hs = -side
            s.path("M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Z" % (
                px - hs * 4, py_ + 4, px + hs * 28, 186, px + hs * 37, 196, px + hs * 46, 184,
                px + hs * 14, py_ - 2), PAL["sky_deep"] if hs > 0 else light(PAL["sky_deep"], 0.15))
            s.path("M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Z" % (
                px + hs * 21, 140, px + hs * 29, 184, px + hs * 37, 192, px + hs * 44, 182,
                px + hs * 29, 136), PAL["coral"], sw=3)
            # jaw on this side: a curved blade rising to a tip beside the claw; the two
            # blades make a U open at the top, so the claw stands in the gap and its tip
            # shows above the cutting edge (y 46) instead of being covered
            s.path("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f "
                   "C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
                       px, py_ + 2, px + side * 44, py_ - 4, px + side * 46, 40, px + side * 30, 20,
                       px + side * 22, 16, px + side * 20, 26,
                       px + side * 20, 40, px + side * 6, 48, px, 56),
                   steel if side < 0 else light(steel, 0.2))
            s.line(px + side * 5, 47, px + side * 19, 36, OUTLINE, w=3)
    s.circle(px, py_, 10, PAL["grey_deep"], sw=3.5)
    s.circle(px - 3, py_ - 3, 3, "#ffffff", grad=False, stroke=None, opacity=0.8)
    s.highlight(38, 56, 3, 12, rot=20, op=0.7)


@image("P1_UseTool_6.png", NC_W, NC_H,
       "in-hand nail cutter at (touch x, touch y+60), jaws open: the U-shaped gap between the jaws is "
       "60 above the picture centre, at the probe (touch x, touch y+120), so the claw shows in it; the finger holds "
       "the handles")
def use_6(s):
    cutter(s, 12)


@image("P1_UseTool_9.png", NC_W, NC_H,
       "nail-cutter snip frame 1 (jaws shut): same size and pivot as P1_UseTool_6")
def use_9(s):
    cutter(s, 0)
    for a in (-60, -20, 20, 60):
        r = math.radians(a - 90)
        s.line(70 + 40 * math.cos(r), 40 + 40 * math.sin(r), 70 + 56 * math.cos(r), 40 + 56 * math.sin(r),
               PAL["sun_deep"], w=4)


@image("P1_UseTool_10.png", NC_W, NC_H,
       "nail-cutter snip frame 2 (jaws opening again; the cutter rests on it after a stroke): same "
       "size and pivot as P1_UseTool_6")
def use_10(s):
    cutter(s, 7)


# ---- scissors ------------------------------------------------------------------------------------
SC_W, SC_H = 160, 300
SC_PIVOT = (80, 150)
# the blades' tips reach the probe line y = 60 (90 above the centre (80,150)),
# so the tips are where they cut
SC_TIP = 52


def scissors(s, open_deg):
    px, py_ = SC_PIVOT
    steel = PAL["steel"]
    for side in (-1, 1):
        with s.g("rotate(%.1f %d %d)" % (side * open_deg, px, py_)):
            hs = -side
            # handle and finger ring on the other side
            tube(s, "M %.1f %.1f L %.1f %.1f" % (px, py_, px + hs * 30, 212), 9, PAL["coral"])
            ring = ("M %.1f 246 a 24 32 0 1 0 %.1f 0 a 24 32 0 1 0 %.1f 0 Z"
                    % (px + hs * 36 - 24, 48, -48))
            tube(s, ring, 10, PAL["coral"])
            s.highlight(px + hs * 36 - 14, 226, 3, 8, rot=20, op=0.6)
            # blade on this side
            s.path("M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Z" % (
                px - side * 6, py_ + 6, px + side * 0.5, SC_TIP, px + side * 10, SC_TIP - 2,
                px + side * 14, SC_TIP + 14, px + side * 12, py_ + 4),
                steel if side < 0 else light(steel, 0.2))
    s.circle(px, py_, 8, PAL["grey_deep"], sw=3.5)
    s.highlight(px - 10, SC_TIP + 40, 2.5, 22, rot=-6, op=0.7)


@image("P1_UseTool_7.png", SC_W, SC_H,
       "in-hand scissors at (touch x, touch y+60), blades open (snip frame 1): the blades' tips "
       "end at picture y ~52..66, 90 above the centre, on the probe (touch x, touch y+150), so "
       "they cut where they point; the finger rings lie around the finger")
def use_7(s):
    scissors(s, 13)


@image("P1_UseTool_8.png", SC_W, SC_H,
       "scissors snip frame 2 (blades shut): same size and pivot as P1_UseTool_7")
def use_8(s):
    scissors(s, 1.5)


# ---- panel pictures --------------------------------------------------------------------------------
def icon(name, page, home, what, sc):
    """A panel picture: the tool in its pocket (the pockets are the tools', so a
    page with one tool shows one pocket)."""
    def deco(fn):
        def draw(s):
            s.pocket(ICON_W / 2, ICON_H / 2)
            fn(s)
        return image(name, ICON_W, ICON_H, (ICON_WHY % (page, home)) + ", in its pocket: " + what,
                     k=1.0 / sc)(draw)
    return deco


def inset(k, tx, ty):
    """Keeps a panel picture inside the panel's column (icon x 16..128): the
    drawing scaled by k and moved by (tx, ty)."""
    def deco(fn):
        def draw(s):
            with s.g("translate(%.1f %.1f) scale(%.3f)" % (tx, ty, k)):
                fn(s)
        return draw
    return deco


def fit(s, sc, ox, oy, rot=0, rx=0, ry=0):
    return s.g("translate(%.1f %.1f) scale(%.3f) rotate(%.1f %.1f %.1f)" % (ox, oy, sc, rot, rx, ry))


@icon("P1_PanelTool_1.png", 0, 714, "tweezers", 0.66)
@inset(0.86, 14.4, 13.5)
def panel_1(s):
    with fit(s, 0.66, -12, -9):
        tweezers(s)


@icon("P1_PanelTool_2.png", 0, 499, "pink comb", 0.56)
def panel_2(s):
    with fit(s, 0.56, 12, 118, rot=-55, rx=0, ry=0):
        comb(s)


@icon("P1_PanelTool_3.png", 0, 280, "lilac soap", 0.78)
@inset(0.98, 9.2, 1.5)
def panel_3(s):
    with fit(s, 0.78, 3, 28):
        soap(s)


@icon("P1_PanelTool_4.png", 1, 714, "shower head", 0.36)
def panel_4(s):
    with fit(s, 0.36, 34, 20):
        shower_head(s)


@icon("P1_PanelTool_5.png", 1, 492, "coral hair dryer", 0.5)
@inset(0.94, 11.4, 3.3)
def panel_5(s):
    with fit(s, 0.48, 6, 6):
        s.add('<clipPath id="cl5"><rect x="0" y="0" width="260" height="330"/></clipPath>')
        s.add('<g clip-path="url(#cl5)">')
        dryer_body(s, 330)
        s.add('</g>')
        for y, dx in ((24, 0), (38, 8), (52, 0)):
            s.line(58 + dx, y, 96 + dx, y, PAL["sky_deep"], w=3)


@icon("P1_PanelTool_6.png", 1, 279, "nail cutter", 0.72)
@inset(0.95, 10.4, 9)
def panel_6(s):
    with fit(s, 0.72, 15, 2):
        cutter(s, 12)


@icon("P1_PanelTool_7.png", 2, 716, "scissors with coral handles", 0.5)
@inset(1.0, 10, 0)
def panel_7(s):
    with fit(s, 0.5, 25, 0, rot=14, rx=80, ry=150):
        scissors(s, 13)

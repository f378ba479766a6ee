"""The seven nose-care tools: the bar pictures (tool_n, picked from the tool
bar), their outlines on the bar (Tooln_shadow), and the carried pictures.

Where each carried picture sits and where it works (offsets from the finger,
design units, y up):
  1 check-up   tool_1 at the finger; its box must cover the nose point
  2 spray      Tool_Use2 at finger-(0,500): 1350 tall, so the top edge is 175
               above the finger: the finger holds the bottle and its nozzle is
               at finger+150 (when the game stands it at (251,-150) to spray,
               the nozzle is at the nose, beside the mist); the rest is empty
  3 laser      tool_3 at finger-(0,500): 950 tall, its head at the top, 25
               below the finger; on the bar it stands far below (home y -432)
               with only its head showing
  4 dropper    Tool_Use4 at the finger; the tip is the box's lower-left corner
  5 cotton bud Tool_Use5 at the finger; the bud is the box's upper-left corner
  6 trimmer    Tool_Use6 at finger-(0,500): 1350 tall like the spray, its blade
               at finger+150, where the game lets the clippings fly
  7 tweezers   tool_7 at finger+(0,44); the tips are the box's lower-left corner
Every picture is drawn at its natural proportions (see nose_scene)."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix
from nose_scene import germ

TALL = 950  # the laser on the bar and in the hand: top edge 25 below the finger
HELD = 1350  # spray and trimmer in the hand: top edge 175 above the finger


def silhouette_filter(s):
    fid = "sil"
    s.raw_def('<filter id="%s"><feColorMatrix type="matrix" values="0 0 0 0 0.353 0 0 0 0 0.227 '
              '0 0 0 0 0.165 0 0 0 0.32 0"/></filter>' % fid)
    return "url(#%s)" % fid


# ---- drawings (each into the box x0..x0+w, y0..y0+h of the SVG) -------------------------
def scope(s, x0, y0, w, h):
    """Check-up light: a round magnifier with a little lamp."""
    cx, cy, r = x0 + w * 0.45, y0 + h * 0.36, min(w, h) * 0.3
    s.path("M %.1f %.1f L %.1f %.1f" % (cx + r * 0.6, cy + r * 0.7, x0 + w * 0.88, y0 + h * 0.95),
           None, stroke=OUTLINE, sw=22)
    s.path("M %.1f %.1f L %.1f %.1f" % (cx + r * 0.6, cy + r * 0.7, x0 + w * 0.88, y0 + h * 0.95),
           None, stroke=PAL["coral"], sw=14)
    s.circle(cx, cy, r + 8, PAL["sky_deep"])
    s.circle(cx, cy, r, light(PAL["sky_pale"], 0.3), sw=3)
    s.highlight(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.18, op=0.8)
    s.circle(cx + r * 0.9, cy - r * 0.9, 9, PAL["sun"], sw=3)


def spray_bottle(s, x0, y0, w, h):
    cx = x0 + w / 2
    s.rect(cx - 8, y0 + 4, 16, h * 0.22, 6, "#ffffff")
    s.rect(cx - 22, y0 + h * 0.2, 44, h * 0.1, 8, PAL["sky_deep"])
    s.rect(cx - w * 0.38, y0 + h * 0.3, w * 0.76, h * 0.66, 24, PAL["mint"])
    s.rect(cx - w * 0.26, y0 + h * 0.48, w * 0.52, h * 0.24, 8, "#ffffff", sw=2.5)
    s.rect(cx - 4, y0 + h * 0.53, 8, h * 0.14, 2, PAL["red"], grad=False, stroke=None)
    s.rect(cx - h * 0.07, y0 + h * 0.57, h * 0.14, 8, 2, PAL["red"], grad=False, stroke=None)
    s.highlight(cx - w * 0.2, y0 + h * 0.4, 6, h * 0.08, rot=0, op=0.6)


def laser_head(s, x0, y0, w, h, lens_left=True):
    """Laser pen head: a rounded metal cap with a glowing lens at the top left."""
    cx = x0 + w / 2
    s.rect(cx - w * 0.3, y0 + 20, w * 0.6, h - 20, 22, PAL["purple"])
    s.rect(cx - w * 0.3, y0 + h * 0.55, w * 0.6, 14, 4, PAL["sun"], sw=3)
    s.circle(cx + w * 0.1, y0 + h * 0.72, 10, PAL["red"], sw=3)
    lx = x0 + (12 if lens_left else w / 2)
    s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        cx - w * 0.3, y0 + 24, lx, y0 + 6, lx, y0 + 40, cx - w * 0.3, y0 + 56), PAL["steel"], sw=3)
    s.circle(lx, y0 + 22, 9, PAL["coral"], sw=3)
    s.circle(lx, y0 + 22, 4, "#ffffff", grad=False, stroke=None)
    s.highlight(cx - w * 0.14, y0 + 60, 5, h * 0.12, rot=0, op=0.55)


def dropper(s, x0, y0, w, h, tip_x):
    """A glass dropper standing up, its tip at (tip_x, y0 + h)."""
    bulb_h = h * 0.3
    s.ellipse(tip_x, y0 + bulb_h * 0.55, 22, bulb_h * 0.55, PAL["coral"])
    s.highlight(tip_x - 8, y0 + bulb_h * 0.35, 5, bulb_h * 0.2, rot=0, op=0.6)
    s.rect(tip_x - 20, y0 + bulb_h, 40, 12, 5, PAL["sky_deep"], sw=3)
    s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        tip_x - 12, y0 + bulb_h + 12, tip_x + 12, y0 + bulb_h + 12, tip_x + 12, y0 + h * 0.82,
        tip_x + 3, y0 + h - 3, tip_x - 3, y0 + h - 3, tip_x - 12, y0 + h * 0.82),
        light(PAL["sky_pale"], 0.3), grad=False, sw=3, fill_opacity=0.9)
    s.rect(tip_x - 8, y0 + h * 0.55, 16, h * 0.27, 4, PAL["water"], grad=False, stroke=None)


def bud(s, x0, y0, w, h, dirty=False):
    """Cotton bud lying diagonally: the bud at the top-left corner."""
    s.path("M %.1f %.1f L %.1f %.1f" % (x0 + 22, y0 + 22, x0 + w - 12, y0 + h - 12), None,
           stroke=OUTLINE, sw=14)
    s.path("M %.1f %.1f L %.1f %.1f" % (x0 + 22, y0 + 22, x0 + w - 12, y0 + h - 12), None,
           stroke=PAL["sky"], sw=7)
    s.ellipse(x0 + 22, y0 + 22, 20, 14, "#ffffff", transform="rotate(45 %.1f %.1f)" % (x0 + 22, y0 + 22))
    s.ellipse(x0 + w - 14, y0 + h - 14, 14, 10, "#ffffff",
              transform="rotate(45 %.1f %.1f)" % (x0 + w - 14, y0 + h - 14))
    if dirty:
        for dx, dy in ((-6, -4), (4, -8), (6, 4), (-2, 6), (10, -2)):
            s.circle(x0 + 20 + dx, y0 + 20 + dy, 4, PAL["wood_deep"], sw=1.5)


def bud_cup(s, x0, y0, w, h):
    for i, dx in enumerate((-22, -6, 10, 24)):
        x = x0 + w / 2 + dx
        s.line(x, y0 + 28, x + dx * 0.3, y0 + h * 0.6, OUTLINE, w=8)
        s.line(x, y0 + 28, x + dx * 0.3, y0 + h * 0.6, PAL["sky"], w=4)
        s.ellipse(x, y0 + 22, 9, 13, "#ffffff", sw=3)
    s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
        x0 + 10, y0 + h * 0.45, x0 + w - 10, y0 + h * 0.45, x0 + w - 22, y0 + h - 6,
        x0 + 22, y0 + h - 6), PAL["pink"])
    s.paw(x0 + w / 2, y0 + h * 0.72, 8, fill=light(PAL["pink"], 0.5), stroke=None)


def trimmer_head(s, x0, y0, w, h):
    cx = x0 + w / 2
    # comb blade at the very top
    for i in range(7):
        x = cx - w * 0.34 + i * (w * 0.68 / 6)
        s.rect(x - 3, y0 + 2, 6, 22, 2, PAL["steel"], sw=2.5)
    s.rect(cx - w * 0.38, y0 + 18, w * 0.76, 18, 6, PAL["grey_deep"], sw=3)
    s.path("M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
        cx - w * 0.34, y0 + 34, cx + w * 0.34, y0 + 34, cx + w * 0.42, y0 + h * 0.6, cx + w * 0.26,
        y0 + h - 4, cx - w * 0.26, y0 + h - 4, cx - w * 0.42, y0 + h * 0.6, cx - w * 0.34, y0 + 34),
        PAL["blue"])
    s.rect(cx - 10, y0 + h * 0.45, 20, 34, 10, PAL["sun"], sw=3)
    s.highlight(cx - w * 0.2, y0 + h * 0.35, 6, h * 0.16, rot=0, op=0.55)


def tweezers(s, x0, y0, w, h, pinched=False):
    """Tweezers from the top-right hinge to the tips at the bottom-left corner."""
    hx, hy = x0 + w - 16, y0 + 14
    tx, ty = x0 + 6, y0 + h - 6
    L = math.hypot(tx - hx, ty - hy)
    ang = math.degrees(math.atan2(hx - tx, ty - hy))
    spread = 4 if pinched else 16
    with s.g("translate(%.1f %.1f) rotate(%.2f)" % (hx, hy, ang)):
        for side in (-1, 1):
            s.path("M %.1f 0 L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
                side * 3, side * (spread + 10), L * 0.45, side * 2.5, L, side * (spread + 2), L * 0.45),
                PAL["steel"] if side < 0 else light(PAL["steel"], 0.2), sw=3)
            s.path("M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" % (
                side * 8, L * 0.25, side * (spread + 9), L * 0.43, side * (spread + 4), L * 0.6),
                PAL["coral"], sw=2.5)
        s.rect(-12, -10, 24, 20, 8, PAL["grey"], sw=3)


# ---- bar pictures and their outlines -------------------------------------------------------
BAR = {  # n: (w, h, drawing)
    1: (130, 150, lambda s, w, h: scope(s, 0, 0, w, h)),
    2: (110, 150, lambda s, w, h: spray_bottle(s, 10, 6, w - 20, h - 10)),
    4: (80, 150, lambda s, w, h: dropper(s, 0, 6, w, h - 10, w / 2)),
    5: (120, 150, lambda s, w, h: bud_cup(s, 0, 0, w, h)),
    6: (110, 160, lambda s, w, h: trimmer_head(s, 6, 4, w - 12, h - 8)),
    7: (140, 150, lambda s, w, h: tweezers(s, 0, 0, w, h)),
}
HOMES = {1: (397, 31), 2: (142, -6), 4: (610, 76), 5: (171, 86), 6: (393, -6), 7: (593, 40)}
ROLES = {1: "check-up light", 2: "nose spray", 4: "dropper", 5: "cotton buds", 6: "hair trimmer",
         7: "tweezers"}


def bar_tool(n):
    w, h, draw = BAR[n]
    extra = {
        1: "; carried at the finger, where its box must cover the nose point (406,530)",
        2: "; replaced by the tall Tool_Use2 while carried",
        4: "; replaced by Tool_Use4 while carried; holds the drops at (25,5) and the drop frame",
        5: "; hidden while the cotton bud in hand is carried",
        6: "; replaced by the tall Tool_Use6 while carried",
        7: "; carried at finger+(0,44): the tips at the lower-left corner must enter the germ's box",
    }[n]

    @image("tool_%d.png" % n, w, h, "%s on the tool bar at %s, z 5; its box is the pick area%s"
           % (ROLES[n], HOMES[n], extra))
    def _tool(s):
        draw(s, s.w, s.h)

    @image("Tool%d_shadow.png" % n, w, h,
           "outline of the %s on the bar, 3 below its home; shown while the tool is away"
           % ROLES[n])
    def _shadow(s):
        f = silhouette_filter(s)
        s.add('<g filter="%s">' % f)
        draw(s, s.w, s.h)
        s.add("</g>")


for _n in BAR:
    bar_tool(_n)


@image("tool_3.png", 130, TALL,
       "laser on the tool bar, home (373,-432) far below the bar: only its head (the top 150 rows, "
       "centred at layer y ~-32 over its outline) shows above the screen's edge; carried at "
       "finger-(0,500) its top edge is 25 below the finger and its box reaches the patch points "
       "(329,498) / (518,490); the rest is empty")
def tool_3(s):
    laser_head(s, 0, 0, 130, 150)


@image("Tool3_shadow.png", 130, 150,
       "outline of the laser head on the bar at (373,-32), 400 above the laser's home")
def tool3_shadow(s):
    f = silhouette_filter(s)
    s.add('<g filter="%s">' % f)
    laser_head(s, 0, 0, s.w, s.h)
    s.add("</g>")


# ---- carried pictures ------------------------------------------------------------------------
@image("Tool_Use2.png", 130, HELD,
       "nose spray in the hand at finger-(0,500): the top edge is 175 above the finger, so the "
       "finger holds the bottle and the nozzle (picture y 0..50) is at finger+150..175; its box "
       "takes the spray point (349,513) as the nozzle comes up to it; standing at (251,-150) to "
       "spray, the nozzle is at (251,~500), beside the mist (345,542); the empty rest only "
       "lengthens the box downwards")
def use_2(s):
    spray_bottle(s, 0, 0, 130, 300)


@image("Tool_Use4.png", 70, 300,
       "dropper in the hand at the finger: the glass tip is at x 25 of the bottom edge, so the box's "
       "lower-left corner is the tip that meets an injury; drops fall from (25,5) and the drop "
       "frame flashes at (25,90) over the glass; after a drop it stands at injury+(0,180), its "
       "tip just above the injury")
def use_4(s):
    dropper(s, 0, 0, 70, 300, 25)


BUD = 110  # a short bud: the dirty tip comes within ~110 of the plate point before it drops


@image("Tool_Use5.png", BUD, BUD,
       "cotton bud in the hand at the finger, lying from the finger's end (lower right) to the "
       "bud at the upper-left corner, the corner that takes an injury's dirt; short (110 x 110) "
       "because its whole box takes the plate point (97,330) later, so the tip is never far "
       "from where the dirt drops", canvas=None)
def use_5(s):
    bud(s, 0, 0, BUD, BUD)


@image("Removedirt.png", BUD, BUD,
       "cotton bud carrying dirt: same size as Tool_Use5; its box must cover (97,330) over the "
       "plate to leave the dirt there")
def use_5_dirty(s):
    bud(s, 0, 0, BUD, BUD, dirty=True)


@image("Tool_Use6.png", 120, HELD,
       "hair trimmer in the hand at finger-(0,500): the top edge is 175 above the finger and the "
       "blade (picture y 0..36) at finger+140..175, where the clippings fly (finger+(0,150)); the "
       "finger holds the body; the box must overlap a tuft, which the blade reaches first coming "
       "up from the bar")
def use_6(s):
    trimmer_head(s, 0, 0, 120, 280)


@image("usetool7.png", 140, 150,
       "tweezers pinched on a germ: same size as tool_7, tips still at the lower-left corner; the "
       "germ itself is a child picture at (10,10)")
def use_7(s):
    tweezers(s, 0, 0, 140, 150, pinched=True)


@image("Tooluse_Drop.png", 24, 32,
       "one drop, a child of the dropper at (25,5) growing from 0 and falling to (25,-30)")
def drop(s):
    s.path("M 12 3 Q 22 18 20 23 Q 18 30 12 30 Q 6 30 4 23 Q 2 18 12 3 Z", PAL["water"], sw=2.5)
    s.highlight(9, 20, 3, 5, rot=0, op=0.8)


def drop_frame(s, squeezed):
    w, h = s.w, s.h
    s.rect(w / 2 - 9, 8, 18, h - 16, 7, light(PAL["water"], 0.1 if squeezed else 0.5), grad=False,
           stroke="#ffffff", sw=2.5, fill_opacity=0.85)
    for y in ((20, 38) if squeezed else (30,)):
        s.circle(w / 2, y, 4, "#ffffff", grad=False, stroke=None, opacity=0.9)


@image("Dropframe1.png", 40, 70,
       "liquid in the dropper's glass, a child at (25,90) over the tube; shown while the dropper "
       "is held, flashes with Dropframe2 when a drop goes")
def drop_frame1(s):
    drop_frame(s, False)


@image("Dropframe2.png", 40, 70,
       "the dropper's liquid squeezed (bubbles rising); same registration as Dropframe1")
def drop_frame2(s):
    drop_frame(s, True)

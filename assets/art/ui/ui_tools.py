"""Checklist pictures of the four activities' tools and foods (100x100 each).

All of them sit on the left half of a checklist card, centred 64 left of the
card's tick box column, so they are drawn inside a ~90 px circle."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark

W = H = 100
WHY = "checklist item picture on the card's left half (64 left of the check box, ~92 px free)"
K = 0.85


def tool(name, what):
    return image(name, W, H, WHY + ": " + what, k=K)


# ---- shared tool shapes -------------------------------------------------------
def tweezers(s, color):
    with s.g("rotate(35 50 50)"):
        s.path("M 44 8 Q 50 4 56 8 L 58 20 L 66 86 Q 66 92 62 92 L 58 92 L 51 26 L 49 26 "
               "L 42 92 L 38 92 Q 34 92 34 86 L 42 20 Z", color)
        s.rect(43, 8, 14, 14, 5, dark(color, 0.2))
        s.highlight(41, 50, 2, 16, rot=-6, op=0.6)


def scissors(s):
    with s.g("rotate(-40 50 50)"):
        s.path("M 46 48 L 40 6 Q 44 2 48 6 L 54 48 Z", PAL["steel"])
        s.path("M 54 48 L 60 6 Q 56 2 52 6 L 46 48 Z", light(PAL["steel"], 0.2))
        s.circle(50, 48, 4, PAL["grey_deep"], sw=2.5)
        for cx in (36, 64):
            s.ellipse(cx, 74, 14, 17, None, stroke=OUTLINE, sw=13)
            s.ellipse(cx, 74, 14, 17, None, stroke=PAL["coral"], sw=7)
        s.line(46, 54, 40, 60, PAL["coral"], w=8)
        s.line(54, 54, 60, 60, PAL["coral"], w=8)


# ---- bath -------------------------------------------------------------------
@tool("P1_checkListTool_1.png", "tweezers (leaves)")
def p1_1(s):
    tweezers(s, PAL["steel"])
    s.path("M 70 18 Q 88 10 92 26 Q 80 36 70 18 Z", PAL["grass"], sw=3)   # a leaf


@tool("P1_checkListTool_2.png", "comb (germs)")
def p1_2(s):
    with s.g("rotate(-20 50 50)"):
        s.rect(10, 30, 80, 20, 9, PAL["pink"])
        for i in range(9):
            x = 16 + i * 8.3
            s.rect(x, 46, 5, 28, 2.5, PAL["pink"], sw=2.5)
        s.highlight(30, 35, 14, 3, rot=0, op=0.6)


@tool("P1_checkListTool_3.png", "soap bar")
def p1_3(s):
    s.rect(14, 34, 72, 44, 18, PAL["lilac"])
    s.rect(24, 42, 52, 26, 11, None, stroke=light(PAL["lilac"], 0.5), sw=3)
    s.highlight(30, 42, 12, 4, rot=-10, op=0.6)
    for cx, cy, r in ((30, 24, 9), (48, 16, 6), (62, 26, 8), (78, 18, 5)):
        s.circle(cx, cy, r, PAL["sky_pale"], sw=2.5, opacity=0.95)
        s.highlight(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.2, op=0.8)


@tool("P1_checkListTool_4.png", "shower head")
def p1_4(s):
    s.path("M 20 92 L 20 40 Q 20 20 40 20 L 50 20", None, stroke=OUTLINE, sw=13)
    s.path("M 20 92 L 20 40 Q 20 20 40 20 L 50 20", None, stroke=PAL["steel"], sw=7)
    s.path("M 44 12 L 84 30 Q 90 36 84 42 L 58 42 Q 50 30 44 12 Z", PAL["steel"])
    for x, y in ((58, 56), (70, 62), (82, 56), (64, 78), (78, 80), (88, 70)):
        s.path("M %d %d q -5 8 0 10 q 5 -2 0 -10 z" % (x, y), PAL["water"], sw=2.5)


@tool("P1_checkListTool_5.png", "hair dryer")
def p1_5(s):
    s.path("M 46 58 L 58 58 L 64 92 Q 56 96 48 92 Z", dark(PAL["coral"], 0.1))
    s.rect(54, 30, 38, 22, 6, PAL["coral"])
    s.circle(40, 42, 28, PAL["coral"])
    s.circle(40, 42, 15, light(PAL["coral"], 0.5), sw=3)
    s.circle(40, 42, 6, PAL["coral"], sw=2.5)
    s.highlight(28, 26, 10, 5, op=0.55)
    for y in (30, 41, 52):
        s.line(94, y, 98, y - 2, PAL["sky"], w=3)


@tool("P1_checkListTool_6.png", "nail cutter")
def p1_6(s):
    with s.g("rotate(-25 50 50)"):
        s.path("M 10 56 Q 10 44 22 44 L 84 44 Q 92 50 84 56 Z", PAL["steel"])
        s.path("M 16 40 L 86 28 Q 92 32 86 38 L 22 48 Z", light(PAL["steel"], 0.1))
        s.path("M 24 58 L 80 70 Q 88 74 80 80 L 24 64 Z", PAL["sky_deep"])
        s.circle(78, 45, 5, PAL["grey_deep"], sw=2.5)
        s.highlight(30, 48, 14, 2.5, rot=0, op=0.7)


@tool("P1_checkListTool_7.png", "scissors (haircut)")
def p1_7(s):
    scissors(s)


# ---- health check -----------------------------------------------------------------
@tool("P2_checkListTool_1.png", "height board")
def p2_1(s):
    s.rect(34, 6, 32, 88, 8, PAL["sun"])
    for i in range(9):
        y = 14 + i * 9
        s.line(34, y, 34 + (16 if i % 2 == 0 else 9), y, OUTLINE, w=3)
    s.path("M 70 40 L 88 30 L 88 50 Z", PAL["coral"], sw=3)
    s.highlight(44, 16, 3, 10, rot=0, op=0.6)


@tool("P2_checkListTool_2.png", "weighing machine")
def p2_2(s):
    s.rect(10, 30, 80, 58, 16, PAL["mint"])
    s.path("M 28 58 A 22 22 0 0 1 72 58 Z", "#ffffff", sw=3)
    s.line(50, 58, 62, 42, PAL["red"], w=3.5)
    for a in (-60, -30, 0, 30, 60):
        import math
        r = math.radians(a - 90)
        s.line(50 + 17 * math.cos(r), 58 + 17 * math.sin(r), 50 + 21 * math.cos(r), 58 + 21 * math.sin(r),
               OUTLINE, w=2)
    s.rect(18, 66, 64, 14, 5, dark(PAL["mint"], 0.1), sw=3)
    s.highlight(24, 36, 10, 3, rot=0, op=0.6)


@tool("P2_checkListTool_3.png", "thermometer")
def p2_3(s):
    with s.g("rotate(35 50 50)"):
        s.rect(40, 4, 20, 70, 10, "#ffffff")
        s.rect(46, 24, 8, 52, 4, PAL["red"], grad=False, stroke=None)
        s.circle(50, 80, 14, PAL["red"])
        for y in (16, 28, 40, 52):
            s.line(40, y, 47, y, OUTLINE, w=2)
        s.highlight(45, 78, 4, 3, op=0.7)


@tool("P2_checkListTool_4.png", "stethoscope")
def p2_4(s):
    s.path("M 26 10 L 26 40 Q 26 62 48 62 Q 70 62 70 40 L 70 10", None, stroke=OUTLINE, sw=11)
    s.path("M 26 10 L 26 40 Q 26 62 48 62 Q 70 62 70 40 L 70 10", None, stroke=PAL["blue"], sw=5)
    s.path("M 48 62 Q 48 86 66 86", None, stroke=OUTLINE, sw=11)
    s.path("M 48 62 Q 48 86 66 86", None, stroke=PAL["blue"], sw=5)
    s.circle(74, 84, 13, PAL["steel"])
    s.circle(74, 84, 6, PAL["grey"], sw=2.5)
    for x in (26, 70):
        s.circle(x, 9, 6, PAL["grey_deep"], sw=3)


@tool("P2_checkListTool_5.png", "eye drops")
def p2_5(s):
    s.rect(30, 40, 40, 52, 12, PAL["sky"])
    s.rect(36, 56, 28, 22, 5, "#ffffff", sw=3)
    s.heart(50, 66, 6, PAL["coral"], sw=2)
    s.path("M 40 40 L 44 22 L 56 22 L 60 40 Z", "#ffffff")
    s.path("M 46 22 L 50 8 L 54 22 Z", "#ffffff", sw=3)
    s.path("M 78 16 q -8 12 0 16 q 8 -4 0 -16 z", PAL["water"], sw=3)
    s.highlight(38, 50, 3, 10, rot=0, op=0.6)


@tool("P2_checkListTool_6.png", "x-ray viewer")
def p2_6(s):
    s.rect(10, 12, 80, 76, 14, PAL["navy"])
    s.rect(18, 20, 64, 60, 8, "#2c3e6e", grad=False, sw=3)
    # fish-bone style kitten spine and ribs, glowing
    s.line(28, 52, 74, 52, "#e8f6ff", w=5)
    for x in (38, 48, 58):
        s.line(x, 36, x + 4, 52, "#e8f6ff", w=4)
        s.line(x, 68, x + 4, 52, "#e8f6ff", w=4)
    s.circle(72, 52, 7, "#e8f6ff", grad=False, stroke=None)
    s.highlight(22, 18, 10, 3, rot=0, op=0.5)


# ---- feeding (foods 1..5) -------------------------------------------------------------
@tool("P3_checkListTool_1.png", "food 1: fish")
def p3_1(s):
    s.path("M 14 50 Q 40 20 70 44 L 90 28 Q 94 50 90 72 L 70 56 Q 40 80 14 50 Z", PAL["sky_deep"])
    s.path("M 40 34 Q 46 50 40 66", None, stroke=OUTLINE, sw=3)
    s.circle(26, 46, 4, OUTLINE, grad=False, stroke=None)
    s.highlight(40, 38, 12, 4, rot=-10, op=0.5)


@tool("P3_checkListTool_2.png", "food 2: burger")
def p3_2(s):
    s.path("M 14 44 Q 14 14 50 14 Q 86 14 86 44 Z", PAL["orange"])
    for x, y in ((36, 26), (52, 22), (64, 30)):
        s.ellipse(x, y, 3, 1.8, PAL["cream"], grad=False, stroke=None)
    s.path("M 10 46 L 90 46 L 84 56 L 74 50 L 62 58 L 50 50 L 38 58 L 26 50 L 16 56 Z",
           PAL["grass"], sw=3)
    s.rect(12, 54, 76, 12, 6, "#9c5a3a")
    s.poly([(14, 64), (86, 64), (72, 74), (30, 74)], PAL["sun"], sw=3)
    s.path("M 14 72 L 86 72 Q 86 88 70 88 L 30 88 Q 14 88 14 72 Z", PAL["orange"])


@tool("P3_checkListTool_3.png", "food 3: pizza slice")
def p3_3(s):
    s.path("M 50 92 L 14 20 Q 50 4 86 20 Z", PAL["sun"])
    s.path("M 14 20 Q 50 4 86 20 L 82 28 Q 50 14 18 28 Z", PAL["wood_pale"])
    for cx, cy in ((44, 36), (60, 44), (50, 62)):
        s.circle(cx, cy, 7, PAL["red"], sw=2.5)


@tool("P3_checkListTool_4.png", "food 4: chicken drumstick")
def p3_4(s):
    with s.g("rotate(-35 50 50)"):
        s.rect(44, 58, 12, 28, 5, PAL["cream"])
        s.circle(44, 88, 7, PAL["cream"], sw=3)
        s.circle(56, 88, 7, PAL["cream"], sw=3)
        s.rect(44, 70, 12, 12, 0, PAL["cream"], grad=False, stroke=None)
        s.ellipse(50, 36, 24, 30, PAL["orange"])
        s.highlight(40, 24, 6, 10, op=0.5)


@tool("P3_checkListTool_5.png", "food 5: cupcake")
def p3_5(s):
    s.poly([(20, 52), (80, 52), (72, 92), (28, 92)], PAL["sky"])
    for x in (34, 44, 56, 66):
        s.line(x, 56, x - (x - 50) * 0.15, 90, OUTLINE, w=2, opacity=0.6)
    s.path("M 16 54 Q 10 34 32 32 Q 36 14 54 18 Q 72 14 72 32 Q 92 34 84 54 Z", PAL["pink"])
    s.circle(52, 12, 7, PAL["red"], sw=3)
    s.highlight(34, 36, 8, 4, op=0.55)


# ---- nose care --------------------------------------------------------------------
@tool("P4_checkListTool_1.png", "nose check-up light")
def p4_1(s):
    with s.g("rotate(30 50 50)"):
        s.rect(40, 44, 20, 50, 8, PAL["navy"])
        s.path("M 38 44 L 62 44 L 56 20 L 44 20 Z", "#ffffff")
        s.rect(44, 10, 12, 12, 4, PAL["steel"], sw=3)
        for y in (56, 66, 76):
            s.line(44, y, 56, y, light(PAL["navy"], 0.4), w=2.5)
    s.star(22, 22, 10, 4.5, fill=PAL["sun"], sw=2.5)


@tool("P4_checkListTool_2.png", "nose spray")
def p4_2(s):
    s.rect(28, 40, 44, 54, 14, PAL["mint"])
    s.rect(34, 56, 32, 22, 6, "#ffffff", sw=3)
    s.path("M 42 40 L 42 24 L 58 24 L 58 40 Z", "#ffffff")
    s.path("M 46 24 L 48 8 L 54 8 L 56 24 Z", "#ffffff", sw=3)
    for x, y in ((66, 10), (74, 16), (70, 24), (80, 8)):
        s.circle(x, y, 2.5, PAL["water"], grad=False, stroke=None)
    s.highlight(36, 50, 3, 10, rot=0, op=0.6)


@tool("P4_checkListTool_3.png", "laser pen")
def p4_3(s):
    with s.g("rotate(-40 50 50)"):
        s.rect(40, 30, 20, 62, 9, PAL["purple"])
        s.rect(42, 22, 16, 10, 3, PAL["steel"], sw=3)
        s.rect(44, 48, 12, 10, 3, PAL["red"], sw=2.5)
        s.line(50, 20, 50, 2, PAL["red"], w=4)
    s.star(82, 18, 9, 4, fill=PAL["red"], stroke=None)


@tool("P4_checkListTool_4.png", "dropper")
def p4_4(s):
    with s.g("rotate(25 50 50)"):
        s.path("M 42 40 L 58 40 L 54 84 L 50 92 L 46 84 Z", PAL["sky_pale"])
        s.path("M 46 60 L 54 60 L 52 84 L 50 88 L 48 84 Z", PAL["water"], grad=False, stroke=None)
        s.path("M 38 40 Q 38 8 50 8 Q 62 8 62 40 Z", PAL["coral"])
        s.highlight(46, 18, 3, 8, rot=0, op=0.6)
    s.path("M 36 88 q -6 8 0 10 q 6 -2 0 -10 z", PAL["water"], sw=2.5)


@tool("P4_checkListTool_5.png", "cotton bud")
def p4_5(s):
    with s.g("rotate(45 50 50)"):
        s.rect(46, 20, 8, 60, 4, PAL["sky"])
        s.ellipse(50, 16, 10, 14, "#ffffff")
        s.ellipse(50, 84, 10, 14, "#ffffff")


@tool("P4_checkListTool_6.png", "hair trimmer")
def p4_6(s):
    with s.g("rotate(30 50 50)"):
        s.rect(34, 30, 32, 64, 14, PAL["sky_deep"])
        s.rect(30, 10, 40, 22, 5, PAL["steel"])
        for x in range(34, 68, 6):
            s.line(x, 10, x, 4, OUTLINE, w=3)
        s.circle(50, 60, 6, PAL["sun"], sw=2.5)
        s.highlight(40, 40, 3, 10, rot=0, op=0.6)


@tool("P4_checkListTool_7.png", "tweezers (bugs)")
def p4_7(s):
    tweezers(s, PAL["sky"])
    s.ellipse(80, 20, 10, 8, PAL["grass_deep"], sw=3)   # a little green bug
    s.circle(76, 18, 2, "#ffffff", grad=False, stroke=None)
    s.circle(84, 18, 2, "#ffffff", grad=False, stroke=None)

"""The health-check tools: the six panel pictures (P2_PanelTool_n, 130 x 150,
picked from the side panel), the thermometer and stethoscope in the hand, the
x-ray viewer, its see-through window (Clinic_XrayFrame_Back) and the x-ray
picture of the kitten.

In-hand pictures are placed by their centre relative to the finger and the
game checks a probe at a fixed offset from the finger, so each picture puts
its working end on that probe (design units, y up, from the picture centre):
  thermometer  drawn at finger+(0,60), tip probe at finger+(-50,0)   -> (-50,-60)
  stethoscope  drawn at finger+(-420,40), chest piece at finger+(75,130) -> (495,90)
  eye drops    the panel icon itself at finger+(0,60), probe at finger+(-30,90) -> (-30,30)
  x-ray        viewer and window at the finger; the window is what shows the x-ray
"""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, OUTLINE_W, light, dark

ICON_W, ICON_H = 130, 150
ICON_WHY = "panel picture on the side panel at x 79 (page %d, home y %d); its box is the pick area"


def icon(name, page, home, what, k=1.0, pocket=True):
    """A panel picture: the tool in its pocket (the pockets are the tools', as in
    the bath); a picture that is carried itself has none, or its pocket would
    follow the finger."""
    def deco(fn):
        def draw(s):
            if pocket:
                s.pocket(ICON_W / 2, ICON_H / 2)
            fn(s)
        where = ", in its pocket: " if pocket else ", with no pocket (it is carried itself): "
        return image(name, ICON_W, ICON_H, (ICON_WHY % (page, home)) + where + what, k=k)(draw)
    return deco


def tube(s, d, width, color):
    for w, c in ((width + 2 * OUTLINE_W * s.k, OUTLINE), (width, color)):
        s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="round" '
              'stroke-linejoin="round"/>' % (d, c, w))


# ---- shapes shared by the panel and the hand ---------------------------------------------
def thermometer(s, tip, length, width):
    """A thermometer whose bulb (the tip) is at `tip`, pointing down-left at 45 degrees."""
    tx, ty = tip
    with s.g("translate(%.1f %.1f) rotate(45)" % (tx, ty)):
        w = width
        s.rect(-w / 2, -length, w, length - w * 0.3, w / 2, "#ffffff")
        s.rect(-w * 0.18, -length * 0.72, w * 0.36, length * 0.72 - w * 0.2, w * 0.18,
               PAL["red"], grad=False, stroke=None)
        s.circle(0, -w * 0.05, w * 0.62, PAL["red"])
        for i in range(5):
            y = -length * (0.42 + 0.11 * i)
            s.line(-w / 2, y, -w * 0.2, y, OUTLINE, w=2.5)
        s.rect(-w * 0.55, -length - 4, w * 1.1, w * 0.9, w * 0.3, PAL["blue"])
        s.highlight(-w * 0.22, -length * 0.6, w * 0.1, length * 0.22, rot=0, op=0.7)
        s.highlight(-w * 0.2, -w * 0.2, w * 0.18, w * 0.12, op=0.7)


def drop_bottle(s, nozzle, size):
    """An eye-drop bottle tilted so that its nozzle points up-left to `nozzle`."""
    nx, ny = nozzle
    with s.g("translate(%.1f %.1f) rotate(-40) scale(%.3f)" % (nx, ny, size)):
        s.path("M -6 0 L 6 0 L 10 22 L -10 22 Z", "#ffffff", sw=3)
        s.path("M -16 22 L 16 22 L 20 44 L -20 44 Z", "#ffffff")
        s.rect(-26, 44, 52, 68, 14, PAL["sky"])
        s.rect(-18, 60, 36, 34, 6, "#ffffff", sw=3)
        s.heart(0, 77, 7, PAL["coral"], sw=2)
        s.highlight(-16, 60, 3, 14, rot=0, op=0.6)
        s.path("M 0 -26 q -7 10 0 14 q 7 -4 0 -14 z", PAL["water"], sw=2.5)


def viewer(s, w, h, win, k=1.0):
    """A navy x-ray viewer: a thick frame around a square window and a handle below."""
    wx, wy, ww, wh, wr = win
    navy = PAL["navy"]
    # handle
    s.rect(w / 2 - 22 * k, wy + wh + 10 * k, 44 * k, h - (wy + wh + 14 * k), 16 * k, PAL["sun_deep"])
    for i in range(3):
        y = wy + wh + 30 * k + i * 16 * k
        s.line(w / 2 - 14 * k, y, w / 2 + 14 * k, y, dark(PAL["sun_deep"], 0.2), w=3 * k)
    # frame with a hole (even-odd)
    m = 24 * k
    d = ("M %.1f %.1f h %.1f a %.1f %.1f 0 0 1 %.1f %.1f v %.1f a %.1f %.1f 0 0 1 %.1f %.1f "
         "h %.1f a %.1f %.1f 0 0 1 %.1f %.1f v %.1f a %.1f %.1f 0 0 1 %.1f %.1f Z " % (
             wx - m + wr + m, wy - m, ww - 2 * wr, wr + m, wr + m, wr + m, wr + m,
             wh - 2 * wr, wr + m, wr + m, -(wr + m), wr + m, -(ww - 2 * wr), wr + m, wr + m,
             -(wr + m), -(wr + m), -(wh - 2 * wr), wr + m, wr + m, wr + m, -(wr + m)))
    d += ("M %.1f %.1f h %.1f a %.1f %.1f 0 0 1 %.1f %.1f v %.1f a %.1f %.1f 0 0 1 %.1f %.1f "
          "h %.1f a %.1f %.1f 0 0 1 %.1f %.1f v %.1f a %.1f %.1f 0 0 1 %.1f %.1f Z" % (
              wx + wr, wy, ww - 2 * wr, wr, wr, wr, wr, wh - 2 * wr, wr, wr, -wr, wr,
              -(ww - 2 * wr), wr, wr, -wr, -wr, -(wh - 2 * wr), wr, wr, wr, -wr))
    s.path(d, navy, fill_rule="evenodd")
    s.highlight(wx + 10 * k, wy - m / 2, 40 * k, 5 * k, rot=0, op=0.45)
    for cx, cy in ((wx - m / 2, wy - m / 2), (wx + ww + m / 2, wy - m / 2),
                   (wx - m / 2, wy + wh + m / 2), (wx + ww + m / 2, wy + wh + m / 2)):
        s.circle(cx, cy, 5 * k, PAL["steel"], sw=2.5 * k)


# ---- thermometer --------------------------------------------------------------------------
@image("P2_UseTool_3.png", 160, 170,
       "thermometer in hand at touch+(0,60): its bulb tip at picture (30,145), i.e. 50 left "
       "and 60 below the centre, where the probe sits (touch+(-50,0)); the tip must reach the "
       "kitten's mouth corner (the 15 x 15 spot at (440,410))")
def use_3(s):
    thermometer(s, (30, 145), 150, 26)


@icon("P2_PanelTool_3.png", 0, 280, "thermometer")
def panel_3(s):
    thermometer(s, (30, 124), 120, 24)


# ---- stethoscope --------------------------------------------------------------------------
ST_W, ST_H = 1100, 300
ST_CHEST = (1045, 60)   # centre (550,150) + (495 right, 90 up)
ST_FINGER = (970, 190)  # centre + (420 right, 40 down)


def chest_piece(s, cx, cy, r):
    s.circle(cx, cy, r, PAL["steel"])
    s.circle(cx, cy, r * 0.62, light(PAL["grey"], 0.3), sw=3)
    s.circle(cx, cy, r * 0.2, PAL["grey_deep"], sw=2.5)
    s.highlight(cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.16, op=0.7)


@image("P2_UseTool_4.png", ST_W, ST_H,
       "stethoscope in hand at touch+(-420,40): wide, transparent but for the tubing; the chest "
       "piece is at picture (1045,60), 495 right and 90 above the centre, where the probe sits "
       "(touch+(75,130)); the finger holds the tube at (970,190); the ear pieces trail far left")
def use_4(s):
    cx, cy = ST_CHEST
    fx, fy = ST_FINGER
    tube(s, "M %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d" % (
        cx - 20, cy + 30, fx - 10, fy - 40, fx - 60, fy + 70, fx - 240, fy + 60,
        560, 260, 430, 250, 380, 200), 16, PAL["blue"])
    for ex, ey in ((250, 70), (380, 40)):
        tube(s, "M 380 200 C %d %d %d %d %d %d" % (380, 150, ex, ey + 80, ex, ey), 10,
             PAL["steel"])
        s.circle(ex, ey, 12, PAL["grey_deep"], sw=3)
    s.circle(380, 200, 14, PAL["steel"], sw=3)
    tube(s, "M %d %d L %d %d" % (cx - 30, cy + 36, cx - 8, cy + 10), 14, PAL["steel"])
    chest_piece(s, cx, cy, 40)


@icon("P2_PanelTool_4.png", 1, 714, "blue stethoscope")
def panel_4(s):
    tube(s, "M 34 20 L 34 62 Q 34 92 62 92 Q 90 92 90 62 L 90 20", 9, PAL["blue"])
    tube(s, "M 62 92 Q 62 126 88 126", 9, PAL["blue"])
    for x in (34, 90):
        s.circle(x, 18, 8, PAL["grey_deep"], sw=3)
    chest_piece(s, 98, 122, 20)


# ---- eye drops -----------------------------------------------------------------------------
@icon("P2_PanelTool_5.png", 1, 492,
      "eye-drop bottle; it is carried itself at touch+(0,60) and its nozzle points up-left to "
      "picture (35,45), 30 left and 30 above the centre, where the probe sits (touch+(-30,90))",
      pocket=False)
def panel_5(s):
    drop_bottle(s, (35, 45), 0.95)


# ---- height board and weighing machine (panel) -----------------------------------------------
@icon("P2_PanelTool_1.png", 0, 714,
      "yellow height board; carried hidden at touch+(0,60) as the hit box that must meet the "
      "arrow at (550,662)")
def panel_1(s):
    s.rect(42, 8, 46, 124, 12, PAL["sun"])
    for i in range(11):
        y = 18 + i * 10
        s.line(42, y, 42 + (20 if i % 2 == 0 else 11), y, OUTLINE, w=3)
    s.rect(24, 60, 82, 16, 7, PAL["coral"], sw=3)
    s.rect(14, 126, 102, 18, 8, PAL["mint"], sw=3)
    s.highlight(54, 22, 4, 14, rot=0, op=0.6)


@icon("P2_PanelTool_2.png", 0, 499,
      "mint weighing machine; carried hidden at touch+(0,60) as the hit box that must meet "
      "the arrow at (550,662)")
def panel_2(s):
    mint = PAL["mint"]
    s.rect(88, 40, 14, 80, 6, dark(mint, 0.1), sw=3)
    s.circle(95, 38, 28, mint)
    s.circle(95, 38, 20, "#ffffff", sw=3)
    s.line(95, 38, 106, 28, PAL["red"], w=3.5)
    s.rect(8, 110, 114, 32, 14, mint)
    s.rect(18, 114, 94, 10, 5, light(mint, 0.45), grad=False, stroke=None)
    s.highlight(84, 22, 8, 4, op=0.5)


# ---- x-ray ----------------------------------------------------------------------------------
XR_W, XR_H = 280, 320
XR_WIN = (40, 30, 200, 200, 34)   # window x, y, w, h, corner radius (picture pixels)


@image("P2_UseTool_6.png", XR_W, XR_H,
       "x-ray viewer in hand at the touch point (z 300, above the x-ray copy): a navy frame "
       "around a 200 x 200 window (transparent, so the x-ray picture shows), centred 30 above "
       "the finger, with a handle below; counts while it is right of x 500 (the kitten's body)")
def use_6(s):
    viewer(s, XR_W, XR_H, XR_WIN)


@image("Clinic_XrayFrame_Back.png", XR_W, XR_H,
       "the viewer's see-through window, drawn at the touch point like the viewer with blend "
       "(zero, one minus source alpha): opaque exactly where the viewer's window is (a little "
       "larger, so no seam shows under the frame), transparent elsewhere")
def xray_back(s):
    wx, wy, ww, wh, wr = XR_WIN
    s.rect(wx - 6, wy - 6, ww + 12, wh + 12, wr + 6, "#ffffff", grad=False, stroke=None)


@icon("P2_PanelTool_6.png", 1, 279, "navy x-ray viewer")
def panel_6(s):
    with s.g("translate(5 8) scale(0.43)"):
        viewer(s, XR_W, XR_H, XR_WIN, k=1.0)
        wx, wy, ww, wh, wr = XR_WIN
        s.rect(wx, wy, ww, wh, wr, "#2c3e6e", grad=False, stroke=None)
        bones(s, wx + ww / 2, wy + wh / 2, 1.6)


def bones(s, cx, cy, k):
    glow = "#e8f6ff"
    s.line(cx - 40 * k, cy, cx + 36 * k, cy, glow, w=6 * k)
    for x in (-24, -8, 8):
        s.line(cx + x * k, cy - 20 * k, cx + (x + 5) * k, cy, glow, w=5 * k)
        s.line(cx + x * k, cy + 20 * k, cx + (x + 5) * k, cy, glow, w=5 * k)
    s.circle(cx + 36 * k, cy, 9 * k, glow, grad=False, stroke=None)


XRAY_W, XRAY_H = 600, 700


def xy(x, y):
    """Picture point of a design point: the picture sits at (503,361) scaled (1.0, 0.9)."""
    return x - (503 - XRAY_W / 2), (361 + XRAY_H * 0.9 / 2 - y) / 0.9


@image("P2_Xray.png", XRAY_W, XRAY_H,
       "x-ray of the kitten at (503,361) scaled (1.0,0.9): covers design x 203..803, y 46..676, "
       "the standing kitten (x ~201..784 with her tail, paws ~142, ears ~682); opaque, as only "
       "the viewer's window shows it; her bones glow where her body is, with a fish she "
       "swallowed in her tummy")
def xray(s):
    s.rect(0, 0, XRAY_W, XRAY_H, 40, s.radgrad([(0, "#24467a"), (1, "#0f1d38")]), grad=False,
           stroke=None)
    glow = "#eaf7ff"
    soft = "#8cc8ff"

    def P(x, y):
        return "%.1f %.1f" % xy(x, y)

    # her outline as a soft blue shadow: head, body and tail
    s.add('<g opacity="0.28">')
    hx, hy = xy(395, 470)
    s.ellipse(hx, hy, 165, 150 / 0.9, soft, grad=False, stroke=None)
    bx, by = xy(480, 280)
    s.ellipse(bx, by, 175, 120 / 0.9, soft, grad=False, stroke=None)
    s.stroke_path("M %s Q %s %s" % (P(630, 280), P(740, 300), P(735, 430)), color=soft, w=50)
    s.add('</g>')

    blur = s.blur(4)
    for layer in ("glow", "bones"):
        col = soft if layer == "glow" else glow
        extra = 8 if layer == "glow" else 0
        s.add('<g %s>' % ('filter="%s" opacity="0.8"' % blur if layer == "glow" else ""))
        # skull, with its eye sockets, ear points and jaw
        s.ellipse(hx, hy, 132, 118 / 0.9, None, stroke=col, sw=12 + extra)
        for ex, ey in ((320, 505), (445, 515)):
            px, py_ = xy(ex, ey)
            s.circle(px, py_, 34, None, stroke=col, sw=8 + extra)
        s.stroke_path("M %s L %s L %s" % (P(285, 575), P(290, 670), P(345, 598)), color=col,
                      w=10 + extra)
        s.stroke_path("M %s L %s L %s" % (P(445, 598), P(500, 670), P(505, 575)), color=col,
                      w=10 + extra)
        s.stroke_path("M %s Q %s %s" % (P(340, 395), P(395, 370), P(450, 395)), color=col,
                      w=9 + extra)
        # spine from the neck along her back to the tail's tip
        spine = [(475, 372), (505, 366), (535, 358), (565, 346), (593, 330), (618, 310),
                 (640, 288)]
        tail = [(665, 284), (690, 294), (710, 315), (724, 342), (732, 372), (736, 402),
                (737, 428)]
        for i, (x, y) in enumerate(spine + tail):
            px, py_ = xy(x, y)
            r = 12 if i < len(spine) else 11 - (i - len(spine))
            s.circle(px, py_, r + extra / 2, col, grad=False, stroke=None)
        # ribs curving down from the spine
        for x, y in spine[1:5]:
            px, py_ = xy(x, y)
            s.stroke_path("M %.1f %.1f c -30 10 -44 50 -34 96" % (px, py_), color=col,
                          w=8 + extra)
        # legs: two bones each with a round joint, then the paw
        for hip, knee, foot in (((375, 300), (360, 230), (350, 165)),
                                ((445, 300), (440, 230), (440, 160)),
                                ((555, 290), (525, 225), (520, 165)),
                                ((625, 285), (622, 225), (615, 165))):
            a, b, c = xy(*hip), xy(*knee), xy(*foot)
            s.line(a[0], a[1], b[0], b[1], col, w=14 + extra)
            s.line(b[0], b[1], c[0], c[1], col, w=12 + extra)
            s.circle(b[0], b[1], 10 + extra / 2, col, grad=False, stroke=None)
            for dx in (-14, 0, 14):
                s.circle(c[0] + dx, c[1] + 6, 6 + extra / 2, col, grad=False, stroke=None)
        s.add('</g>')
    # the swallowed fish in her tummy: what the x-ray finds
    fx, fy = xy(495, 235)
    with s.g("translate(%.1f %.1f) rotate(-8)" % (fx, fy)):
        s.line(-40, 0, 30, 0, PAL["sun"], w=6)
        for x in (-26, -12, 2, 16):
            s.line(x, -14, x + 5, 0, PAL["sun"], w=4.5)
            s.line(x, 14, x + 5, 0, PAL["sun"], w=4.5)
        s.poly([(-38, 0), (-56, -16), (-56, 16)], PAL["sun"], stroke=None)
        s.circle(36, 0, 11, None, stroke=PAL["sun"], sw=5)
    s.add('<rect x="6" y="6" width="%d" height="%d" rx="36" fill="none" stroke="%s" '
          'stroke-width="4" opacity="0.5"/>' % (XRAY_W - 12, XRAY_H - 12, soft))

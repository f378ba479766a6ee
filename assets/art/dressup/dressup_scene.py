"""The dress-up room: the background, the table the kitten stands on, the side
panel with its item frames and page buttons, and the camera and undress
buttons.

The dress-up layer is squashed to 0.8 in y and the background scaled back by
1.25, so the background is 768 x 1024 and its pixel row py shows the design
height y = 512 - (py - 512) / 0.8 of the layer (design y is up). The kitten
stands at (484, 249) mirrored, paws at design y ~309 (py ~674), body on screen
x ~244..698, hat tops at design y ~780 (py ~298). The side panel covers x 0..190."""

import math
import random

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

W_BG, H_BG = 768, 1024


def py(y):
    """Background row of a design height."""
    return 512 - (y - 512) * 0.8


WALL_END = 600          # wall meets the floor (design y ~402, behind the table)


@image("ph7_bg.png", W_BG, H_BG,
       "full-screen dress-up background at the window centre, scaled 1.25 in y against the 0.8 squash, "
       "so 768 x 1024 fills the window; opaque, it is the back of every photo; the kitten and the "
       "table stand in the middle right, the side panel covers the left 190, so the wardrobe rail "
       "and the mirror sit on the right and the top")
def background(s):
    # wallpaper: soft lilac with cream stripes and tiny hearts
    s.rect(0, 0, W_BG, WALL_END, 0, mix(PAL["lilac"], "#ffffff", 0.62), grad=False, stroke=None)
    for x in range(0, W_BG, 64):
        s.rect(x + 20, 0, 24, WALL_END, 0, "#ffffff", grad=False, stroke=None, opacity=0.35)
    rnd = random.Random(16)
    for row in range(6):
        for col in range(12):
            x = 10 + col * 64 + (32 if row % 2 else 0)
            y = 60 + row * 96 + rnd.uniform(-6, 6)
            if y < WALL_END - 60:
                s.heart(x, y, 6, mix(PAL["pink"], "#ffffff", 0.3), stroke=None)
    # a glow of light from the top
    s.rect(0, 0, W_BG, WALL_END, 0, s.radgrad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=0.6, cy=0.15, r=0.7),
           grad=False, stroke=None)
    bunting(s)
    mirror(s)
    wardrobe_rail(s)
    hat_shelf(s)
    floor(s)


def bunting(s):
    # a garland of little flags under the top buttons (screen top ~ py 0..90)
    cols = (PAL["pink"], PAL["sun"], PAL["mint"], PAL["sky"], PAL["coral"], PAL["lilac"])
    y0 = 118
    s.stroke_path("M -10 %d Q 384 %d 778 %d" % (y0, y0 + 60, y0), w=4)
    n = 13
    for k in range(n):
        t = (k + 0.5) / n
        x = -10 + t * 788
        y = y0 + 60 * 2 * t * (1 - t) * 2 / 2 * 2 * 0.5 * 2
        y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * (y0 + 60) + t * t * y0
        s.poly([(x - 20, y - 2), (x + 20, y - 2), (x, y + 38)], cols[k % len(cols)], sw=3)


def mirror(s):
    # a big oval mirror on the wall, to the right above the kitten's back
    cx, cy, rx, ry = 610, 300, 92, 132
    s.ellipse(cx, cy, rx + 18, ry + 18, PAL["sun"])
    for a in range(0, 360, 30):
        x = cx + (rx + 18) * math.cos(math.radians(a))
        y = cy + (ry + 18) * math.sin(math.radians(a))
        s.circle(x, y, 9, PAL["sun_deep"], sw=2.5)
    s.ellipse(cx, cy, rx, ry, s.lingrad([(0, PAL["sky_pale"]), (1, mix(PAL["sky"], "#ffffff", 0.3))]), grad=False)
    for dx, w in ((-40, 22), (-10, 10)):
        with s.g("rotate(25 %d %d)" % (cx, cy)):
            s.rect(cx + dx, cy - ry + 20, w, 2 * ry - 60, w / 2, "#ffffff", grad=False, stroke=None, opacity=0.6)
    s.star(cx + 70, cy - 110, 14, 6, fill="#ffffff", stroke=None)


def wardrobe_rail(s):
    # a clothes rail along the right wall, lower than the mirror, with three hangers
    x0, x1, y = 560, 790, 470
    s.rect(x0, y - 6, x1 - x0, 12, 6, PAL["steel"])
    s.rect(x0 - 10, y - 14, 20, 28, 8, PAL["grey"])
    cols = (PAL["pink"], PAL["mint"], PAL["sun"])
    for k, x in enumerate((618, 680, 742)):
        s.stroke_path("M %d %d q 0 -14 10 -12" % (x, y + 8), w=3)
        s.poly([(x - 26, y + 28), (x, y + 10), (x + 26, y + 28)], None, stroke=OUTLINE, sw=3)
        col = cols[k]
        s.path("M %d %d L %d %d L %d %d Q %d %d %d %d Z" % (
            x - 18, y + 26, x + 18, y + 26, x + 30, y + 110, x, y + 122, x - 30, y + 110), col)
        s.highlight(x - 8, y + 52, 4, 18, rot=10, op=0.5)


def hat_shelf(s):
    # a small shelf with hat boxes on the left wall, above the panel's top
    y = 250
    s.rect(196, y, 150, 16, 6, PAL["wood"])
    for x, w, h, col in ((214, 56, 44, PAL["pink"]), (278, 52, 60, PAL["sky"])):
        s.rect(x, y - h, w, h, 8, col)
        s.rect(x - 3, y - h - 4, w + 6, 14, 6, dark(col, 0.05))
        s.rect(x + w / 2 - 4, y - h + 10, 8, h - 10, 0, "#ffffff", grad=False, stroke=None, opacity=0.7)


def floor(s):
    s.rect(0, WALL_END, W_BG, H_BG - WALL_END, 0, PAL["wood_pale"], grad=False, stroke=None)
    # planks in perspective: lines fanning from a point far above the middle
    vx, vy = 430, -900
    for k in range(-12, 14):
        xb = 430 + k * 90
        t = (WALL_END - vy) / (H_BG - vy)
        xt = vx + (xb - vx) * t
        s.line(xt, WALL_END, xb, H_BG, dark(PAL["wood_pale"], 0.18), w=3)
    for y in (660, 750, 870):
        s.line(0, y, W_BG, y, dark(PAL["wood_pale"], 0.1), w=2)
    # skirting board
    s.rect(-10, WALL_END - 18, W_BG + 20, 24, 6, "#ffffff")
    # a round rug under the table
    s.ellipse(470, 860, 300, 90, PAL["pink"])
    s.ellipse(470, 860, 250, 68, None, stroke="#ffffff", sw=5)
    s.ellipse(470, 860, 140, 34, light(PAL["pink"], 0.35), grad=False, stroke=None)


# ---- the table -------------------------------------------------------------------
TABLE_W, TABLE_H = 560, 240


@image("ph7_table.png", TABLE_W, TABLE_H,
       "round table at (469, 221) under the kitten, squashed with the layer; its top edge is design y "
       "341 and the middle of the top (py 36, design y ~305) is where the kitten's paws (y ~309) and "
       "her shadow at (474, 311) rest; 560 wide to hold the shadow (288) and the kitten's feet")
def table(s):
    cx = TABLE_W / 2
    top_cy, rx, ry = 38, 266, 34
    s.ground_shadow(cx, TABLE_H - 14, 200, 12)
    # a central pedestal and a round foot
    s.rect(cx - 26, top_cy + 60, 52, TABLE_H - top_cy - 84, 10, PAL["wood"])
    s.ellipse(cx, TABLE_H - 22, 120, 16, PAL["wood_deep"])
    # a pink tablecloth falling in scallops
    drop = 110
    pts = "M %.1f %.1f L %.1f %.1f " % (cx - rx, top_cy, cx - rx, top_cy + drop)
    n = 9
    for k in range(n):
        x0 = cx - rx + 2 * rx * k / n
        x1 = cx - rx + 2 * rx * (k + 1) / n
        pts += "Q %.1f %.1f %.1f %.1f " % ((x0 + x1) / 2, top_cy + drop + 26, x1, top_cy + drop)
    pts += "L %.1f %.1f Z" % (cx + rx, top_cy)
    s.path(pts, PAL["pink"])
    for k in range(1, n):
        x = cx - rx + 2 * rx * k / n
        s.line(x, top_cy + 40, x, top_cy + drop - 6, dark(PAL["pink"], 0.12), w=3)
    # a white lace line just inside the scalloped hem
    hem = "M %.1f %.1f " % (cx - rx + 4, top_cy + drop - 6)
    for k in range(n):
        x0 = cx - rx + 2 * rx * k / n
        x1 = cx - rx + 2 * rx * (k + 1) / n
        x1 = min(max(x1, cx - rx + 4), cx + rx - 4)
        hem += "Q %.1f %.1f %.1f %.1f " % ((x0 + x1) / 2, top_cy + drop + 14, x1, top_cy + drop - 6)
    s.stroke_path(hem, color="#ffffff", w=5)
    # the top itself
    s.ellipse(cx, top_cy, rx, ry, s.lingrad([(0, "#ffffff"), (1, PAL["pink_pale"])]), grad=False)
    s.ellipse(cx, top_cy, rx - 22, ry - 10, None, stroke=light(PAL["pink"], 0.2), sw=3)
    s.highlight(cx - 150, top_cy - 12, 60, 6, rot=-3, op=0.8)


# ---- the side panel ----------------------------------------------------------------
PANEL_W, PANEL_H = 186, 900


@image("ph7_panel.png", PANEL_W, PANEL_H,
       "side panel at (97, 492) (design y 42..942); behind the up button (868), the three item frames "
       "(720, 486, 253) and the down button (135); drawn as a little wardrobe standing along the left edge")
def panel(s):
    w, h = PANEL_W, PANEL_H
    s.rect(6, 6, w - 12, h - 12, 46, PAL["wood_pale"])
    s.rect(18, 18, w - 36, h - 36, 36, s.lingrad([(0, PAL["cream"]), (1, mix(PAL["cream"], PAL["wood_pale"], 0.4))]),
           grad=False, sw=3)
    # a crown of scallops along the top and a row of pink dots along the sides
    for k in range(5):
        s.circle(30 + k * 31.5, 12, 13, PAL["pink"], sw=3)
    s.rect(6, 6, w - 12, 14, 6, PAL["pink"], sw=3)
    for y in range(120, h - 80, 60):
        for x in (12, w - 12):
            s.circle(x, y, 3.5, PAL["pink"], grad=False, stroke=None)
    s.highlight(40, 60, 18, 40, rot=0, op=0.4)


FRAME_W, FRAME_H = 156, 204


@image("ph7_button.png", FRAME_W, FRAME_H,
       "item frame, three copies at (78, 720), (78, 486), (78, 253) behind the items (items sit 29 "
       "higher, at 749, 516, 283): 156 x 204 holds the 124 px item in its top part, with a little "
       "shelf below it; the frames stay 30 apart at the 234-unit spacing")
def item_frame(s):
    w, h = FRAME_W, FRAME_H
    s.rect(5, 5, w - 10, h - 10, 36, "#ffffff")
    s.rect(14, 14, w - 28, h - 60, 28, mix(PAL["sky_pale"], "#ffffff", 0.3), grad=False,
           stroke=light(PAL["sky"], 0.2), sw=3)
    # shelf lip under the item
    s.rect(18, h - 46, w - 36, 18, 8, PAL["wood_pale"], sw=3)
    s.circle(w / 2, h - 20, 6, PAL["pink"], sw=2.5)
    s.highlight(36, 28, 18, 7, op=0.7)


def arrow_button(s, up):
    w, h = 104, 80
    s.rect(6, 6, w - 12, h - 12, 28, PAL["sun"])
    s.highlight(30, 20, 18, 7, op=0.6)
    cx, cy = w / 2, h / 2
    d = -1 if up else 1
    s.poly([(cx - 24, cy - 10 * d), (cx + 24, cy - 10 * d), (cx, cy + 16 * d)], "#ffffff", grad=False, sw=4)


@image("ph7_ip.png", 104, 80,
       "page-up button at (77, 868) in the panel group; hit test with its unscaled size centred on it, "
       "so the picture is the tap area (finger-sized); starts dimmed to 150 on page 0")
def up_button(s):
    arrow_button(s, True)


@image("ph7_down.png", 104, 80,
       "page-down button at (77, 135) in the panel group; hit test with its unscaled size centred on it, "
       "so the picture is the tap area (finger-sized); dimmed to 150 on page 2")
def down_button(s):
    arrow_button(s, False)


# ---- top buttons -------------------------------------------------------------------
def round_button(s, col):
    s.circle(46, 48, 40, col)
    s.highlight(32, 30, 14, 8, op=0.55)


@image("camera-button.png", 92, 92,
       "camera button at (698, 1090) (screen y ~974, the top row); its box is the tap area, the size "
       "of the menu button (88) beside it; hidden while the photo is taken")
def camera_button(s):
    round_button(s, PAL["sky_deep"])
    s.rect(20, 36, 52, 36, 9, "#ffffff", grad=False, sw=3.5)
    s.rect(32, 28, 20, 10, 4, "#ffffff", grad=False, sw=3)
    s.circle(47, 54, 12, PAL["navy"], sw=3)
    s.circle(44, 51, 4, "#ffffff", grad=False, stroke=None)
    s.circle(64, 43, 3, PAL["coral"], grad=False, stroke=None)


@image("ph7_retrybutton.png", 92, 92,
       "undress button at (170, 1090) (screen y ~974, the top row); its box is the tap area, the size "
       "of the menu button; a hanger under a turning arrow: take everything off")
def undress_button(s):
    round_button(s, PAL["grass"])
    # turning arrow round the top
    s.stroke_path("M 24 44 A 23 23 0 1 1 46 70", color=OUTLINE, w=10)
    s.stroke_path("M 24 44 A 23 23 0 1 1 46 70", color="#ffffff", w=5)
    s.poly([(14, 40), (32, 40), (23, 54)], "#ffffff", grad=False, sw=3)
    # the hanger
    s.stroke_path("M 46 40 q 0 -8 6 -7", w=3)
    s.poly([(30, 58), (46, 42), (62, 58)], None, stroke=OUTLINE, sw=3.5)
    s.line(30, 58, 62, 58, OUTLINE, w=3.5)

"""The kitchen: its background, the kitten's thought bubble, the plate, and
the food-matching popup's card, dimmer and close button."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

BG_W, BG_H = 768, 1280


def Ly(y):
    """Layer y (up, the squashed layer's design units) to the background's y
    (down): the 1280-tall picture is centred on the layer, so it spans layer
    y -128..1152."""
    return 1152 - y


@image("P3_BG.png", BG_W, BG_H,
       "kitchen behind the whole feeding layer, centred on it; the layer is squashed to 0.8 in y "
       "with no compensation, so 1280 x 0.8 = 1024 fills the window; the floor starts behind the "
       "kitten's feet (layer y ~470) and the plate spot (457,210) lies on a round rug")
def kitchen(s):
    wall = PAL["cream"]
    floor_top = Ly(470)
    s.rect(0, 0, BG_W, floor_top, 0, s.lingrad([(0, light(PAL["sun"], 0.72)), (1, wall)]),
           grad=False, stroke=None)
    # wallpaper: soft stripes with little paw prints
    for x in range(0, BG_W, 64):
        s.rect(x, 0, 32, floor_top, 0, PAL["sun"], grad=False, stroke=None, opacity=0.12)
    for row, y in enumerate(range(90, floor_top - 160, 150)):
        for x in range(40 + (row % 2) * 64, BG_W, 128):
            s.paw(x, y, 9, fill=PAL["orange"], stroke=None, op=0.18)
    # window with sky and a tree, top centre-left
    wx, wy, ww, wh = 190, Ly(960), 270, 250
    s.rect(wx - 14, wy - 14, ww + 28, wh + 28, 26, PAL["wood"])
    s.rect(wx, wy, ww, wh, 14, s.lingrad([(0, PAL["sky_deep"]), (1, PAL["sky_pale"])]), grad=False)
    s.circle(wx + 70, wy + 70, 30, PAL["sun"], stroke=None)
    s.ellipse(wx + 190, wy + 60, 46, 18, "#ffffff", grad=False, stroke=None, opacity=0.9)
    s.ellipse(wx + 220, wy + 52, 30, 16, "#ffffff", grad=False, stroke=None, opacity=0.9)
    s.rect(wx, wy + wh - 60, ww, 60, 0, PAL["grass"], stroke=None)
    s.circle(wx + 200, wy + wh - 90, 48, PAL["grass_deep"], sw=3)
    s.rect(wx + 193, wy + wh - 60, 14, 40, 4, PAL["wood_deep"], sw=3)
    s.rect(wx + ww / 2 - 6, wy, 12, wh, 0, PAL["wood"], sw=3)
    s.rect(wx, wy + wh / 2 - 6, ww, 12, 0, PAL["wood"], sw=3)
    # curtains
    for side in (0, 1):
        x = wx - 40 if side == 0 else wx + ww + 4
        s.path("M %d %d L %d %d Q %d %d %d %d L %d %d Q %d %d %d %d Z" % (
            x, wy - 24, x + 36, wy - 24, x + 18 + (10 if side == 0 else -10), wy + wh / 2, x + 40,
            wy + wh + 20, x - 4, wy + wh + 20, x + 14, wy + wh / 2, x, wy - 24), PAL["coral"])
    s.rect(wx - 50, wy - 36, ww + 100, 20, 10, PAL["wood_deep"])
    # shelf with jars on the right, under the thought bubble
    sy = Ly(620)
    s.rect(560, sy, 200, 18, 8, PAL["wood"])
    for x, c, h in ((590, "mint", 56), (640, "sun", 70), (694, "pink", 48), (736, "sky", 60)):
        s.rect(x - 18, sy - h, 36, h, 10, light(PAL[c], 0.35))
        s.rect(x - 20, sy - h - 12, 40, 14, 6, PAL[c])
        s.highlight(x - 8, sy - h + 16, 4, 12, rot=0, op=0.5)
    # a clock on the left wall, above the side panel
    s.circle(100, Ly(960), 46, PAL["white"], stroke=OUTLINE)
    s.circle(100, Ly(960), 46, None, stroke=PAL["orange"], sw=8)
    s.line(100, Ly(960), 100, Ly(960) - 28, OUTLINE, w=5)
    s.line(100, Ly(960), 120, Ly(960) + 8, OUTLINE, w=5)
    # skirting board and floor tiles
    s.rect(-4, floor_top - 14, BG_W + 8, 22, 0, PAL["wood_deep"])
    s.rect(0, floor_top + 8, BG_W, BG_H - floor_top, 0, light(PAL["wood_pale"], 0.25), grad=False,
           stroke=None)
    tile = 96
    for r, y in enumerate(range(floor_top + 8, BG_H, tile)):
        for c, x in enumerate(range(-tile // 2 if r % 2 else 0, BG_W, tile)):
            if (r + c) % 2 == 0:
                s.rect(x, y, tile, tile, 0, PAL["coral"], grad=False, stroke=None, opacity=0.28)
    for y in range(floor_top + 8, BG_H, tile):
        s.line(0, y, BG_W, y, dark(PAL["wood_pale"], 0.2), w=2)
    # round rug under the kitten and the plate
    s.ellipse(470, Ly(300), 300, 150, PAL["lilac"])
    s.ellipse(470, Ly(300), 250, 118, None, stroke="#ffffff", sw=6, stroke_dasharray="18 14")
    s.ellipse(470, Ly(300), 300, 150, None, stroke=OUTLINE, sw=4)
    # her own things on the floor in front of the rug, clear of the panel, the
    # plate spot and the checklist (layer y -120..110)
    s.pet_bowl(262, Ly(-10), 120, PAL["pink"], "kibble")
    s.pet_bowl(392, Ly(-40), 96, PAL["sky_deep"], "water")
    yarn(s, 612, Ly(40), 38)
    mouse_toy(s, 520, Ly(-92))


def yarn(s, cx, cy, r):
    """A ball of yarn on the floor with a loose end."""
    s.ground_shadow(cx, cy + r * 0.95, r * 0.95, r * 0.18)
    s.stroke_path("M %.1f %.1f q %.1f %.1f %.1f %.1f q %.1f %.1f %.1f %.1f" % (
        cx + r * 0.7, cy + r * 0.6, r * 0.8, r * 0.5, r * 1.4, r * 0.2, r * 0.5, -r * 0.3, r * 1.1,
        r * 0.1), color=PAL["coral"], w=5)
    s.circle(cx, cy, r, PAL["coral"])
    for k in range(-2, 3):
        s.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (
            cx - r * 0.85, cy + k * r * 0.3, cx, cy + k * r * 0.3 - r * 0.35, cx + r * 0.85,
            cy + k * r * 0.3), color=dark(PAL["coral"], 0.25), w=3)
    s.circle(cx, cy, r, None)
    s.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.16, op=0.55)


def mouse_toy(s, cx, cy):
    """A little grey toy mouse lying on the floor."""
    s.ground_shadow(cx, cy + 20, 44, 7)
    s.stroke_path("M %.1f %.1f q 30 10 46 -8" % (cx + 38, cy + 8), color=OUTLINE, w=4)
    s.ellipse(cx, cy, 44, 22, PAL["grey"])
    s.circle(cx - 30, cy - 18, 11, PAL["grey"])
    s.circle(cx - 30, cy - 18, 6, PAL["pink_pale"], grad=False, stroke=None)
    s.circle(cx - 36, cy - 2, 3, OUTLINE, grad=False, stroke=None)
    s.circle(cx - 46, cy + 4, 4, PAL["nose"], sw=2)
    s.highlight(cx - 8, cy - 10, 14, 5, rot=-8, op=0.5)


BUBBLE_W, BUBBLE_H = 236, 262
BUBBLE_FOOD = (106.83, 139.77)      # the requested food's spot, lower-left origin


@image("P3_ThinkingPopup.png", BUBBLE_W, BUBBLE_H,
       "thought bubble hung by its lower-left corner at (502.8,759.59), above-right of the "
       "kitten's head: a cloud round the food's spot (106.83,139.77) wide enough for the 150 "
       "food picture, with the small thinking puffs in the lower-left corner towards her head")
def bubble(s):
    cx, cy = BUBBLE_FOOD[0], BUBBLE_H - BUBBLE_FOOD[1]
    puffs = [(0, -84, 48), (64, -58, 46), (86, 4, 46), (60, 64, 46), (0, 86, 46), (-62, 64, 44),
             (-80, 0, 44), (-60, -60, 44)]
    fill = "#ffffff"
    for dx, dy, r in puffs:
        s.circle(cx + dx, cy + dy, r, fill, grad=False, sw=5)
    for dx, dy, r in puffs:
        s.circle(cx + dx, cy + dy, r - 3, fill, grad=False, stroke=None)
    s.circle(cx, cy, 94, fill, grad=False, stroke=None)
    s.circle(cx, cy, 84, light(PAL["sky_pale"], 0.5), grad=False, stroke=None)
    s.circle(18, BUBBLE_H - 14, 10, fill, grad=False, sw=4)
    s.circle(36, BUBBLE_H - 42, 15, fill, grad=False, sw=4)


PLATE_W, PLATE_H = 260, 120


def plate(s, lifted):
    cx, cy = PLATE_W / 2, PLATE_H / 2 + 6
    if lifted:
        s.ellipse(cx, cy + 18, 118, 34, OUTLINE, grad=False, stroke=None, opacity=0.18)
    else:
        s.ground_shadow(cx, cy + 26, 120, 24)
    rim = PAL["mint"] if not lifted else PAL["sky"]
    s.ellipse(cx, cy, 124, 50, rim)
    s.ellipse(cx, cy - 2, 96, 34, "#ffffff", grad=False, sw=3)
    s.ellipse(cx, cy - 2, 96, 34, None, stroke=dark(rim, 0.05), sw=2, stroke_dasharray="6 10")
    s.highlight(cx - 70, cy - 26, 24, 8, rot=-8, op=0.6)
    if lifted:
        for dx in (-138, 138):
            s.star(cx + dx * 0.92, cy - 30, 11, 5, fill=PAL["sun"], sw=2.5)


@image("P3_Plate_Served.png", PLATE_W, PLATE_H,
       "the kitten's plate at the plate spot (457,210): its box is the pick area (260 wide, easy "
       "to grab); the food hangs from the middle of its top edge; delivered when her mouth is "
       "within 25 of its centre x and 0..50 above its centre")
def plate_served(s):
    plate(s, False)


@image("P3_Plate_Served_1.png", PLATE_W, PLATE_H,
       "the plate while it is carried: same size and registration, lifted off the floor (its "
       "shadow falls further away, a sparkle on each side)")
def plate_lifted(s):
    plate(s, True)


POP_W, POP_H = 720, 680


@image("P3_Popup.png", POP_W, POP_H,
       "food-matching card at the window centre (30 lower): 720 x 680 holds the pieces' row "
       "at y 118 (x 140..620, up to 150 each), the base picture at (w/2, h/2+10) under the "
       "shadow spots (x ~209..530, y ~353..565) and the close button at (w-55, h-5)")
def popup(s):
    s.rect(6, 10, POP_W - 12, POP_H - 16, 64, PAL["sun"])
    s.rect(24, 28, POP_W - 48, POP_H - 52, 50, PAL["cream"], sw=3)
    # the tray the pieces wait on (popup y 40..196)
    tray_top = POP_H - 196
    s.rect(44, tray_top, POP_W - 88, 156, 34, PAL["wood_pale"])
    for i in range(4):
        s.ellipse(140 + 160 * i, POP_H - 72, 62, 12, OUTLINE, grad=False, stroke=None, opacity=0.14)
    for x, y in ((70, 70), (650, 76), (62, 420), (660, 360)):
        s.paw(x, y, 9, fill=PAL["orange"], stroke=None, op=0.35)
    s.highlight(120, 60, 80, 14, rot=-4, op=0.45)


@image("PopUp_Bg.png", 768, 1440,
       "dimmer behind the food card (and the treadmill and photo popups), centred on it; in a "
       "layer squashed to 0.8 in y with no compensation 1280 would just fill the window, and the "
       "food card sits 30 below the centre: 1440 covers the window either way")
def popup_dimmer(s):
    s.rect(0, 0, 768, 1440, 0, "#2b1a12", grad=False, stroke=None, opacity=0.55)


@image("P3_PopupClose.png", 96, 96,
       "close button on the food card's top-right corner (w-55, h-5); its box is the tap area, "
       "a 96 round button")
def popup_close(s):
    s.circle(48, 50, 42, PAL["coral"])
    s.highlight(34, 30, 14, 8, op=0.55)
    for a in (45, -45):
        with s.g("rotate(%d 48 50)" % a):
            s.rect(40, 24, 16, 52, 8, "#ffffff", grad=False, sw=3.5)

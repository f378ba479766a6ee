"""Activity map pictures: the park background, trees, props and the seven
activity vignettes with their signboards. The map layer is squashed to 0.8 in
y; a layer point (x, y) is at (x, 1152 - y) in the 768x1280 background."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix
from ui_home import cloud


def L(x, y):
    """Map layer point -> background picture point."""
    return x, 1152 - y


@image("Map_bg.png", 768, 1280,
       "map background at the window centre in a layer squashed to 0.8 in y with no compensation: "
       "1280 tall fills the window (layer y -128..1152); light plazas lie under the seven vignettes")
def map_bg(s):
    s.rect(0, 0, 768, 1280, 0, s.lingrad([(0, "#9bdc76"), (0.5, PAL["grass"]), (1, "#7cc65a")]),
           grad=False, stroke=None)
    import random
    rnd = random.Random(3)
    for i in range(70):   # soft lighter grass patches
        x, y = rnd.uniform(0, 768), rnd.uniform(0, 1280)
        s.ellipse(x, y, rnd.uniform(30, 70), rnd.uniform(14, 30), PAL["grass_pale"], grad=False,
                  stroke=None, opacity=0.35)
    path = PAL["stone"]
    # the winding main path from the bottom to the top, and branches
    main = [L(400, -140), L(405, 60), L(330, 200), L(380, 380), L(330, 520), L(400, 700),
            L(330, 840), L(360, 1000), L(300, 1170)]
    d = "M %.0f %.0f " % main[0]
    for i in range(1, len(main)):
        (x0, y0), (x1, y1) = main[i - 1], main[i]
        d += "Q %.0f %.0f %.0f %.0f " % (x0, (y0 + y1) / 2, (x0 + x1) / 2, (y0 + y1) / 2) if i < len(main) - 1 \
            else "L %.0f %.0f" % (x1, y1)
    branches = [(L(330, 200), L(160, 340)), (L(380, 380), L(560, 500)), (L(330, 520), L(210, 590)),
                (L(400, 700), L(600, 730)), (L(330, 840), L(160, 790)), (L(360, 1000), L(430, 880)),
                (L(330, 200), L(540, 250)), (L(405, 60), L(130, 110))]
    for w, col in ((62, OUTLINE), (54, path)):
        s.stroke_path(d, col, w=w)
        for (x0, y0), (x1, y1) in branches:
            s.stroke_path("M %.0f %.0f Q %.0f %.0f %.0f %.0f" % (x0, y0, (x0 + x1) / 2, y0, x1, y1), col, w=w - 14)
    for x, y, rx, ry in ((200, 590, 130, 70), (570, 500, 150, 90), (610, 740, 130, 95), (430, 880, 95, 80),
                         (160, 790, 95, 85), (165, 350, 125, 90), (530, 250, 150, 110), (95, 120, 110, 70)):
        px, py = L(x, y)
        s.ellipse(px, py, rx, ry, light(path, 0.25), sw=4)
        s.ellipse(px, py, rx - 12, ry - 10, None, stroke=PAL["stone_deep"], sw=2, opacity=0.5)
    s.stroke_path(d, light(path, 0.3), w=6, stroke_dasharray="14 22", opacity=0.8)
    # flower beds and tufts
    for i in range(46):
        x, y = rnd.uniform(10, 758), rnd.uniform(10, 1270)
        c = PAL[rnd.choice(("pink", "sun", "lilac", "coral", "white"))]
        for a in range(5):
            r = math.radians(a * 72)
            s.circle(x + 6 * math.cos(r), y + 6 * math.sin(r), 5, c, grad=False, sw=2)
        s.circle(x, y, 3.5, PAL["sun_deep"], grad=False, stroke=None)
    for i in range(60):
        x, y = rnd.uniform(0, 768), rnd.uniform(0, 1280)
        s.path("M %.0f %.0f q 4 -12 8 0 q 4 -14 8 0" % (x, y), None, stroke=PAL["grass_deep"], sw=2.5)
    # hedge and fence along the top edge (behind the back button)
    for x in range(-20, 800, 56):
        s.circle(x, 26, 36, PAL["grass_deep"], sw=3.5)
    for x in range(14, 768, 40):
        s.rect(x, 54, 14, 40, 5, PAL["cream"], sw=3)
    s.rect(0, 66, 768, 10, 4, PAL["cream"], sw=3)


@image("levelback.png", 96, 88,
       "back button at (70,1080) (screen y 966): 88 tall stays inside the window; its box is the tap area")
def level_back(s):
    s.rect(6, 6, 84, 76, 26, PAL["sun"])
    s.path("M 22 44 L 46 22 L 46 34 L 70 34 Q 74 34 74 38 L 74 50 Q 74 54 70 54 L 46 54 L 46 66 Z",
           "#ffffff", sw=3.5)
    s.highlight(26, 18, 14, 5, rot=-10, op=0.55)


@image("Level_tree.png", 90, 120,
       "22 small park trees, anchor (0.5,0.25): the trunk base is at 30 px up (y 90 of 120), the "
       "shadow below it; sway turns about that point")
def level_tree(s):
    s.ground_shadow(47, 92, 30, 9, op=0.25)
    s.path("M 40 64 L 38 91 Q 45 95 52 91 L 50 64 Z", PAL["wood"])
    s.circle(45, 44, 38, PAL["grass_deep"])
    s.circle(32, 34, 16, light(PAL["grass_deep"], 0.25), grad=False, stroke=None)
    s.highlight(30, 26, 12, 7, op=0.35)
    for x, y in ((56, 30), (30, 58), (62, 56)):
        s.circle(x, y, 3.5, PAL["coral"], grad=False, sw=1.8)


@image("Level_tree2.png", 200, 240,
       "big still trees at the left and right edges ((18,444), (741,167)): about half shows on screen")
def level_tree2(s):
    s.ground_shadow(100, 214, 70, 16, op=0.25)
    s.path("M 86 150 L 80 214 Q 100 222 120 214 L 114 150 Z", PAL["wood_deep"])
    for cx, cy, r in ((60, 110, 48), (140, 110, 48), (100, 70, 60), (100, 130, 50)):
        s.circle(cx, cy, r, PAL["grass_deep"])
    for cx, cy, r in ((60, 110, 44), (140, 110, 44), (100, 130, 46)):
        s.circle(cx, cy, r, PAL["grass_deep"], stroke=None)
    s.circle(84, 56, 24, light(PAL["grass_deep"], 0.25), grad=False, stroke=None)
    s.highlight(80, 44, 18, 10, op=0.3)
    for x, y in ((70, 96), (126, 84), (110, 140), (50, 130), (150, 130)):
        s.circle(x, y, 5, PAL["red"], sw=2)


@image("Level_Dog_House.png", 130, 120, "dog house at (171,67), bottom-left of the park")
def dog_house(s):
    s.ground_shadow(65, 108, 56, 10)
    s.rect(18, 50, 94, 58, 6, PAL["wood_pale"])
    s.path("M 8 56 L 65 10 L 122 56 Q 124 62 118 62 L 12 62 Q 6 62 8 56 Z", PAL["red"])
    s.path("M 46 108 L 46 84 Q 46 68 65 68 Q 84 68 84 84 L 84 108 Z", OUTLINE, grad=False, sw=3)
    s.rect(44, 34, 42, 16, 6, "#ffffff", sw=3)
    s.text(65, 47, "DOG", 13, PAL["wood_deep"], stroke=None)
    s.path("M 94 104 q 8 -8 16 0", None, stroke=OUTLINE, sw=3)
    s.ellipse(102, 104, 12, 5, PAL["steel"], sw=3)


@image("Level_Fountain.png", 130, 120, "fountain at (60,144) on the left edge")
def fountain(s):
    s.ground_shadow(65, 108, 60, 10)
    s.ellipse(65, 86, 58, 24, PAL["stone"])
    s.ellipse(65, 80, 48, 16, PAL["water"], sw=3)
    s.rect(58, 40, 14, 40, 5, PAL["stone"], sw=3)
    s.ellipse(65, 42, 26, 9, PAL["stone"], sw=3)
    s.ellipse(65, 40, 20, 6, PAL["water"], sw=2.5)
    for dx in (-1, 1):
        s.stroke_path("M 65 30 Q %d 6 %d 40" % (65 + dx * 22, 65 + dx * 32), PAL["water"], w=5)
        s.stroke_path("M 65 30 Q %d 10 %d 74" % (65 + dx * 36, 65 + dx * 44), PAL["sky_pale"], w=4)
    s.circle(65, 28, 6, PAL["sky_pale"], sw=2.5)


@image("Level_Cloud.png", 200, 100, "cloud drifting over the map (z 30): light so it never hides a vignette")
def level_cloud(s):
    cloud(s, 4, 4, 192, op=0.88)


# ---- signboards -------------------------------------------------------------------
def signboard(label, color, icon):
    w = max(120, int(len(label) * 17 + 64))
    h = 118
    why = ("signboard, anchor (0.6,0) at the post's foot (x %d of %d), sways about it; a 64 tall board "
           "on a 46 post; readable at scale 1" % (round(0.6 * w), w))

    def draw(s):
        px = 0.6 * w
        s.ground_shadow(px, h - 5, 16, 4)
        s.rect(px - 6, 50, 12, h - 54, 4, PAL["wood"])
        s.rect(4, 4, w - 8, 64, 18, color)
        s.rect(11, 11, w - 22, 50, 13, None, stroke=light(color, 0.45), sw=3)
        icon(s, 30, 36)
        s.text(50 + (w - 58) / 2.0, 45, label, 26, "#ffffff", sw=8)
        s.highlight(28, 14, 16, 4, rot=0, op=0.45)
    return w, h, why, draw


def ic_drop(s, x, y):
    s.path("M %d %d q -12 16 0 22 q 12 -6 0 -22 z" % (x, y - 13), PAL["sky_pale"], sw=3)


def ic_bolt(s, x, y):
    s.poly([(x + 3, y - 14), (x - 8, y + 2), (x, y + 2), (x - 3, y + 14), (x + 8, y - 3), (x, y - 3)],
           PAL["sun"], sw=3)


def ic_bow(s, x, y):
    s.poly([(x, y), (x - 12, y - 9), (x - 12, y + 9)], PAL["pink_pale"], sw=3)
    s.poly([(x, y), (x + 12, y - 9), (x + 12, y + 9)], PAL["pink_pale"], sw=3)
    s.circle(x, y, 4, PAL["pink_pale"], sw=3)


def ic_fish(s, x, y):
    s.path("M %d %d q 10 -10 20 0 l 6 -6 l 0 12 l -6 -6 q -10 10 -20 0 z" % (x - 14, y), PAL["sky"], sw=3)


def ic_heart(s, x, y):
    s.heart(x, y, 8, PAL["coral"], sw=3)


def ic_star(s, x, y):
    s.star(x, y, 13, 6, fill=PAL["sun"], sw=3)


def ic_nose(s, x, y):
    s.path("M %d %d l 20 0 l -10 12 z" % (x - 10, y - 6), PAL["nose"], sw=3)


SIGNS = [
    # (board, hit copy, label, colour, icon)
    ("Bath_View_0.png", "Bath_View_1.png", "Bath", PAL["sky_deep"], ic_drop),
    ("Cardio_View_2.png", "Cardio_View_3.png", "Run", PAL["orange"], ic_bolt),
    ("Dressup_View_1.png", "Dressup_View_2.png", "Dress Up", PAL["pink"], ic_bow),
    ("Food_View_0.png", "Food_View_1.png", "Food", PAL["sun_deep"], ic_fish),
    ("Height_Weight_View_0.png", "Height_Weight_View_1.png", "Health", PAL["teal"], ic_heart),
    ("Jumping_View_1.png", "Jumping_View_2.png", "Jump", PAL["purple"], ic_star),
    ("Nose_view_0.png", "Nose_view_1.png", "Nose", PAL["coral"], ic_nose),
]
for _board, _hit, _label, _col, _icon in SIGNS:
    _w, _h, _why, _draw = signboard(_label, _col, _icon)
    image(_board, _w, _h, _why)(_draw)
    image(_hit, _w, _h, "hidden hit copy of %s (same picture, so its box is the signboard's tap area)" % _board)(_draw)


# ---- bath ---------------------------------------------------------------------------
@image("Bath_View_3.png", 180, 100, "bathtub at (195,596), behind the dirty map kitten at (202,572)")
def bath_tub(s):
    s.ground_shadow(90, 92, 80, 8)
    for x in (36, 144):
        s.path("M %d 78 l -8 16 l 14 0 z" % x, PAL["sun"], sw=3)
    s.path("M 10 30 L 170 30 Q 170 84 124 86 L 56 86 Q 10 84 10 30 Z", "#ffffff")
    s.ellipse(90, 32, 82, 14, PAL["water"], sw=4)
    s.rect(2, 24, 176, 12, 6, PAL["steel"], sw=3.5)
    s.highlight(36, 50, 16, 6, rot=10, op=0.6)
    s.paw(124, 60, 7, PAL["sky"], stroke=None)


@image("Bath_View_4.png", 180, 110,
       "foam heaped on the tub (at (195,598), drawn over the tub and the map kitten's paws): one "
       "cloud of bubbles with one outline round it, bubbly along its bottom too (no straight edge)")
def bath_foam(s):
    bubbles = ((30, 56, 16), (52, 44, 20), (80, 50, 18), (108, 40, 22), (136, 50, 17), (156, 58, 13),
               (66, 26, 12), (122, 22, 11), (92, 14, 8), (150, 30, 8),
               (24, 68, 10), (44, 70, 11), (66, 70, 11), (88, 69, 11), (110, 70, 11), (132, 69, 11),
               (152, 68, 10))
    for cx, cy, r in bubbles:          # outlines first, fills over them: one cloud
        s.circle(cx, cy, r, OUTLINE, grad=False, stroke=OUTLINE, sw=6)
    for cx, cy, r in bubbles:
        s.circle(cx, cy, r, "#ffffff", grad=False, stroke=None)
    for cx, cy, r in bubbles[:10]:
        s.circle(cx - r * 0.3, cy - r * 0.35, r * 0.28, PAL["sky_pale"], grad=False, stroke=None)


@image("Bath_View_5.png", 80, 140, "shower stand at (279,604), right of the tub, its head leaning over it")
def bath_shower(s):
    s.ground_shadow(56, 134, 18, 4)
    s.rect(50, 30, 10, 104, 5, PAL["steel"], sw=3)
    s.path("M 55 32 Q 55 8 30 12", None, stroke=OUTLINE, sw=10)
    s.path("M 55 32 Q 55 8 30 12", None, stroke=PAL["steel"], sw=5)
    s.path("M 12 14 L 36 6 Q 42 14 36 26 L 14 30 Q 6 22 12 14 Z", PAL["steel"], sw=3)
    for x, y in ((14, 44), (24, 52), (12, 64), (28, 70)):
        s.path("M %d %d q -4 6 0 8 q 4 -2 0 -8 z" % (x, y), PAL["water"], sw=2)
    s.ellipse(55, 134, 16, 5, PAL["grey"], sw=3)


@image("Bath_View_6.png", 140, 46, "blue bath mat in front of the tub at (167,535)")
def bath_mat(s):
    s.rect(6, 6, 128, 34, 16, PAL["sky"])
    for x in range(22, 124, 16):
        s.circle(x, 23, 3, "#ffffff", grad=False, stroke=None)
    s.paw(110, 23, 5, "#ffffff", stroke=None)


@image("Bath_View_7.png", 60, 56, "rubber duck by the tub at (117,610)")
def bath_duck(s):
    s.ellipse(30, 40, 24, 13, PAL["sun"])
    s.circle(22, 22, 13, PAL["sun"])
    s.path("M 8 22 L 0 26 L 9 29 Z", PAL["orange"], sw=2.5)
    s.circle(19, 19, 2.5, OUTLINE, grad=False, stroke=None)
    s.path("M 34 36 q 10 -6 16 2", None, stroke=PAL["sun_deep"], sw=3)


# ---- treadmill ---------------------------------------------------------------------
@image("Cardio_View_1.png", 170, 80, "treadmill deck at (490,472) under the walking kitten at (489,460); "
       "its left end short of the Run sign")
def tread_base(s):
    with s.g("translate(25,0) scale(0.85,1)"):
        tread_base_drawing(s)


def tread_base_drawing(s):
    s.ground_shadow(85, 70, 80, 8)
    s.path("M 12 24 L 158 24 Q 168 24 166 34 L 160 60 Q 158 66 150 66 L 20 66 Q 12 66 10 60 L 4 34 "
           "Q 2 24 12 24 Z", PAL["grey"])
    s.path("M 18 30 L 152 30 L 148 52 L 22 52 Z", "#4a4f5a", grad=False, sw=3)
    for x in range(30, 150, 18):
        s.line(x, 32, x - 2, 50, "#6a7080", w=3)
    for x in (22, 148):
        s.circle(x, 62, 6, PAL["steel"], sw=3)


@image("Cardio_View_0.png", 170, 170,
       "treadmill handles and console at (489,492), drawn over the deck; open in the middle so the "
       "kitten shows through; the console stands high, above the running kitten's head, and the "
       "posts keep clear of the Run sign on the left")
def tread_front(s):
    for x in (36, 150):
        s.path("M %d 160 L %d 26" % (x, x + (6 if x < 80 else -6)), None, stroke=OUTLINE, sw=11)
        s.path("M %d 160 L %d 26" % (x, x + (6 if x < 80 else -6)), None, stroke=PAL["orange"], sw=5)
    s.rect(34, 6, 122, 28, 12, PAL["orange"])
    s.rect(66, 11, 58, 18, 6, "#2c3e6e", grad=False, sw=3)
    s.text(95, 25, "GO!", 14, PAL["sun"], stroke=None)
    s.highlight(48, 12, 10, 3, rot=0, op=0.5)


@image("Cardio_View_4.png", 130, 110, "gym corner at (605,530): dumbbell rack, water bottle and stopwatch")
def tread_gym(s):
    s.ground_shadow(64, 102, 60, 8)
    s.rect(10, 58, 84, 12, 5, PAL["wood"])
    for x in (20, 84):
        s.rect(x - 4, 58, 8, 42, 3, PAL["wood_deep"], sw=3)
    for x, c in ((30, "coral"), (52, "blue"), (74, "grass_deep")):
        s.rect(x - 12, 46, 24, 8, 3, PAL["steel"], sw=2.5)
        s.circle(x - 10, 50, 8, PAL[c], sw=3)
        s.circle(x + 10, 50, 8, PAL[c], sw=3)
    s.rect(102, 50, 20, 50, 8, PAL["sky"])
    s.rect(106, 40, 12, 12, 4, PAL["teal"], sw=3)
    s.circle(100, 22, 18, "#ffffff")
    s.rect(95, 0, 10, 6, 2, PAL["grey"], sw=2.5)
    s.line(100, 22, 100, 11, OUTLINE, w=3)
    s.line(100, 22, 108, 26, OUTLINE, w=3)


# ---- dress-up -----------------------------------------------------------------------
@image("Dressup_View_3.png", 240, 210,
       "boutique at (501,260) in the dress-up layer (drawn above the map kittens): the stall is "
       "drawn on the right 190 px so it keeps clear of the kitten at (403,115)")
def dress_shop(s):
    s.ground_shadow(140, 200, 94, 10)
    s.rect(56, 70, 170, 128, 10, PAL["pink_pale"])
    # striped awning
    for i in range(6):
        x = 48 + i * 31
        s.path("M %d 44 L %d 44 L %d 78 Q %d 90 %d 78 Z" % (x, x + 31, x + 31, x + 15.5, x), 
               PAL["pink"] if i % 2 == 0 else "#ffffff", sw=3)
    s.path("M 40 46 L 140 6 L 242 46 Z", PAL["purple"])
    s.star(140, 28, 10, 4.5, fill=PAL["sun"], sw=2.5)
    # mirror
    s.ellipse(94, 134, 24, 36, PAL["wood_pale"])
    s.ellipse(94, 134, 17, 28, PAL["sky_pale"], sw=3)
    s.highlight(88, 122, 4, 12, rot=15, op=0.8)
    # rail with a dress and a shirt
    s.line(124, 100, 214, 100, PAL["grey_deep"], w=4)
    s.path("M 146 100 L 140 112 L 128 160 L 172 160 L 160 112 L 154 100 Z", PAL["coral"], sw=3)
    s.path("M 182 100 L 172 110 L 178 118 L 180 150 L 206 150 L 208 118 L 214 110 L 204 100 Z",
           PAL["sky"], sw=3)
    # hats on the counter
    s.rect(124, 170, 96, 22, 6, PAL["wood"], sw=3)
    s.path("M 134 170 Q 146 150 158 170 Z", PAL["sun"], sw=3)
    s.ellipse(146, 170, 16, 4, PAL["sun"], sw=3)
    s.path("M 180 170 Q 180 150 196 150 Q 212 150 212 170 Z", PAL["purple"], sw=3)


# ---- feeding ------------------------------------------------------------------------
@image("Food_View_3.png", 80, 56, "kitten food bowl with a fish at (531,652)")
def food_bowl(s):
    s.ground_shadow(40, 50, 34, 5)
    s.path("M 12 28 L 25 50 L 55 50 L 68 28 Z", PAL["pink"])
    s.ellipse(40, 28, 30, 8, PAL["wood_pale"], sw=3)
    s.path("M 24 22 q 10 -10 22 0 l 8 -6 l 0 12 l -8 -6 q -12 10 -22 0 z", PAL["sky_deep"], sw=3)
    s.paw(40, 40, 4, "#ffffff", stroke=None)


@image("Food_View_4.png", 76, 96, "cat-food sack at (680,667)")
def food_sack(s):
    s.ground_shadow(38, 90, 30, 5)
    s.path("M 14 20 Q 10 10 20 10 L 56 10 Q 66 10 62 20 L 68 80 Q 68 90 58 90 L 18 90 Q 8 90 8 80 Z",
           PAL["sun"])
    s.path("M 14 20 Q 38 28 62 20", None, stroke=OUTLINE, sw=3)
    s.circle(38, 56, 18, "#ffffff", sw=3)
    s.paw(38, 56, 7, PAL["coral"], sw=2)
    s.highlight(22, 30, 4, 12, rot=0, op=0.5)


@image("Food_View_5.png", 200, 120,
       "picnic at (605,773): blanket, basket and treats; the left 30 px stay clear of the sign")
def food_picnic(s):
    s.path("M 40 60 L 190 44 L 196 108 L 34 116 Z", PAL["red"])
    for i in range(1, 5):
        t = i / 5.0
        s.line(40 + (190 - 40) * t - 6 * t, 60 - 16 * t, 34 + (196 - 34) * t, 116 - 8 * t, "#ffffff", w=5, opacity=0.8)
    for i in range(1, 3):
        t = i / 3.0
        s.line(40 - 6 * t, 60 + 56 * t, 190 + 6 * t, 44 + 64 * t, "#ffffff", w=5, opacity=0.8)
    # basket
    s.path("M 124 36 Q 148 2 172 36", None, stroke=OUTLINE, sw=9)
    s.path("M 124 36 Q 148 2 172 36", None, stroke=PAL["wood_pale"], sw=4)
    s.path("M 116 36 L 180 36 L 174 74 L 122 74 Z", PAL["wood"])
    for y in (48, 60):
        s.line(120, y, 176, y, PAL["wood_deep"], w=2.5)
    # cake and milk
    s.rect(60, 66, 40, 26, 6, PAL["pink_pale"])
    s.rect(60, 62, 40, 10, 5, PAL["pink"], sw=3)
    s.circle(80, 58, 5, PAL["red"], sw=2.5)
    s.rect(106, 76, 14, 26, 4, "#ffffff", sw=3)
    s.rect(106, 72, 14, 8, 3, PAL["sky"], sw=2.5)


# ---- health check -----------------------------------------------------------------------
@image("Height_Weight_View_2.png", 90, 46, "weighing scale at (357,852), where the map kitten at (346,814) stands by")
def hw_scale(s):
    s.ground_shadow(45, 40, 40, 5)
    s.rect(6, 12, 78, 28, 10, PAL["mint"])
    s.rect(30, 16, 30, 12, 4, "#ffffff", sw=2.5)
    s.text(45, 26, "3.2", 10, OUTLINE, stroke=None)


@image("Height_Weight_View_3.png", 120, 150, "height chart and first-aid sign at (431,885)")
def hw_chart(s):
    s.ground_shadow(60, 144, 50, 6)
    s.rect(24, 20, 44, 124, 10, PAL["sun"])
    for i in range(10):
        y = 32 + i * 11
        s.line(24, y, 24 + (18 if i % 2 == 0 else 10), y, OUTLINE, w=2.5)
    s.circle(46, 16, 14, PAL["sun"])
    s.circle(41, 14, 2.5, OUTLINE, grad=False, stroke=None)
    s.circle(51, 14, 2.5, OUTLINE, grad=False, stroke=None)
    s.rect(74, 60, 40, 40, 10, "#ffffff")
    s.rect(89, 66, 10, 28, 2, PAL["red"], sw=2)
    s.rect(80, 75, 28, 10, 2, PAL["red"], sw=2)
    s.rect(89, 76, 10, 8, 0, PAL["red"], grad=False, stroke=None)
    s.rect(90, 100, 8, 44, 3, PAL["wood"], sw=3)


# ---- trampoline ------------------------------------------------------------------------
@image("Jumping_View_4.png", 190, 110, "trampoline at (157,352), the middle of its tap rectangle")
def jump_tramp(s):
    s.ground_shadow(95, 100, 84, 8)
    for x in (30, 70, 120, 160):
        s.rect(x - 4, 40, 8, 58, 3, PAL["grey_deep"], sw=3)
    s.ellipse(95, 44, 88, 32, PAL["blue"])
    s.ellipse(95, 42, 70, 22, "#3a3f66", grad=False, sw=3)
    s.ellipse(95, 42, 70, 22, None, stroke=PAL["sun"], sw=3, stroke_dasharray="6 8")
    s.highlight(60, 32, 20, 4, rot=-5, op=0.35)


@image("Jumping_View_0.png", 100, 44, "star play mat at (234,252), under the map kitten at (228,250)")
def jump_mat(s):
    s.ellipse(50, 22, 44, 16, PAL["sun"])
    s.star(50, 22, 11, 5, fill="#ffffff", stroke=None)


@image("Jumping_View_3.png", 140, 64, "ball pile at (231,259), peeking out on the right of that kitten")
def jump_balls(s):
    for cx, cy, r, c in ((112, 44, 14, "coral"), (128, 48, 10, "grass_deep"), (120, 24, 12, "sky_deep"),
                         (98, 52, 9, "sun")):
        s.circle(cx, cy, r, PAL[c])
        s.highlight(cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2, op=0.6)


# ---- nose care ---------------------------------------------------------------------------
@image("Nose_view_2.png", 170, 300,
       "nose-care booth at (155,794); drawn small at the top of a tall picture so it stands above "
       "its sign, which stays clear of the shop front")
def nose_booth(s):
    with s.g("translate(17,0) scale(0.8)"):
        nose_booth_drawing(s)


def nose_booth_drawing(s):
    s.ground_shadow(85, 162, 76, 8)
    s.rect(20, 70, 130, 92, 8, "#ffffff")
    for i in range(5):
        x = 14 + i * 28.4
        s.path("M %.1f 52 L %.1f 52 L %.1f 80 Q %.1f 90 %.1f 80 Z" % (x, x + 28.4, x + 28.4, x + 14.2, x),
               PAL["coral"] if i % 2 == 0 else "#ffffff", sw=3)
    s.rect(8, 44, 154, 14, 6, PAL["coral"], sw=3.5)
    # big friendly nose emblem on the roof
    s.circle(85, 26, 24, PAL["cream"])
    s.path("M 70 20 L 100 20 Q 104 20 100 26 L 88 40 Q 85 44 82 40 L 70 26 Q 66 20 70 20 Z", PAL["nose"], sw=3)
    s.highlight(78, 22, 6, 3, rot=0, op=0.7)
    # tissue box and spray on the counter
    s.rect(40, 100, 40, 26, 5, PAL["sky"], sw=3)
    s.path("M 52 100 Q 58 84 66 100", "#ffffff", sw=3)
    s.rect(96, 96, 16, 30, 5, PAL["mint"], sw=3)
    s.rect(100, 88, 8, 10, 2, "#ffffff", sw=2.5)
    s.rect(14, 126, 142, 14, 5, PAL["wood"], sw=3)

"""Splash and home-screen pictures. The home layer is squashed to 0.8 in y
about (384,512); the sky is stretched back by 1.35 (x 0.8 = 1.08)."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix


def sun(s, cx, cy, r):
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + math.cos(a) * (r + 10), cy + math.sin(a) * (r + 10),
               cx + math.cos(a) * (r + 28), cy + math.sin(a) * (r + 28), PAL["sun_deep"], w=7)
    s.circle(cx, cy, r, PAL["sun"])
    s.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, op=0.6)


def cloud(s, x, y, w, op=None):
    """Puffy cloud whose bounding box starts at (x, y), width w (height ~w/2)."""
    k = w / 200.0
    d = ("M %.1f %.1f " % (x + 30 * k, y + 92 * k) +
         "C %.1f %.1f %.1f %.1f %.1f %.1f " % (x + 4 * k, y + 92 * k, x + 2 * k, y + 56 * k, x + 30 * k, y + 54 * k) +
         "C %.1f %.1f %.1f %.1f %.1f %.1f " % (x + 30 * k, y + 22 * k, x + 74 * k, y + 12 * k, x + 90 * k, y + 36 * k) +
         "C %.1f %.1f %.1f %.1f %.1f %.1f " % (x + 106 * k, y + 2 * k, x + 160 * k, y + 8 * k, x + 160 * k, y + 44 * k) +
         "C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (x + 200 * k, y + 44 * k, x + 200 * k, y + 92 * k, x + 166 * k, y + 92 * k))
    with s.g(opacity=op):
        s.path(d, "#ffffff", sw=4)
        s.path("M %.1f %.1f L %.1f %.1f" % (x + 40 * k, y + 84 * k, x + 160 * k, y + 84 * k), None,
               stroke=PAL["sky_pale"], sw=8)
        s.highlight(x + 62 * k, y + 40 * k, 16 * k, 7 * k, op=0.9)


# ---- splash -------------------------------------------------------------------
@image("Splash.png", 768, 1024,
       "full-screen, shown unsquashed at (384,512): the window; drawn on 768x1280 and pressed to "
       "1024, so that a phone-shaped 3:5 screen's stretch shows it as drawn", canvas=(768, 1280))
def splash(s):
    # The 1024-high drawing, moved 128 down into the taller canvas.
    with s.g("translate(0,128)"):
        splash_drawing(s)


def splash_drawing(s):
    s.rect(0, -128, 768, 1280, 0, s.lingrad([(0, "#6ec6f2"), (0.6, "#bfe9fb"), (1, "#fff4dc")]),
           grad=False, stroke=None)
    # rays
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = a0 + math.radians(10)
        pts = [(384, 470), (384 + 900 * math.cos(a0), 470 + 900 * math.sin(a0)),
               (384 + 900 * math.cos(a1), 470 + 900 * math.sin(a1))]
        s.poly(pts, "#ffffff", grad=False, stroke=None, opacity=0.18)
    # grass hill
    s.path("M -10 860 Q 200 780 384 800 Q 580 780 780 850 L 780 1160 L -10 1160 Z", PAL["grass"])
    for x in range(20, 768, 60):
        s.path("M %d 900 q 6 -20 12 0" % x, None, stroke=PAL["grass_deep"], sw=3)
    for i, (x, y, c) in enumerate(((110, 930, "pink"), (250, 960, "sun"), (520, 950, "lilac"),
                                   (660, 920, "coral"))):
        for a in range(5):
            r = math.radians(a * 72)
            s.circle(x + 10 * math.cos(r), y + 10 * math.sin(r), 8, PAL[c], sw=2.5)
        s.circle(x, y, 6, PAL["sun"], sw=2.5)
    cloud(s, 40, 90, 220)
    cloud(s, 520, 160, 190)
    # mascot
    s.cat_face(384, 580, 190)
    for x in (292, 476):      # front paws resting on the hill top
        s.ellipse(x, 786, 52, 34, PAL["fur"])
        for dx in (-18, 0, 18):
            s.line(x + dx, 800, x + dx, 816, PAL["fur_deep"], w=3)
    s.heart(590, 380, 26, PAL["coral"])
    s.star(170, 400, 26, 12, fill=PAL["sun"])
    s.star(600, 640, 18, 8, fill=PAL["sun"])
    # title
    s.text(384, 220, "Whiskerwell", 104, PAL["sun"], sw=22, grad=True)
    s.text(384, 220, "Whiskerwell", 104, PAL["sun"], stroke="#ffffff", sw=8, grad=True)
    s.text(384, 990, "kitten care", 46, "#ffffff", sw=10)
    for x in (170, 598):
        s.paw(x, 972, 16, PAL["pink"], sw=3)


# ---- home screen ---------------------------------------------------------------
SKY_STRETCH = 1.35   # the game shows the sky stretched this much in y


@image("MS_sky-bg.png", 768, 1024,
       "full-screen sky at (384,512) with scale y 1.35 under the 0.8 squash (shown 768x1106, it "
       "covers the window); its lawn starts where the clinic stands (screen y ~330). Drawn on a "
       "canvas 1.35 times taller and pressed to 1024, so the stretch shows the sun round",
       canvas=(768, round(1024 * SKY_STRETCH)))
def sky(s):
    k = SKY_STRETCH
    # the landscape may stretch; round things are drawn at their stretched place, unstretched
    with s.g("scale(1,%.4f)" % k):
        sky_landscape(s)
    sun(s, 712, 330 * k, 44)
    cloud(s, 420, 90 * k, 170, op=0.85)
    cloud(s, 40, 330 * k, 130, op=0.75)
    # flowers on the lawn, clear of where the nurse and the kitten stand
    for x, y, c in ((60, 760, "pink"), (110, 860, "sun"), (30, 930, "coral"), (740, 880, "lilac"),
                    (700, 760, "pink"), (745, 965, "sun"), (40, 990, "lilac"), (540, 712, "coral")):
        for a in range(5):
            r = math.radians(a * 72)
            s.circle(x + 8 * math.cos(r), y * k + 8 * math.sin(r), 6.5, PAL[c], sw=2.5)
        s.circle(x, y * k, 5, PAL["sun"], sw=2)


def sky_landscape(s):
    s.rect(0, 0, 768, 1024, 0, s.lingrad([(0, "#5cb8ee"), (0.45, "#9ddaf7"), (0.66, "#dff4fd")]),
           grad=False, stroke=None)
    # far hills and little town silhouettes
    s.path("M -10 640 Q 120 560 260 610 Q 400 540 560 600 Q 680 560 780 590 L 780 720 L -10 720 Z",
           mix(PAL["grass"], PAL["sky"], 0.45), grad=False, sw=3)
    for x, y, r in ((60, 600, 26), (100, 610, 20), (600, 596, 24), (650, 604, 30), (700, 590, 20)):
        s.circle(x, y, r, mix(PAL["grass_deep"], PAL["sky"], 0.5), grad=False, sw=3)
    s.path("M -10 680 Q 200 630 384 660 Q 600 630 780 670 L 780 1034 L -10 1034 Z", PAL["grass"])
    # hedges along the lawn edge
    for x in range(-20, 800, 70):
        s.circle(x, 676, 30, PAL["grass_deep"], sw=3)
    s.rect(-10, 676, 788, 360, 0, PAL["grass"], sw=0, stroke=None)
    # path to the clinic door, tiles
    s.path("M 150 1034 Q 190 850 300 700 L 380 700 Q 300 850 330 1034 Z", PAL["stone"], sw=3.5)
    for y in range(730, 1024, 48):
        t = (y - 700) / 334.0
        x0 = 300 - 150 * t + 10 * t * t
        s.line(x0 + 20, y, x0 + 90 - 10 * t, y, PAL["stone_deep"], w=2.5, opacity=0.7)
    for x in range(10, 768, 46):
        s.path("M %d %d q 5 -16 10 0" % (x, 1000 - (x * 7) % 60), None, stroke=PAL["grass_deep"], sw=3)


@image("MS_cloud.png", 220, 110, "drifting cloud (y 635..1100, x 1000 -> -300): about a quarter of the width")
def ms_cloud(s):
    cloud(s, 8, 8, 204)


@image("MS_hospital.png", 420, 500,
       "clinic at (542,521): spans x 332..752 and screen y ~329..729, under the title board "
       "(screen y >= 761); the play board hangs on its upper front at (263,157) of this picture "
       "and the door is left, clear of the play sign")
def hospital(s):
    wall = PAL["cream"]
    s.ground_shadow(210, 488, 200, 12, op=0.2)
    # side wing
    s.rect(10, 210, 130, 276, 12, PAL["pink_pale"])
    s.poly([(0, 214), (75, 160), (150, 214)], PAL["coral"])
    # main block
    s.rect(120, 110, 290, 376, 16, wall)
    s.path("M 104 122 L 265 30 L 426 122 Q 430 132 418 132 L 112 132 Q 100 132 104 122 Z", PAL["coral"])
    s.path("M 150 118 L 265 52 L 380 118", None, stroke=light(PAL["coral"], 0.4), sw=5)
    # emblem: a round badge with a cross and a paw
    s.circle(265, 92, 30, "#ffffff")
    s.rect(255, 70, 20, 44, 4, PAL["red"], sw=2.5)
    s.rect(243, 82, 44, 20, 4, PAL["red"], sw=2.5)
    s.rect(257, 84, 16, 16, 0, PAL["red"], grad=False, stroke=None)
    # windows of the main block (the play sign hangs over x 163..363, y 177..347)
    for x, y in ((150, 150), (330, 150), (150, 380), (330, 380)):
        s.rect(x, y, 60, 64, 12, PAL["sky"])
        s.line(x + 30, y + 4, x + 30, y + 60, OUTLINE, w=3)
        s.line(x + 4, y + 32, x + 56, y + 32, OUTLINE, w=3)
        s.highlight(x + 16, y + 14, 8, 4, op=0.6)
        s.rect(x - 6, y + 62, 72, 10, 5, PAL["wood_pale"], sw=3)
    s.rect(230, 360, 70, 126, 0, light(PAL["sky"], 0.3), grad=False, sw=3)   # glass entrance
    s.line(265, 362, 265, 484, OUTLINE, w=3)
    s.rect(210, 340, 110, 24, 10, PAL["coral"])                            # entrance awning
    # side-wing door and round window
    s.rect(40, 370, 70, 116, 30, PAL["wood"])
    s.circle(96, 430, 5, PAL["sun"], sw=2.5)
    s.circle(75, 290, 28, PAL["sky"])
    s.line(47, 290, 103, 290, OUTLINE, w=3)
    s.highlight(64, 278, 9, 5, op=0.6)
    # shrubs at the foot
    for x in (130, 190, 350, 400):
        s.circle(x, 476, 20, PAL["grass_deep"], sw=3)


@image("MS_Dustbeen.png", 96, 130,
       "dustbin at (719,222) on the lawn by the right edge (x 671..767)")
def dustbin(s):
    s.ground_shadow(48, 122, 40, 7)
    s.path("M 14 34 L 82 34 L 74 120 Q 74 124 70 124 L 26 124 Q 22 124 22 120 Z", PAL["teal"])
    for x in (34, 48, 62):
        s.line(x, 46, x - (x - 48) * 0.12, 112, dark(PAL["teal"], 0.25), w=4)
    s.rect(8, 20, 80, 18, 8, light(PAL["teal"], 0.2))
    s.rect(38, 8, 20, 14, 6, PAL["teal"], sw=3.5)
    s.paw(48, 80, 9, "#ffffff", sw=2.5)
    s.highlight(24, 26, 10, 3, rot=0, op=0.6)


@image("MS_bottal.png", 100, 170,
       "milk bottle prop at (378,139) on the lawn between the nurse and the kitten")
def bottle(s):
    s.ground_shadow(50, 162, 40, 7)
    s.path("M 40 6 Q 50 0 60 6 L 64 30 L 36 30 Z", PAL["pink"])
    s.rect(28, 28, 44, 20, 6, PAL["sun"])
    s.path("M 20 52 Q 20 44 30 44 L 70 44 Q 80 44 80 52 L 84 150 Q 84 164 70 164 L 30 164 "
           "Q 16 164 16 150 Z", "#ffffff")
    s.path("M 19 96 L 81 96 L 83 150 Q 83 162 70 162 L 30 162 Q 17 162 17 150 Z",
           PAL["cream"], grad=False, stroke=None)
    s.path("M 19 96 Q 35 90 50 96 Q 66 102 81 96", None, stroke=PAL["sky"], sw=3)
    for y in (70, 90, 110, 130):
        s.line(22, y, 34, y, PAL["sky_deep"], w=3)
    s.heart(56, 126, 9, PAL["pink"], sw=2.5)
    s.highlight(30, 72, 4, 18, rot=0, op=0.7)


@image("MS_playy.png", 240, 60,
       "play board at (595,614): a plank on the clinic front (y 584..644) from which the play sign "
       "(top at 594) hangs")
def play_board(s):
    # plank at y 20..54 of the picture (layer y 590..624): the sign's ropes (top at 594)
    # end inside it, at picture x 70 and 180
    for x in (14, 226):
        s.rect(x - 6, 4, 12, 24, 4, PAL["steel"], sw=3)
    s.rect(4, 20, 232, 34, 12, PAL["wood"])
    for x in (24, 216):
        s.circle(x, 37, 5, PAL["steel"], sw=2.5)
    s.line(20, 29, 220, 29, light(PAL["wood"], 0.4), w=3, opacity=0.8)
    for x in (70, 180):
        s.circle(x, 52, 6, None, stroke=PAL["grey_deep"], sw=4)


@image("MS_play.png", 200, 180,
       "play sign hanging from its top edge at (600,594) (anchor 0.5,1): 200x180 makes a large "
       "tap box (layer y 414..594, x 500..700); particles start 100 below its top, on the board")
def play_sign(s):
    for x in (45, 155):
        s.line(x, 0, x, 46, OUTLINE, w=9)
        s.line(x, 0, x, 46, PAL["wood_pale"], w=4)
    s.rect(8, 36, 184, 136, 30, PAL["grass"])
    s.rect(18, 46, 164, 116, 22, None, stroke=light(PAL["grass"], 0.45), sw=4)
    for x in (45, 155):
        s.circle(x, 48, 6, PAL["steel"], sw=3)
    s.circle(48, 104, 26, PAL["sun"])
    s.poly([(40, 90), (40, 118), (62, 104)], "#ffffff", sw=3)
    s.text(126, 122, "PLAY", 46, "#ffffff", sw=10)
    s.highlight(44, 56, 20, 6, rot=-8, op=0.5)


def hanging_badge(s, color, draw_icon, off=False):
    """84x110 round badge hanging from a short string (the three left buttons hang in a row)."""
    s.line(42, 0, 42, 34, OUTLINE, w=6)
    s.line(42, 0, 42, 34, PAL["wood_pale"], w=2.5)
    cx, cy, r = 42, 68, 38
    s.circle(cx, cy, r, PAL["grey"] if off else color)
    s.circle(cx, cy, r - 8, None, stroke=light(PAL["grey"] if off else color, 0.45), sw=3)
    draw_icon(s, cx, cy)
    if off:
        s.line(cx - 22, cy + 22, cx + 22, cy - 22, OUTLINE, w=11)
        s.line(cx - 22, cy + 22, cx + 22, cy - 22, PAL["red"], w=6)
    s.circle(cx, 31, 5, PAL["steel"], sw=3)
    s.highlight(cx - 16, cy - 20, 10, 5, op=0.55)


def note_icon(s, cx, cy):
    s.path("M %d %d L %d %d L %d %d L %d %d Z" % (cx - 8, cy - 18, cx + 16, cy - 24, cx + 16, cy - 16,
                                              cx - 4, cy - 10), "#ffffff", sw=3)
    s.line(cx - 6, cy - 15, cx - 6, cy + 12, "#ffffff", w=5)
    s.line(cx + 14, cy - 20, cx + 14, cy + 6, "#ffffff", w=5)
    s.ellipse(cx - 12, cy + 14, 9, 7, "#ffffff", sw=3)
    s.ellipse(cx + 8, cy + 8, 9, 7, "#ffffff", sw=3)


def speaker_icon(s, cx, cy):
    s.path("M %d %d L %d %d L %d %d L %d %d L %d %d L %d %d Z" % (
        cx - 20, cy - 8, cx - 10, cy - 8, cx + 4, cy - 20, cx + 4, cy + 20, cx - 10, cy + 8,
        cx - 20, cy + 8), "#ffffff", sw=3)
    for r in (10, 19):
        s.path("M %d %d A %d %d 0 0 1 %d %d" % (cx + 8, cy - r * 0.8, r, r, cx + 8, cy + r * 0.8),
               None, stroke="#ffffff", sw=4)


def share_icon(s, cx, cy):
    pts = [(cx + 14, cy - 14), (cx - 14, cy), (cx + 14, cy + 14)]
    s.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], "#ffffff", w=5)
    s.line(pts[2][0], pts[2][1], pts[1][0], pts[1][1], "#ffffff", w=5)
    for x, y in pts:
        s.circle(x, y, 8, "#ffffff", sw=3)


BADGE_WHY = ("left button at x 54, 105 apart (screen 84): an 80 badge hanging by a string, 84x110 so "
             "the top one (sound, screen y 1003) keeps its badge inside the window while its string "
             "runs off the top; the picture box is the tap area")


@image("MS_sound-on.png", 84, 110, BADGE_WHY + "; music on")
def sound_on(s):
    hanging_badge(s, PAL["sun_deep"], note_icon)


@image("MS_sound-off.png", 84, 110, BADGE_WHY + "; music off, same size as the 'on' picture")
def sound_off(s):
    hanging_badge(s, PAL["sun_deep"], note_icon, off=True)


@image("MS_Vocal-on.png", 84, 110, BADGE_WHY + "; voices and effects on")
def vocal_on(s):
    hanging_badge(s, PAL["coral"], speaker_icon)


@image("MS_Vocal-off.png", 84, 110, BADGE_WHY + "; voices and effects off, same size")
def vocal_off(s):
    hanging_badge(s, PAL["coral"], speaker_icon, off=True)


@image("MS_share.png", 84, 110, BADGE_WHY + "; share")
def share(s):
    hanging_badge(s, PAL["blue"], share_icon)


# ---- title ---------------------------------------------------------------------
TB_W, TB_H = 560, 320


@image("MS_TitleBack.png", TB_W, TB_H,
       "title board ending at (396,971.46): holds the 13 pieces at board x 22..524, y 22..280; "
       "on screen x 116..676, y 761..1017; its box is the tap area of the title voice")
def title_back(s):
    s.path("M 30 40 Q 30 14 56 14 L 504 14 Q 530 14 530 40 L 540 280 Q 540 306 514 306 L 46 306 "
           "Q 20 306 20 280 Z", PAL["wood"])
    # cat ears on the top corners
    for x, d in ((70, 1), (490, -1)):
        s.poly([(x - 36 * d, 20), (x - 16 * d, -4 + 10), (x + 30 * d, 18)], PAL["wood"])
        s.poly([(x - 20 * d, 18), (x - 12 * d, 10), (x + 12 * d, 18)], PAL["pink"], stroke=None)
    s.path("M 48 44 Q 48 32 62 32 L 498 32 Q 512 32 512 44 L 520 270 Q 520 288 502 288 L 58 288 "
           "Q 40 288 40 270 Z", PAL["cream"], sw=3.5)
    for x, y in ((56, 48), (504, 48), (58, 272), (502, 272)):
        s.circle(x, y, 5, PAL["wood_deep"], sw=2)
    s.highlight(120, 44, 60, 5, rot=0, op=0.6)


# Title pieces: (char, font size, colour, glyph x offset, tilt). Positions come from the game:
# letter n sits at its board position with anchor (0.5, 0.9); offsets even out the spacing.
TITLE = [
    ("W", 52, "coral", 14, -4), ("H", 56, "orange", 22, 3), ("I", 56, "sun_deep", 16, -3),
    ("S", 56, "grass_deep", -22, 4), ("K", 56, "sky_deep", -16, -3), ("E", 56, "blue", -8, 3),
    ("R", 56, "purple", 2, -4),
    ("W", 84, "pink", 0, -3, 20), ("E", 84, "teal", 0, 3, 22), ("L", 84, "orange", 0, -2, 20),
    ("L", 84, "coral", 0, 10),
]
INK = {"W": 93, "H": 68, "I": 11, "S": 58, "K": 53, "E": 56, "R": 52, "L": 52}


def _letter(n, ch, size, col, dx, tilt, top=0):
    fat = size * 0.16
    edge = fat + 9
    cap = 0.79 * size
    pad = 6
    gh = cap + edge
    gw = INK[ch] * size / 100.0 + edge
    w = int(math.ceil(gw + 2 * pad + 2 * abs(dx) + 8))
    h = int(math.ceil(gh + 2 * pad + 8 + top))
    why = ("title piece %d '%s' at its board position, anchor (0.5,0.9); glyph drawn %+d from the "
           "centre to even out the letter spacing%s" % (n, ch, dx, "; a %d px clear top margin lowers it %d to clear the row above" % (top, round(top * 0.9)) if top else ""))

    @image("MS_TitlePart%d.png" % n, w, h, why)
    def draw(s):
        cx = w / 2.0 + dx
        base = top + pad + 4 + edge / 2 + cap
        c = PAL[col]
        with s.g("rotate(%d %.1f %.1f)" % (tilt, cx, top + (h - top) / 2.0)):
            s.text(cx, base + 3, ch, size, OUTLINE, stroke=OUTLINE, sw=edge, opacity=0.35)
            s.text(cx, base, ch, size, OUTLINE, stroke=OUTLINE, sw=edge)
            s.text(cx, base, ch, size, c, stroke=c, sw=fat, grad=True)
            s.text(cx, base, ch, size, light(c, 0.35), stroke=None)
            s.text(cx - size * 0.03, base - size * 0.04, ch, size, "#ffffff", stroke=None, opacity=0.35)


for _n, _t in enumerate(TITLE, 1):
    _letter(_n, *_t)


@image("MS_TitlePart12.png", 108, 104,
       "title piece 12 at (474,215): a kitten face peeking at the end of WELL, anchor (0.5,0.9)")
def title_cat(s):
    s.cat_face(54, 60, 38)
    s.paw(86, 90, 8, PAL["fur"], sw=2.5)


@image("MS_TitlePart13.png", 320, 70,
       "title piece 13 at (235,80): a ribbon under WELL reading 'kitten care', anchor (0.5,0.9)")
def title_ribbon(s):
    s.path("M 4 22 L 40 18 L 40 60 L 4 64 L 18 42 Z", dark(PAL["coral"], 0.1))
    s.path("M 316 22 L 280 18 L 280 60 L 316 64 L 302 42 Z", dark(PAL["coral"], 0.1))
    s.path("M 30 12 Q 160 0 290 12 L 290 54 Q 160 42 30 54 Z", PAL["coral"])
    s.text(160, 42, "kitten care", 30, "#ffffff", sw=7)
    for x in (52, 268):
        s.heart(x, 32, 7, PAL["sun"], sw=2.5)

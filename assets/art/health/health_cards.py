"""Result cards: the weight and height card (a label is written on it by the
game), the heartbeat and temperature card and their six frames each."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

CARD_W, CARD_H = 200, 115


@image("P2_weight_Scale.png", CARD_W, CARD_H,
       "result card for the weight (499,902) and the height (315,800), z 5, popping 0->1; the "
       "game writes its label (ARLRDBD_0.TTF, size 40, black) centred at (99,57), so the middle "
       "is a calm white field some 150 x 60, framed in mint")
def result_card(s):
    s.rect(4, 4, CARD_W - 8, CARD_H - 8, 30, PAL["mint"])
    s.rect(18, 18, CARD_W - 36, CARD_H - 36, 18, "#ffffff", grad=False, sw=3)
    for x, y in ((12, 12), (CARD_W - 12, 12), (12, CARD_H - 12), (CARD_W - 12, CARD_H - 12)):
        s.circle(x, y, 5, "#ffffff", grad=False, stroke=None, opacity=0.9)
    s.highlight(40, 10, 30, 4, rot=0, op=0.55)


HB_W, HB_H = 200, 125


@image("P2_HB_Popup.png", HB_W, HB_H,
       "card of the heartbeat (545,361, picture at (99,62)) and the temperature (548,586, "
       "picture at (92,60)), shown mirrored: its tail, bottom-right as drawn, points down-left "
       "to the chest and the mouth; a white face about 160 x 96 holds the 150 x 90 frames")
def hb_popup(s):
    s.path("M 150 112 L 186 124 L 172 100 Z", "#ffffff")
    s.rect(4, 4, HB_W - 8, HB_H - 16, 26, "#ffffff")
    s.rect(12, 12, HB_W - 24, HB_H - 32, 20, None, stroke=mix(PAL["sky"], "#ffffff", 0.3), sw=3)
    s.path("M 152 107 L 172 107", None, stroke="#ffffff", sw=8)
    s.highlight(40, 12, 30, 4, rot=0, op=0.5)


FR_W, FR_H = 150, 90


def ecg(s, upto):
    """The heartbeat line, drawn from the left up to `upto` (0..1) of its length."""
    pts = []
    for i in range(0, 141):
        x = 5 + i
        u = (i % 70) / 70.0
        if 0.30 < u < 0.36:
            y = 58 - (u - 0.30) / 0.06 * 30
        elif 0.36 <= u < 0.44:
            y = 28 + (u - 0.36) / 0.08 * 46
        elif 0.44 <= u < 0.50:
            y = 74 - (u - 0.44) / 0.06 * 16
        else:
            y = 58
        pts.append((x, y))
    n = max(2, int(len(pts) * upto))
    s.polyline(pts[:n], color=PAL["grass_deep"], w=4)
    x, y = pts[n - 1]
    s.circle(x, y, 4, PAL["grass"], grad=False, stroke=None)


for _n in range(1, 7):
    def _hb(s, n=_n):
        s.rect(2, 2, FR_W - 4, FR_H - 4, 14, "#f2fff4", grad=False, stroke=None)
        for x in range(15, FR_W, 20):
            s.line(x, 6, x, FR_H - 6, mix(PAL["grass_pale"], "#ffffff", 0.3), w=1.5)
        ecg(s, n / 6.0)
        big = 1.0 + (0.25 if n % 2 else 0)
        s.heart(28, 24, 10 * big, PAL["red"], sw=2.5)
        s.text(118, 30, "%d" % (100 + n * 4), 20, PAL["coral"], sw=4)

    image("P2_HB_Animation_%d.png" % _n, FR_W, FR_H,
          "heartbeat frame %d of 6 (0.5 s each), child of the card at (99,62): the beat line "
          "runs across (%d/6 drawn) and the heart %s" % (
              _n, _n, "swells" if _n % 2 else "rests"))(_hb)


for _n in range(1, 7):
    def _temp(s, n=_n):
        s.rect(2, 2, FR_W - 4, FR_H - 4, 14, "#fff8ec", grad=False, stroke=None)
        # a little upright thermometer filling up
        s.rect(16, 10, 20, 60, 10, "#ffffff", sw=3)
        level = 10 + 50 * (1 - n / 6.0)
        s.rect(21, level + 4, 10, 66 - level - 4, 5, PAL["red"], grad=False, stroke=None)
        s.circle(26, 72, 11, PAL["red"], sw=3)
        for y in (20, 32, 44, 56):
            s.line(16, y, 23, y, OUTLINE, w=2)
        value = 37.5 + 0.2 * n
        s.text(92, 56, "%.1f°" % value, 28, PAL["orange"] if n < 6 else PAL["grass_deep"], sw=5)
        if n == 6:
            s.star(136, 18, 10, fill=PAL["sun"], sw=2.5)

    image("P4_Temp_anim_%d.png" % _n, FR_W, FR_H,
          "temperature frame %d of 6 (0.5 s each), child of the card at (92,60): the red column "
          "climbs and the reading counts up to a healthy 38.7 with a star" % _n)(_temp)

"""The gate on the home screen and the parents' corner. Both are squashed to
0.8 in y like every screen, so each picture is drawn at the size it shows on a
tall phone (one unit = one pixel of the 768 x 1280 screenshot)."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light

# ---- the gate -------------------------------------------------------------------
GATE_WHY = ("the parents' gate in the home screen's top-right corner, clear of the title board's "
            "wobble: a finger-sized 88 box, its tap area; discreet grey so it does not call a child")


def padlock(s, cx, cy, k=1.0):
    """A white padlock, body centred on (cx, cy)."""
    s.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f" % (
        cx - 10 * k, cy - 4 * k, cx - 10 * k, cy - 12 * k, 10 * k, 10 * k, cx + 10 * k,
        cy - 12 * k, cx + 10 * k, cy - 4 * k), None, stroke=OUTLINE, sw=9 * k)
    s.path("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f" % (
        cx - 10 * k, cy - 4 * k, cx - 10 * k, cy - 12 * k, 10 * k, 10 * k, cx + 10 * k,
        cy - 12 * k, cx + 10 * k, cy - 4 * k), None, stroke="#ffffff", sw=4 * k)
    s.rect(cx - 17 * k, cy - 5 * k, 34 * k, 27 * k, 6 * k, "#ffffff", sw=3.5)
    s.circle(cx, cy + 6 * k, 3.6 * k, OUTLINE, grad=False, stroke=None)
    s.rect(cx - 1.6 * k, cy + 7 * k, 3.2 * k, 8 * k, 1.5, OUTLINE, grad=False, stroke=None)


@image("Parents_Gate.png", 88, 88, GATE_WHY + "; the empty disc")
def gate(s):
    s.circle(44, 44, 38, PAL["grey_deep"])
    s.circle(44, 44, 30, None, stroke=light(PAL["grey_deep"], 0.4), sw=3)
    s.highlight(30, 28, 11, 6, op=0.45)


@image("Parents_GateFill.png", 88, 88, GATE_WHY + "; the fill that rises while a finger holds it")
def gate_fill(s):
    s.circle(44, 44, 38, PAL["sun"])
    s.circle(44, 44, 30, None, stroke=light(PAL["sun"], 0.5), sw=3)
    s.highlight(30, 28, 11, 6, op=0.5)


@image("Parents_GateLock.png", 88, 88, GATE_WHY + "; the padlock drawn over the disc and its fill")
def gate_lock(s):
    padlock(s, 44, 46)


# ---- the corner -----------------------------------------------------------------
CARD_W, CARD_H = 736, 1248


@image("Parents_Card.png", CARD_W, CARD_H,
       "the corner's card over the whole home screen (768 x 1280 on a tall phone, 16 of margin): "
       "cream paper under a coral header with its title")
def card(s):
    s.rect(6, 10, CARD_W - 12, CARD_H - 16, 44, PAL["shadow"], grad=False, stroke=None, opacity=0.18)
    s.rect(4, 4, CARD_W - 10, CARD_H - 14, 44, PAL["cream"])
    s.path("M 4 48 A 44 44 0 0 1 48 4 L %d 4 A 44 44 0 0 1 %d 48 L %d 104 L 4 104 Z" % (
        CARD_W - 50, CARD_W - 6, CARD_W - 6), PAL["coral"])
    s.highlight(90, 30, 60, 10, rot=-4, op=0.35)
    for x in (44, 92):
        s.paw(x, 56, 9, fill=light(PAL["coral"], 0.35), stroke=None)
    s.text(CARD_W / 2 - 10, 72, "Parents' corner", 44, "#ffffff", sw=9)
    # soft rules between the sections
    for y in (382, 780, 936):
        s.line(40, y, CARD_W - 40, y, PAL["stone"], w=3)


def pill(s, w, h, color):
    s.rect(3, 3, w - 6, h - 6, (h - 6) / 2.6, color)
    s.highlight(w * 0.22, h * 0.3, w * 0.14, h * 0.1, rot=-4, op=0.45)


CHOICE_WHY = "one choice of a row (its picture box is the tap area, 76 high for a parent's finger)"


@image("Parents_Choice.png", 152, 76, CHOICE_WHY + "; four to a row; not chosen")
def choice(s):
    pill(s, 152, 76, PAL["white"])


@image("Parents_ChoiceOn.png", 152, 76, CHOICE_WHY + "; four to a row; chosen")
def choice_on(s):
    pill(s, 152, 76, PAL["sun"])


@image("Parents_ChoiceWide.png", 208, 76, CHOICE_WHY + "; three to a row; not chosen")
def choice_wide(s):
    pill(s, 208, 76, PAL["white"])


@image("Parents_ChoiceWideOn.png", 208, 76, CHOICE_WHY + "; three to a row; chosen")
def choice_wide_on(s):
    pill(s, 208, 76, PAL["sun"])


@image("Parents_Small.png", 168, 48, "the small 'Show me' button beside a row's heading")
def small(s):
    pill(s, 168, 48, PAL["lilac"])


def round_button(s, color):
    s.circle(40, 40, 35, color)
    s.circle(40, 40, 28, None, stroke=light(color, 0.45), sw=3)
    s.highlight(28, 25, 10, 5, op=0.55)


@image("Parents_Minus.png", 80, 80, "lowers a level by a step; a finger-sized round button")
def minus(s):
    round_button(s, PAL["orange"])
    s.line(24, 40, 56, 40, OUTLINE, w=12)
    s.line(24, 40, 56, 40, "#ffffff", w=6)


@image("Parents_Plus.png", 80, 80, "raises a level by a step; a finger-sized round button")
def plus(s):
    round_button(s, PAL["orange"])
    for (x1, y1, x2, y2) in ((24, 40, 56, 40), (40, 24, 40, 56)):
        s.line(x1, y1, x2, y2, OUTLINE, w=12)
    for (x1, y1, x2, y2) in ((24, 40, 56, 40), (40, 24, 40, 56)):
        s.line(x1, y1, x2, y2, "#ffffff", w=6)


@image("Parents_LevelBack.png", 400, 48, "the track of a level between its two buttons")
def level_back(s):
    s.rect(3, 3, 394, 42, 21, PAL["white"])


@image("Parents_LevelFill.png", 400, 48,
       "the level's fill, shown from the left as far as the level (a bar-type progress)")
def level_fill(s):
    s.rect(3, 3, 394, 42, 21, PAL["grass"])
    s.highlight(60, 14, 40, 5, rot=0, op=0.45)


@image("Parents_Close.png", 88, 88, "closes the corner (its settings are kept at once): a tick")
def close(s):
    s.circle(44, 44, 38, PAL["teal"])
    s.circle(44, 44, 30, None, stroke=light(PAL["teal"], 0.45), sw=3)
    s.polyline([(27, 45), (39, 57), (62, 32)], OUTLINE, w=13)
    s.polyline([(27, 45), (39, 57), (62, 32)], "#ffffff", w=7)
    s.highlight(30, 28, 11, 6, op=0.5)

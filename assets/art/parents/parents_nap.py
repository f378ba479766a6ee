"""The play-time reminder: the kitten yawns, curls up on her cushion and
sleeps under a sleepy moon until a parent holds the gate."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark


@image("Parents_NapMoon.png", 220, 220, "a sleepy crescent moon with stars, top right of the nap")
def moon(s):
    d = ("M 150 30 A 82 82 0 1 0 196 150 A 66 66 0 1 1 150 30 Z")
    s.path(d, PAL["sun"])
    s.highlight(76, 70, 14, 7, rot=-40, op=0.5)
    # a closed, smiling eye and a cheek
    s.stroke_path("M 78 118 q 10 9 20 0", w=4)
    s.ellipse(96, 140, 9, 5, PAL["pink"], grad=False, stroke=None, opacity=0.7)
    for (x, y, r) in ((180, 48, 12), (200, 96, 7), (40, 34, 8)):
        s.star(x, y, r, r * 0.45, fill=PAL["sun"], sw=2.5)


def sitting_body(s, cx, top):
    fur = PAL["fur"]
    s.ground_shadow(cx, top + 300, 110, 14)
    # tail round the side
    s.path("M %d %d C %d %d %d %d %d %d" % (cx + 70, top + 280, cx + 150, top + 280, cx + 150,
                                             top + 190, cx + 118, top + 170), None,
           stroke=OUTLINE, sw=26)
    s.path("M %d %d C %d %d %d %d %d %d" % (cx + 70, top + 280, cx + 150, top + 280, cx + 150,
                                             top + 190, cx + 118, top + 170), None,
           stroke=fur, sw=18)
    s.ellipse(cx, top + 215, 92, 88, fur)
    s.ellipse(cx, top + 228, 54, 64, PAL["cream"], stroke=None)
    for side in (-1, 1):
        s.ellipse(cx + side * 40, top + 292, 30, 16, PAL["cream"])


@image("Parents_NapYawn.png", 320, 340, "the kitten sitting up with a big yawn, before she lies down")
def yawn(s):
    cx = 150
    sitting_body(s, cx, 20)
    # one front leg stretched up beside the face
    s.path("M %d 232 Q %d 170 %d 128" % (cx + 50, cx + 96, cx + 100), None, stroke=OUTLINE, sw=36)
    s.path("M %d 232 Q %d 170 %d 128" % (cx + 50, cx + 96, cx + 100), None,
           stroke=PAL["fur"], sw=28)
    s.cat_face(cx, 118, 84, eyes_closed=True, smile=False)
    s.ellipse(cx + 100, 118, 22, 20, PAL["cream"])
    # the yawn: a wide open mouth with its tongue
    s.ellipse(cx, 166, 20, 24, dark(PAL["red"], 0.3))
    s.ellipse(cx, 178, 12, 9, PAL["pink"], stroke=None)


@image("Parents_NapSleep.png", 460, 300, "the kitten curled up asleep on her cushion")
def sleep(s):
    fur, deep = PAL["fur"], PAL["fur_deep"]
    s.ground_shadow(230, 270, 200, 20)
    # the cushion, with its tufts
    s.ellipse(230, 222, 210, 60, PAL["lilac"])
    s.ellipse(230, 206, 180, 40, light(PAL["lilac"], 0.35), stroke=None)
    for x in (90, 230, 370):
        s.circle(x, 226, 5, PAL["purple"], sw=2)
    # the curled body
    s.ellipse(262, 150, 150, 82, fur)
    for x in (232, 272, 312):
        s.path("M %d 74 q 8 26 0 50" % x, None, stroke=deep, sw=7)
    # the tail wrapped along the front
    s.path("M 400 170 C 420 240 250 250 120 222", None, stroke=OUTLINE, sw=30)
    s.path("M 400 170 C 420 240 250 250 120 222", None, stroke=fur, sw=22)
    s.ellipse(122, 222, 16, 12, PAL["cream"])
    # front paws under the chin
    s.ellipse(168, 196, 34, 16, PAL["cream"])
    # the head resting on them
    with s.g("rotate(-12 130 150)"):
        s.cat_face(130, 150, 74, eyes_closed=True, smile=True)
    s.highlight(250, 96, 40, 12, rot=-8, op=0.35)


@image("Parents_NapZ.png", 72, 72, "one 'z' of her sleep, floating up from her head")
def zed(s):
    s.text(36, 58, "z", 64, PAL["white"], sw=9)

"""The photo frame of the dress-up and its close button."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark

FRAME_W, FRAME_H = 600, 800
OPEN_X, OPEN_Y, OPEN_W, OPEN_H = 36, 36, 528, 704    # 3:4 like the 768 x 1024 photo


@image("Photoview_Frame.png", FRAME_W, FRAME_H,
       "photo frame at the window centre, z 10, over the photo; the photo is scaled to exactly this "
       "size, so the opening (36, 36, 528 x 704) keeps the photo's 3:4 and shows all but a thin rim; "
       "600 x 800 leaves room round it for the dimmer and the close button at (708, 950)")
def frame(s):
    # a snapshot print: cream card with a wider bottom edge, taped at the top
    hole = "M %d %d h %d v %d h %d Z" % (OPEN_X, OPEN_Y, OPEN_W, OPEN_H, -OPEN_W)
    card = ("M 24 4 H %d Q %d 4 %d 24 V %d Q %d %d %d %d H 24 Q 4 %d 4 %d V 24 Q 4 4 24 4 Z"
            % (FRAME_W - 24, FRAME_W - 4, FRAME_W - 4, FRAME_H - 24, FRAME_W - 4, FRAME_H - 4,
               FRAME_W - 24, FRAME_H - 4, FRAME_H - 4, FRAME_H - 24))
    s.add('<path d="%s %s" fill-rule="evenodd" fill="%s" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (card, hole, s.grad(PAL["cream"]), OUTLINE))
    s.rect(OPEN_X, OPEN_Y, OPEN_W, OPEN_H, 0, None, stroke=dark(PAL["cream"], 0.35), sw=4)
    # pink ribbon border inside the card
    s.rect(16, 16, FRAME_W - 32, FRAME_H - 32, 14, None, stroke=PAL["pink"], sw=5)
    # bottom strip: paw prints, hearts and stars
    y = OPEN_Y + OPEN_H + 30
    for x, kind in ((90, "paw"), (170, "heart"), (250, "star"), (350, "star"), (430, "heart"), (510, "paw")):
        if kind == "paw":
            s.paw(x, y - 4, 9, fill=PAL["coral"], sw=2.5)
        elif kind == "heart":
            s.heart(x, y - 6, 11, PAL["pink"], sw=2.5)
        else:
            s.star(x, y, 15, 7, fill=PAL["sun"], sw=2.5)
    s.cat_face(300, y - 2, 18)
    # two strips of tape at the top corners
    for x, rot in ((70, -30), (FRAME_W - 70, 30)):
        with s.g("rotate(%d %d 20)" % (rot, x)):
            s.rect(x - 46, 6, 92, 28, 4, PAL["sky_pale"], grad=False, stroke=dark(PAL["sky"], 0.2), sw=2,
                   opacity=0.9)


@image("Photoview_Popup_2.png", 92, 92,
       "close button of the photo frame at (708, 950), z 10; its box (isObjectIntersect) is the tap "
       "area, finger-sized like the other round buttons")
def close_button(s):
    s.circle(46, 48, 40, PAL["coral"])
    s.highlight(32, 30, 14, 8, op=0.55)
    for a, b in (((30, 32), (62, 64)), ((62, 32), (30, 64))):
        s.line(*a, *b, OUTLINE, w=16)
        s.line(*a, *b, "#ffffff", w=9)

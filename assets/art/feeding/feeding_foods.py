"""The five foods of the kitchen, drawn once each in the matching popup's own
coordinates, then cut along their four shadow spots into the popup's pieces,
laid on the plate in bites and shown whole in the side panel and the
thought bubble. Foods (as on the checklist cards): 1 fish, 2 burger,
3 pizza slice, 4 chicken drumstick, 5 cupcake - five shapes and five colours."""

import math

from picture_set import image
from wwstyle import PAL, OUTLINE, Svg, light, dark

POP_W, POP_H = 720, 680          # the popup card (see feeding_scene.py)
BASE_W, BASE_H = 600, 600        # base picture at (POP_W/2, POP_H/2 + 10)
MAT_CY, MAT_RX, MAT_RY = 455, 272, 192   # its place mat, above the pieces' tray (popup y 196)
BASE_CX, BASE_CY = POP_W / 2, POP_H / 2 + 10

# Shadow spots in popup coordinates (y up), index 0..3, as the game places them.
SPOTS = {
    1: [(396.95, 564.83), (274.15, 461), (529.73, 436.04), (402.94, 368.15)],
    2: [(316.08, 451.02), (221.24, 438.04), (441.88, 482.96), (486.8, 404.09)],
    3: [(380.98, 510.92), (273.16, 507.92), (209.26, 401.1), (412.93, 380.13)],
    4: [(498.78, 458), (414.92, 508.92), (226.23, 470.98), (354.02, 373.14)],
    5: [(484.81, 462), (362.01, 353.19), (362.01, 388.12), (357.02, 473.98)],
}
NAMES = {1: "fish", 2: "burger", 3: "pizza slice", 4: "chicken drumstick", 5: "cupcake"}


def Y(y):
    """Popup y (up) to the food drawing's y (down)."""
    return POP_H - y


# ---- the foods, in popup drawing coordinates (x right, y down) ---------------------------------
# Each returns the food's box (x0, y0, x1, y1) so callers can fit it elsewhere.

def fish(s):
    body = PAL["sky_deep"]
    # tail on the right, fins top and bottom, head on the left
    s.path("M 508 %d L 612 %d Q 596 %d 612 %d Z" % (Y(455), Y(525), Y(450), Y(372)), PAL["blue"])
    s.path("M 318 %d Q 380 %d 462 %d L 440 %d Q 380 %d 330 %d Z"
           % (Y(540), Y(640), Y(548), Y(520), Y(530), Y(520)), PAL["sun_deep"])
    s.path("M 362 %d Q 404 %d 452 %d L 436 %d Z" % (Y(380), Y(322), Y(356), Y(392)), PAL["sun_deep"])
    s.ellipse(392, Y(462), 150, 92, body)
    # scales
    for cx in (400, 440, 480):
        for cy in (430, 470, 510):
            if (cx - 392) ** 2 / 140 ** 2 + (cy - 462) ** 2 / 80 ** 2 < 0.8:
                s.stroke_path("M %d %d q 14 14 0 28" % (cx, Y(cy) - 14), dark(body, 0.25), w=3.5)
    s.highlight(330, Y(505), 46, 18, rot=-12, op=0.45)
    # gill, eye, smile
    s.stroke_path("M 318 %d Q 340 %d 318 %d" % (Y(528), Y(462), Y(398)), OUTLINE, w=4)
    s.circle(282, Y(480), 17, "#ffffff", grad=False, sw=3.5)
    s.circle(278, Y(480), 9, OUTLINE, grad=False, stroke=None)
    s.circle(275, Y(484), 3.5, "#ffffff", grad=False, stroke=None)
    s.stroke_path("M 252 %d q 12 8 24 2" % Y(432), OUTLINE, w=4)
    return (240, Y(640), 614, Y(322))


def burger(s):
    x0, x1 = 196, 516
    s.path("M %d %d Q %d %d %d %d Q %d %d %d %d Z" % (x0 + 6, Y(470), x0 + 6, Y(590), 356, Y(590),
                                                     x1 - 6, Y(590), x1 - 6, Y(470)), PAL["orange"])
    for sx, sy in ((270, 540), (320, 560), (380, 566), (430, 545), (350, 520), (460, 510), (250, 505)):
        s.ellipse(sx, Y(sy), 8, 4.5, PAL["cream"], grad=False, stroke=OUTLINE, sw=1.5)
    s.highlight(270, Y(555), 40, 14, rot=-10, op=0.45)
    # lettuce, cheese, patty, bottom bun
    pts = "M %d %d " % (x0 - 6, Y(472))
    for i in range(9):
        xa = x0 - 6 + (i + 0.5) * (x1 - x0 + 12) / 9
        xb = x0 - 6 + (i + 1) * (x1 - x0 + 12) / 9
        pts += "Q %.1f %d %.1f %d " % (xa, Y(438), xb, Y(462))
    s.path(pts + "L %d %d Z" % (x1 + 6, Y(472)), PAL["grass"])
    s.poly([(x0, Y(450)), (x1, Y(450)), (470, Y(408)), (440, Y(436)), (330, Y(400)), (300, Y(436)),
            (x0 + 20, Y(418))], PAL["sun"])
    s.rect(x0 - 4, Y(438), x1 - x0 + 8, 48, 24, "#9c5a3a")
    s.stroke_path("M %d %d L %d %d" % (x0 + 30, Y(414), x1 - 30, Y(414)), dark("#9c5a3a", 0.3), w=3)
    s.path("M %d %d L %d %d Q %d %d %d %d L %d %d Q %d %d %d %d Z"
           % (x0 + 4, Y(392), x1 - 4, Y(392), x1 - 4, Y(318), x1 - 40, Y(318), x0 + 40, Y(318),
              x0 + 4, Y(318), x0 + 4, Y(392)), PAL["orange"])
    return (x0 - 8, Y(592), x1 + 8, Y(316))


PIZZA_TIP, PIZZA_A, PIZZA_B = (168, 362), (290, 596), (498, 326)


def pizza(s):
    tx, ty = PIZZA_TIP
    ax, ay = PIZZA_A
    bx, by = PIZZA_B
    # crust arc bulging away from the tip
    arc = "Q 470 %d %d %d" % (Y(560), bx, Y(by))
    s.path("M %d %d L %d %d %s Z" % (tx, Y(ty), ax, Y(ay), arc), PAL["sun"])
    # the crust band
    s.path("M %d %d %s L %d %d Q 440 %d %d %d Z" % (ax, Y(ay), arc, bx - 24, Y(by + 14), Y(528),
                                                    ax - 6, Y(ay - 26)), PAL["wood_pale"])
    # melted cheese drips and pepperoni
    for cx, cy, r in ((300, 490, 26), (392, 470, 24), (250, 420, 20), (372, 380, 20), (330, 545, 16)):
        s.circle(cx, Y(cy), r, PAL["red"], sw=3)
        s.circle(cx - r * 0.35, Y(cy) - r * 0.35, r * 0.28, light(PAL["red"], 0.5), grad=False, stroke=None)
    for cx, cy in ((322, 420), (440, 420), (230, 390), (290, 440)):
        s.ellipse(cx, Y(cy), 9, 5, PAL["grass_deep"], grad=False, sw=2)
    return (160, Y(600), 505, Y(318))


def drumstick(s):
    # the bone on the left with its two knobs, the meat on the right
    s.rect(200, Y(494), 150, 44, 20, PAL["cream"])
    s.circle(196, Y(508), 28, PAL["cream"])
    s.circle(196, Y(460), 28, PAL["cream"])
    s.rect(196, Y(494), 40, 44, 0, PAL["cream"], grad=False, stroke=None)
    s.highlight(260, Y(485), 40, 6, rot=0, op=0.6)
    s.path("M 330 %d Q 300 %d 342 %d Q 430 %d 520 %d Q 590 %d 540 %d Q 470 %d 350 %d Q 300 %d 330 %d Z"
           % (Y(500), Y(470), Y(420), Y(330), Y(372), Y(450), Y(540), Y(590), Y(560), Y(530),
              Y(500)), PAL["orange"])
    s.highlight(430, Y(540), 56, 20, rot=-8, op=0.45)
    for cx, cy in ((470, 470), (420, 420), (510, 420), (400, 505)):
        s.stroke_path("M %d %d q 12 -8 24 0" % (cx, Y(cy)), dark(PAL["orange"], 0.3), w=3.5)
    return (166, Y(592), 580, Y(330))


def cupcake(s):
    # wrapper with ridges, frosting swirl, sprinkles and a cherry
    s.poly([(290, Y(420)), (504, Y(420)), (478, Y(318)), (316, Y(318))], PAL["sky"])
    for i in range(1, 7):
        xt = 290 + i * (504 - 290) / 7
        xb = 316 + i * (478 - 316) / 7
        s.line(xt, Y(416), xb, Y(322), dark(PAL["sky"], 0.3), w=3)
    s.path("M 276 %d Q 250 %d 300 %d Q 300 %d 360 %d Q 400 %d 446 %d Q 500 %d 494 %d "
           "Q 542 %d 518 %d Z"
           % (Y(424), Y(470), Y(492), Y(540), Y(546), Y(584), Y(542), Y(532), Y(488), Y(460),
              Y(424)), PAL["pink"])
    s.stroke_path("M 300 %d Q 400 %d 494 %d" % (Y(470), Y(440), Y(472)), dark(PAL["pink"], 0.25), w=3.5)
    s.highlight(330, Y(520), 34, 14, rot=-15, op=0.5)
    for cx, cy, c, a in ((340, 470, "sun", 30), (390, 500, "mint", -20), (450, 480, "lilac", 60),
                         (420, 530, "sun", -40), (480, 455, "mint", 10), (305, 450, "lilac", -60),
                         (370, 448, "coral", 20)):
        with s.g("rotate(%d %d %d)" % (a, cx, Y(cy))):
            s.rect(cx - 9, Y(cy) - 3.5, 18, 7, 3.5, PAL[c], grad=False, sw=1.5)
    s.circle(400, Y(586), 22, PAL["red"])
    s.highlight(392, Y(594), 7, 4, op=0.7)
    s.stroke_path("M 404 %d Q 410 %d 430 %d" % (Y(606), Y(630), Y(640)), PAL["grass_deep"], w=5)
    return (250, Y(644), 545, Y(316))


FOODS = {1: fish, 2: burger, 3: pizza, 4: drumstick, 5: cupcake}


def food_box(f):
    return FOODS[f](Svg(10, 10))


# What stays on the plate once the kitten has eaten the rest.
def leftover(s, f):
    if f == 1:   # the fish bones
        s.line(270, Y(462), 560, Y(462), OUTLINE, w=12)
        s.line(270, Y(462), 560, Y(462), PAL["white"], w=6)
        for x in range(320, 520, 36):
            for d in (1, -1):
                s.line(x, Y(462), x - 14, Y(462 + d * 46), OUTLINE, w=10)
                s.line(x, Y(462), x - 14, Y(462 + d * 46), PAL["white"], w=4)
        s.path("M 520 %d L 600 %d L 600 %d Z" % (Y(462), Y(510), Y(414)), PAL["white"])
        s.circle(262, Y(462), 26, PAL["white"])
    elif f == 2:  # crumbs
        for x, y, r in ((250, 340, 14), (300, 330, 10), (380, 336, 16), (450, 328, 11), (480, 342, 9)):
            s.circle(x, Y(y), r, PAL["orange"], sw=2.5)
    elif f == 3:  # a crust end
        s.path("M 300 %d Q 440 %d 498 %d L 470 %d Q 430 %d 310 %d Z"
               % (Y(580), Y(560), Y(330), Y(348), Y(530), Y(560)), PAL["wood_pale"])
    elif f == 4:  # the bare bone
        s.rect(200, Y(494), 300, 44, 20, PAL["cream"])
        for cx in (196, 504):
            s.circle(cx, Y(508), 28, PAL["cream"])
            s.circle(cx, Y(460), 28, PAL["cream"])
        s.rect(200, Y(494), 300, 44, 0, PAL["cream"], grad=False, stroke=None)
    else:         # the empty paper case
        s.poly([(290, Y(420)), (504, Y(420)), (478, Y(318)), (316, Y(318))], PAL["sky_pale"])
        s.ellipse(397, Y(420), 107, 14, dark(PAL["sky_pale"], 0.12), grad=False, sw=3)
        for x, y in ((340, 380), (430, 360), (390, 400)):
            s.circle(x, Y(y), 6, PAL["pink"], sw=2)


# ---- cutting a food into its four pieces ------------------------------------------------------

def clip_half(poly, p, q):
    """Keeps the part of the polygon nearer to p than to q."""
    mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
    nx, ny = p[0] - q[0], p[1] - q[1]

    def inside(v):
        return (v[0] - mx) * nx + (v[1] - my) * ny >= 0

    def cross(a, b):
        da = (a[0] - mx) * nx + (a[1] - my) * ny
        db = (b[0] - mx) * nx + (b[1] - my) * ny
        t = da / (da - db)
        return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))

    out = []
    for i in range(len(poly)):
        a, b = poly[i - 1], poly[i]
        if inside(b):
            if not inside(a):
                out.append(cross(a, b))
            out.append(b)
        elif inside(a):
            out.append(cross(a, b))
    return out


# A loose outline round each food (popup coordinates, y up): a piece's
# picture only needs to hold the part of the food that is its own.
HULLS = {
    1: [(238, 462), (258, 525), (318, 550), (380, 644), (470, 556), (512, 534), (616, 530),
        (616, 366), (512, 396), (455, 352), (404, 318), (360, 376), (300, 378), (256, 405)],
    2: [(190, 470), (205, 540), (260, 584), (356, 594), (450, 584), (508, 540), (522, 470),
        (512, 316), (200, 316)],
    3: [(164, 358), (286, 600), (400, 590), (472, 540), (502, 460), (502, 322)],
    4: [(164, 540), (230, 540), (340, 560), (480, 594), (584, 530), (582, 420), (520, 368),
        (430, 326), (340, 410), (230, 430), (164, 430)],
    5: [(248, 430), (260, 470), (300, 530), (380, 590), (400, 646), (440, 640), (500, 540),
        (546, 470), (520, 424), (478, 314), (316, 314), (290, 420)],
}


def cell(f, i, box=None):
    """The piece's region, in drawing coordinates: the part of the food
    nearer to spot i than to any other spot."""
    poly = [(x, Y(y)) for x, y in HULLS[f]]
    spots = [(x, Y(y)) for x, y in SPOTS[f]]
    for j, q in enumerate(spots):
        if j != i:
            poly = clip_half(poly, spots[i], q)
    return poly


def piece_size(f, i):
    """A canvas centred on the spot that holds the whole piece."""
    px, py = SPOTS[f][i][0], Y(SPOTS[f][i][1])
    poly = cell(f, i)
    hw = max(abs(x - px) for x, _ in poly) + 6
    hh = max(abs(y - py) for _, y in poly) + 6
    return int(math.ceil(2 * hw)), int(math.ceil(2 * hh))


def _pts(poly):
    return " ".join("%.1f,%.1f" % v for v in poly)


def silhouette_filter(s, colour, opacity):
    fid = s._id("sil")
    s.raw_def('<filter id="%s"><feFlood flood-color="%s" flood-opacity="%s"/>'
              '<feComposite in2="SourceAlpha" operator="in"/></filter>' % (fid, colour, opacity))
    return "url(#%s)" % fid


def draw_piece(s, f, i, mode):
    """Piece i of food f in drawing coordinates: "fill" in colour with its cut
    edges outlined, "shadow" as a soft dark silhouette."""
    cid = s._id("cell")
    s.raw_def('<clipPath id="%s"><polygon points="%s"/></clipPath>' % (cid, _pts(cell(f, i))))
    if mode == "shadow":
        with s.g(filter_=silhouette_filter(s, OUTLINE, 0.42)):
            s.add('<g clip-path="url(#%s)">' % cid)
            FOODS[f](s)
            s.add("</g>")
        return
    mid = s._id("food")
    s.raw_def('<mask id="%s"><g filter="%s">' % (mid, silhouette_filter(s, "#ffffff", 1)))
    mark = len(s.body)
    FOODS[f](s)
    s.defs.append("\n".join(s.body[mark:]) + "</g></mask>")
    del s.body[mark:]
    s.add('<g clip-path="url(#%s)">' % cid)
    FOODS[f](s)
    s.add('<g mask="url(#%s)"><polygon points="%s" fill="none" stroke="%s" stroke-width="6" '
          'stroke-linejoin="round"/></g>' % (mid, _pts(cell(f, i)), OUTLINE))
    s.add("</g>")


def _at_spot(f, i, w, h, scale=1.0):
    px, py = SPOTS[f][i][0], Y(SPOTS[f][i][1])
    return "translate(%.2f %.2f) scale(%.3f) translate(%.2f %.2f)" % (w / 2, h / 2, scale, -px, -py)


def _fit(box, w, h, margin, top=False):
    """Transform that fits a food box into a w x h canvas (keeping its shape),
    centred, or hung from the top edge."""
    x0, y0, x1, y1 = box
    k = min((w - 2 * margin) / (x1 - x0), (h - 2 * margin) / (y1 - y0))
    ty = margin if top else (h - k * (y1 - y0)) / 2
    return k, "translate(%.2f %.2f) scale(%.4f) translate(%.2f %.2f)" % (
        (w - k * (x1 - x0)) / 2, ty, k, -x0, -y0)


# ---- the popup's pictures ---------------------------------------------------------------------
ROW = 150   # pieces in the row sit 160 apart: each is shown at most 150 across
ROW_H = 190  # and at most 190 high, inside the card below the shadows


def register_popup(f):
    name = NAMES[f]
    for i in range(4):
        w, h = piece_size(f, i)
        sx, sy = SPOTS[f][i]

        def filled(s, f=f, i=i, w=w, h=h):
            with s.g(_at_spot(f, i, w, h)):
                draw_piece(s, f, i, "fill")

        def shadow(s, f=f, i=i, w=w, h=h):
            with s.g(_at_spot(f, i, w, h)):
                draw_piece(s, f, i, "shadow")

        k = min(1.0, ROW / w, ROW_H / h)
        pw, ph = int(math.ceil(w * k)), int(math.ceil(h * k))

        def panel(s, f=f, i=i, w=pw, h=ph, k=k):
            with s.g(_at_spot(f, i, w, h, k)):
                draw_piece(s, f, i, "fill")

        image("P3_Popup_useItem_%d_%d.png" % (f, i + 1), w, h,
              "%s piece %d put in place: centred on its spot (%.2f,%.2f) like its shadow, so the "
              "filled piece lands exactly where the shadow was" % (name, i + 1, sx, sy))(filled)
        image("P3_Popup_useItemShadow_%d_%d.png" % (f, i + 1), w, h,
              "%s shadow %d, centred on its spot (%.2f,%.2f); the piece snaps when its centre "
              "comes within 25 of that point" % (name, i + 1, sx, sy))(shadow)
        image("P3_Popup_panel_%d_%d.png" % (f, i + 1), pw, ph,
              "%s piece %d in the row at (%d,118): the same cut as its shadow, at most %d across "
              "so the four row pieces, 160 apart, never share a pick box; centred like the "
              "shadow so a piece laid on it snaps" % (name, i + 1, 140 + 160 * i, ROW))(panel)

    def base(s, f=f):
        my = BASE_H / 2 - (MAT_CY - BASE_CY)
        s.ellipse(BASE_W / 2, my, MAT_RX, MAT_RY, PAL["white"], stroke=PAL["wood_pale"], sw=6)
        s.ellipse(BASE_W / 2, my, MAT_RX - 30, MAT_RY - 30, None, stroke=PAL["stone"], sw=3,
                  stroke_dasharray="12 12")
        with s.g("translate(%.2f %.2f)" % (BASE_W / 2 - BASE_CX, BASE_H / 2 - Y(BASE_CY))):
            with s.g(filter_=silhouette_filter(s, OUTLINE, 0.14)):
                FOODS[f](s)

    image("P3_Popup_useItem_%d_0.png" % f, BASE_W, BASE_H,
          "%s outline on a round place mat, the picture centred at the popup's (w/2, h/2+10): "
          "the mat spans popup y %d..%d, under all four shadow spots and above the pieces' tray"
          % (name, MAT_CY - MAT_RY, MAT_CY + MAT_RY))(base)


# ---- the plate's bites ------------------------------------------------------------------------
PLATE_W, PLATE_H = 260, 120
DROP = {1: 70, 2: 0, 3: 10, 4: 0, 5: -10}     # how far above the plate's top a food hangs
PLATE_FOOD_W = 230


def plate_food_size(f):
    return PLATE_FOOD_W, PLATE_H + DROP[f] - 14


def register_plate(f):
    name = NAMES[f]
    w, h = plate_food_size(f)
    box = food_box(f)
    n = 6 if f == 2 else 5
    k = 3.6 / _fit(box, w, h, 6, top=True)[0] / 4
    why = ("%s on the plate, %s; every layer of a food is the same %dx%d canvas hung by its top "
           "centre from (plate w/2, plate h%+d), so the food rests on the plate and, at the "
           "kitten's mouth, the top of the food is at her mouth")

    def layer0(s, f=f):
        _, t = _fit(box, w, h, 6, top=True)
        with s.g(t):
            leftover(s, f)

    image("P3_Plate_Item_%d_0.png" % f, w, h,
          why % (name, "what is left (never eaten)", w, h, DROP[f]), k=k)(layer0)
    if f == 2:
        bands = [(594, 462), (462, 436), (436, 413), (413, 390), (390, 312)]
        for j, (top, bot) in enumerate(bands):
            def burger_layer(s, top=top, bot=bot):
                cid = s._id("band")
                s.raw_def('<clipPath id="%s"><rect x="0" y="%d" width="%d" height="%d"/></clipPath>'
                          % (cid, Y(top), POP_W, top - bot))
                _, t = _fit(box, w, h, 6, top=True)
                with s.g(t):
                    s.add('<g clip-path="url(#%s)">' % cid)
                    burger(s)
                    s.add("</g>")
            what = ["the top bun", "the lettuce and cheese", "the top of the patty",
                    "the rest of the patty", "the bottom bun"][j]
            image("P3_Plate_Item_2_%d.png" % (j + 1), w, h,
                  why % (name, "bite %d of %d, %s" % (j + 1, n - 1, what), w, h, DROP[f]),
                  k=k)(burger_layer)
        return
    # the four pieces are the four bites, the highest first
    order = sorted(range(4), key=lambda i: -SPOTS[f][i][1])
    for j, i in enumerate(order):
        def bite(s, f=f, i=i):
            _, t = _fit(box, w, h, 6, top=True)
            with s.g(t):
                draw_piece(s, f, i, "fill")
        image("P3_Plate_Item_%d_%d.png" % (f, j + 1), w, h,
              why % (name, "bite %d of %d (popup piece %d)" % (j + 1, n - 1, i + 1), w, h,
                     DROP[f]), k=k)(bite)


# ---- whole foods: the side panel and the thought bubble ------------------------------------------
ITEM = 124


def register_panel(f):
    name = NAMES[f]
    box = food_box(f)

    def with_shadow(s, f=f):
        s.ground_shadow(ITEM / 2, ITEM - 16, 56, 10)
        _, t = _fit(box, ITEM, ITEM - 14, 10)
        with s.g(t):
            FOODS[f](s)

    def no_shadow(s, f=f):
        _, t = _fit(box, ITEM, ITEM - 14, 10)
        with s.g(t):
            FOODS[f](s)

    k = 3.4 / _fit(box, ITEM, ITEM - 14, 10)[0] / 4
    image("P3_Panel_Item_%d.png" % f, ITEM, ITEM,
          "%s in the side panel (slots 210 apart) and in the thought bubble: its box is the pick "
          "area, a 124 finger-sized square that fits the 170 panel; resting on a soft ground shadow" % name, k=k)(with_shadow)
    image("P3_Panel_Item_%d_NoShadow.png" % f, ITEM, ITEM,
          "%s lifted by the finger: the panel picture without its ground shadow, same size so it "
          "does not jump" % name, k=k)(no_shadow)


for _f in range(1, 6):
    register_panel(_f)
    register_plate(_f)
    register_popup(_f)

"""Pictures of the dress-up outfits: hats, goggles, collars and dresses."""

import math

from svgkit import (OUTLINE, Part, ellipse_pts, fmt, heart_path, lighten, line_st, poly, smooth, st,
                    star_pts)
from parts_cat import BODY_PTS, scaled

GOLD = "#ffcc3a"


# -- hats: each returns (part, base) where base is the box y that rests on the head top ---------

def hats():
    out = []

    def party(c, w, h):
        cid = c.uid()
        cone = f"M16,{h - 14} L{w / 2},24 L{w - 16},{h - 14} Q{w / 2},{h - 2} 16,{h - 14} Z"
        stripes = "".join(f'<path d="M{x},{h} L{w / 2 + (x - w / 2) * 0.15},20" stroke="#ffe066" stroke-width="13"/>'
                          for x in (20, 60, 100))
        return (f'<clipPath id="{cid}"><path d="{cone}"/></clipPath>'
                f'<path d="{cone}" fill="{c.grad("#ff6fa8")}"/><g clip-path="url(#{cid})">{stripes}</g>'
                f'<path d="{cone}" {st(c, "none")}/>'
                f'<circle cx="{w / 2}" cy="20" r="15" {st(c, c.rgrad("#7fd3ff"))}/>')
    out.append((Part("hat_1", 124, 150, party), 136))

    def tophat(c, w, h):
        return (f'<rect x="34" y="10" width="{w - 68}" height="{h - 40}" rx="8" {st(c, c.grad("#6a4fb3"))}/>'
                f'<rect x="34" y="{h - 62}" width="{w - 68}" height="20" fill="#ff5f7e" stroke="{OUTLINE}" stroke-width="{c.sw}"/>'
                f'<ellipse cx="{w / 2}" cy="{h - 26}" rx="{w / 2 - 6}" ry="16" {st(c, c.grad("#5a3f9e"))}/>'
                f'<path d="M{w / 2 + 24},{h - 60} l10,-8 l0,16 z" fill="{GOLD}"/>')
    out.append((Part("hat_2", 176, 140, tophat), 120))

    def crown(c, w, h):
        pts = [(14, h - 14), (10, 30), (42, 62), (w * 0.5, 10), (w - 42, 62), (w - 10, 30), (w - 14, h - 14)]
        gems = "".join(f'<circle cx="{x}" cy="{h - 32}" r="9" {st(c, col, width=c.sw * 0.6)}/>'
                       for x, col in ((w * 0.28, "#ff4f6e"), (w * 0.5, "#4fb3ff"), (w * 0.72, "#6ad26a")))
        tips = "".join(f'<circle cx="{x}" cy="{y}" r="8" {st(c, "#fff6c2", width=c.sw * 0.6)}/>'
                       for x, y in ((10, 28), (w * 0.5, 10), (w - 10, 28)))
        return f'<path d="{poly(pts)}" {st(c, c.grad(GOLD, 0.3, -0.12))}/>' + gems + tips
    out.append((Part("hat_3", 170, 110, crown), 98))

    def beanie(c, w, h):
        dome = f"M14,{h - 26} Q14,26 {w / 2},24 Q{w - 14},26 {w - 14},{h - 26} Z"
        ribs = "".join(f'<path d="M{x},{h - 28} L{x},{h - 6}" {line_st(c, lighten("#3f8fd8", -0.25), c.sw * 0.8)}/>'
                       for x in range(26, w - 14, 16))
        return (f'<path d="{dome}" {st(c, c.grad("#4fa3ee"))}/>'
                f'<path d="M{w * 0.3},40 Q{w / 2},52 {w * 0.7},40" {line_st(c, "#ffffff", 8)}/>'
                f'<rect x="8" y="{h - 34}" width="{w - 16}" height="30" rx="14" {st(c, c.grad("#3f8fd8"))}/>' + ribs +
                f'<circle cx="{w / 2}" cy="22" r="20" {st(c, c.rgrad("#ffffff", 0, -0.12))}/>')
    out.append((Part("hat_4", 180, 124, beanie), 108))

    def sunhat(c, w, h):
        return (f'<ellipse cx="{w / 2}" cy="{h - 22}" rx="{w / 2 - 6}" ry="18" {st(c, c.grad("#f7d77a"))}/>'
                f'<path d="M{w / 2 - 62},{h - 26} Q{w / 2 - 60},12 {w / 2},12 Q{w / 2 + 60},12 {w / 2 + 62},{h - 26} Z" {st(c, c.grad("#f7d77a"))}/>'
                f'<path d="M{w / 2 - 62},{h - 38} Q{w / 2},{h - 26} {w / 2 + 62},{h - 38} L{w / 2 + 61},{h - 26} Q{w / 2},{h - 12} {w / 2 - 61},{h - 26} Z" {st(c, "#ff8a5b")}/>'
                + "".join(f'<circle cx="{w / 2 + 40 + 11 * math.cos(a)}" cy="{h - 40 + 11 * math.sin(a)}" r="8" {st(c, "#ffffff", width=c.sw * 0.6)}/>'
                          for a in [i * 2 * math.pi / 5 for i in range(5)]) +
                f'<circle cx="{w / 2 + 40}" cy="{h - 40}" r="7" {st(c, GOLD, width=c.sw * 0.6)}/>')
    out.append((Part("hat_5", 250, 116, sunhat), 96))

    def cowboy(c, w, h):
        brim = f"M8,{h - 44} Q20,{h - 8} {w / 2},{h - 10} Q{w - 20},{h - 8} {w - 8},{h - 44} Q{w - 40},{h - 26} {w / 2},{h - 26} Q40,{h - 26} 8,{h - 44} Z"
        crown = f"M{w / 2 - 56},{h - 30} Q{w / 2 - 66},20 {w / 2 - 26},16 Q{w / 2},32 {w / 2 + 26},16 Q{w / 2 + 66},20 {w / 2 + 56},{h - 30} Z"
        return (f'<path d="{crown}" {st(c, c.grad("#b0743e"))}/>'
                f'<path d="M{w / 2 - 58},{h - 44} Q{w / 2},{h - 34} {w / 2 + 58},{h - 44}" {line_st(c, "#5a8f3a", 10)}/>'
                f'<path d="{brim}" {st(c, c.grad("#9c6232"))}/>'
                f'<path d="{poly(star_pts(w / 2, h - 52, 10, 4.5))}" fill="{GOLD}"/>')
    out.append((Part("hat_6", 236, 120, cowboy), 98))

    def chef(c, w, h):
        puff = smooth([(30, h - 40), (10, 60), (36, 24), (70, 30), (w / 2, 8), (w - 70, 30), (w - 36, 24),
                       (w - 10, 60), (w - 30, h - 40)], closed=True, tension=0.9)
        return (f'<path d="{puff}" {st(c, c.grad("#ffffff", 0, -0.1))}/>'
                f'<rect x="30" y="{h - 46}" width="{w - 60}" height="36" rx="6" {st(c, c.grad("#f4f4f4", 0, -0.08))}/>'
                f'<path d="M56,{h - 40} L56,{h - 16} M{w / 2},{h - 40} L{w / 2},{h - 16} M{w - 56},{h - 40} L{w - 56},{h - 16}" '
                f'{line_st(c, "#d9d9d9", c.sw)}/>')
    out.append((Part("hat_7", 160, 150, chef), 132))

    def witch(c, w, h):
        cone = f"M{w / 2 - 52},{h - 30} Q{w / 2 - 30},80 {w / 2 + 10},30 Q{w / 2 + 30},6 {w - 14},22 Q{w / 2 + 40},40 {w / 2 + 52},{h - 30} Z"
        return (f'<path d="{cone}" {st(c, c.grad("#7b4fc9"))}/>'
                f'<path d="M{w / 2 - 50},{h - 44} Q{w / 2},{h - 32} {w / 2 + 50},{h - 44} L{w / 2 + 52},{h - 30} Q{w / 2},{h - 18} {w / 2 - 52},{h - 30} Z" {st(c, "#6ad26a")}/>'
                f'<ellipse cx="{w / 2}" cy="{h - 22}" rx="{w / 2 - 6}" ry="15" {st(c, c.grad("#5f3aa8"))}/>'
                f'<path d="{poly(star_pts(w / 2 - 4, h - 80, 16, 7))}" {st(c, GOLD, width=c.sw * 0.7)}/>')
    out.append((Part("hat_8", 190, 176, witch), 154))

    def cap(c, w, h):
        dome = f"M22,{h - 22} Q22,14 {w * 0.45},14 Q{w * 0.75},14 {w * 0.78},{h - 22} Z"
        visor = f"M{w * 0.6},{h - 30} Q{w - 4},{h - 34} {w - 6},{h - 14} Q{w * 0.8},{h - 4} {w * 0.55},{h - 14} Z"
        return (f'<path d="{dome}" {st(c, c.grad("#ff5252"))}/>'
                f'<path d="M{w * 0.3},{h - 26} Q{w * 0.3},34 {w * 0.45},22 Q{w * 0.6},34 {w * 0.62},{h - 26} Z" fill="#ffffff" opacity="0.9"/>'
                f'<path d="{poly(star_pts(w * 0.46, h - 48, 13, 6))}" fill="#ff5252"/>'
                f'<path d="{visor}" {st(c, c.grad("#d83a3a"))}/>'
                f'<circle cx="{w * 0.45}" cy="14" r="7" {st(c, "#ff5252", width=c.sw * 0.7)}/>'
                f'<path d="{dome}" {st(c, "none")}/>')
    out.append((Part("hat_9", 200, 100, cap), 84))
    return out


# -- goggles: centred between the eyes; lenses at +-52 -------------------------------------------

LX = 52


def goggles():
    out = []
    W, H = 264, 110
    cx, cy = W / 2, H / 2

    def frame_pair(c, shape, frame, lens, lens_op, bridge=True, strap=None, glint=True):
        s = []
        if strap:
            s.append(f'<path d="M6,{cy} L{cx - LX - 30},{cy}" {line_st(c, strap, 14)}/>'
                     f'<path d="M{W - 6},{cy} L{cx + LX + 30},{cy}" {line_st(c, strap, 14)}/>')
        if bridge:
            s.append(f'<path d="M{cx - 18},{cy - 4} Q{cx},{cy - 16} {cx + 18},{cy - 4}" {line_st(c, frame, 7)}/>')
        for sx in (-1, 1):
            x = cx + sx * LX
            s.append(shape(c, x, cy, frame, lens, lens_op, sx))
            if glint:
                s.append(f'<path d="M{x - 16},{cy - 8} Q{x - 12},{cy - 18} {x - 2},{cy - 20}" {line_st(c, "#ffffff", 5)} opacity="0.8"/>')
        return "".join(s)

    def circle(r):
        def shp(c, x, y, frame, lens, op, sx):
            return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{lens}" fill-opacity="{op}" stroke="{frame}" stroke-width="9"/>'
                    f'<circle cx="{x}" cy="{y}" r="{r + 5}" {st(c, "none")}/>')
        return shp

    def rounded_rect(rw, rh, rx):
        def shp(c, x, y, frame, lens, op, sx):
            return (f'<rect x="{x - rw / 2}" y="{y - rh / 2}" width="{rw}" height="{rh}" rx="{rx}" fill="{lens}" '
                    f'fill-opacity="{op}" stroke="{frame}" stroke-width="9"/>'
                    f'<rect x="{x - rw / 2 - 5}" y="{y - rh / 2 - 5}" width="{rw + 10}" height="{rh + 10}" rx="{rx + 4}" {st(c, "none")}/>')
        return shp

    def heart(c, x, y, frame, lens, op, sx):
        p = heart_path(x, y + 2, 30)
        return (f'<path d="{p}" fill="{lens}" fill-opacity="{op}" stroke="{frame}" stroke-width="9"/>'
                f'<path d="{heart_path(x, y + 2, 34)}" {st(c, "none")}/>')

    def star(c, x, y, frame, lens, op, sx):
        return (f'<path d="{poly(star_pts(x, y + 3, 40, 20))}" fill="{lens}" fill-opacity="{op}" stroke="{frame}" stroke-width="9" stroke-linejoin="round"/>'
                f'<path d="{poly(star_pts(x, y + 3, 45, 23))}" {st(c, "none")}/>')

    def aviator(c, x, y, frame, lens, op, sx):
        p = smooth([(x - 34 * sx, y - 22), (x + 30 * sx, y - 24), (x + 28 * sx, y + 10), (x + 6 * sx, y + 30),
                    (x - 26 * sx, y + 20)], tension=0.9)
        return f'<path d="{p}" fill="{lens}" fill-opacity="{op}" stroke="{frame}" stroke-width="8"/>'

    def cateye(c, x, y, frame, lens, op, sx):
        p = smooth([(x - 30 * sx, y - 14), (x + 26 * sx, y - 22), (x + 44 * sx, y - 36), (x + 34 * sx, y + 6),
                    (x + 6 * sx, y + 26), (x - 26 * sx, y + 18)], tension=0.8)
        return f'<path d="{p}" fill="{lens}" fill-opacity="{op}" stroke="{frame}" stroke-width="9"/><path d="{p}" {st(c, "none")}/>'

    def flower(c, x, y, frame, lens, op, sx):
        petals = "".join(f'<circle cx="{x + 34 * math.cos(a)}" cy="{y + 34 * math.sin(a)}" r="14" {st(c, frame, width=c.sw * 0.7)}/>'
                         for a in [i * 2 * math.pi / 8 for i in range(8)])
        return petals + f'<circle cx="{x}" cy="{y}" r="30" fill="{lens}" fill-opacity="{op}" stroke="{lighten(frame, -0.2)}" stroke-width="5"/>'

    designs = [
        ("swim", lambda c: frame_pair(c, circle(32), "#2fb5c8", "#9fe8ff", 0.45, strap="#2f7fc8")),
        ("heart", lambda c: frame_pair(c, heart, "#ff4f8b", "#ff9ec0", 0.55)),
        ("star", lambda c: frame_pair(c, star, GOLD, "#ff9d3a", 0.5)),
        ("aviator", lambda c: frame_pair(c, aviator, "#c9a24a", "#3b4a6b", 0.85)),
        ("ski", lambda c: (f'<path d="M6,{cy} L30,{cy}" {line_st(c, "#ff7a3a", 16)}/><path d="M{W - 6},{cy} L{W - 30},{cy}" {line_st(c, "#ff7a3a", 16)}/>'
                           f'<path d="{smooth([(26, cy - 30), (cx, cy - 40), (W - 26, cy - 30), (W - 30, cy + 24), (cx + 24, cy + 30), (cx, cy + 14), (cx - 24, cy + 30), (30, cy + 24)], tension=0.8)}" '
                           f'fill="{c.grad("#ff9f5a", 0.5, 0)}" fill-opacity="0.75" stroke="#ffffff" stroke-width="8"/>'
                           f'<path d="{smooth([(26, cy - 30), (cx, cy - 40), (W - 26, cy - 30), (W - 30, cy + 24), (cx + 24, cy + 30), (cx, cy + 14), (cx - 24, cy + 30), (30, cy + 24)], tension=0.8)}" {st(c, "none")}/>'
                           f'<path d="M50,{cy - 18} Q80,{cy - 28} 110,{cy - 26}" {line_st(c, "#ffffff", 6)} opacity="0.8"/>')),
        ("round", lambda c: frame_pair(c, circle(30), "#8b5a2b", "#e8f6ff", 0.35)),
        ("cateye", lambda c: frame_pair(c, cateye, "#e0338a", "#ffd1e6", 0.45)),
        ("shades", lambda c: frame_pair(c, rounded_rect(70, 46, 10), "#222222", "#222233", 0.95, glint=False) +
         f'<path d="M{cx - LX - 26},{cy - 12} l12,0 l0,8 l-12,0 z M{cx + LX - 26},{cy - 12} l12,0 l0,8 l-12,0 z" fill="#ffffff"/>'),
        ("diving", lambda c: (f'<path d="M6,{cy} L40,{cy}" {line_st(c, "#333333", 14)}/><path d="M{W - 6},{cy} L{W - 40},{cy}" {line_st(c, "#333333", 14)}/>'
                              f'<rect x="36" y="{cy - 38}" width="{W - 72}" height="76" rx="30" fill="#9fe8ff" fill-opacity="0.45" stroke="#ffd23a" stroke-width="12"/>'
                              f'<rect x="30" y="{cy - 44}" width="{W - 60}" height="88" rx="36" {st(c, "none")}/>'
                              f'<path d="M60,{cy - 22} Q80,{cy - 32} 104,{cy - 30}" {line_st(c, "#ffffff", 6)} opacity="0.8"/>')),
        ("flower", lambda c: frame_pair(c, flower, "#ffb3d1", "#fff3a0", 0.5, bridge=True)),
    ]
    for i, (nm, fn) in enumerate(designs):
        out.append(Part(f"gogolas_{i + 1:02d}", W, H, (lambda f: (lambda c, w, h: f(c)))(fn)))
    return out


# -- collars: band under the chin with a charm -------------------------------------------------

def collars():
    W, H = 170, 84
    collar_looks = [("#ff4f6e", "bell"), ("#4fa3ee", "heart"), ("#6ad26a", "star"), ("#b36ae0", "bow"),
                    ("#ffb03a", "gem"), ("#2fb5c8", "fish"), ("#ff7ab8", "flower"), ("#5a6cd8", "bone"),
                    ("#e84a3a", "paw")]
    out = []
    for i, (col, charm) in enumerate(collar_looks):
        def draw(c, w, h, col=col, charm=charm):
            band = f"M8,12 Q{w / 2},36 {w - 8},12 L{w - 10},30 Q{w / 2},54 10,30 Z"
            dots = "".join(f'<circle cx="{x}" cy="{25 + 8 * (1 - ((x - w / 2) / (w / 2)) ** 2)}" r="3.5" fill="#ffffff" opacity="0.85"/>'
                           for x in (30, 55, 115, 140))
            cx, cy = w / 2, 60
            if charm == "bell":
                ch = (f'<circle cx="{cx}" cy="{cy}" r="17" {st(c, c.rgrad(GOLD))}/>'
                      f'<path d="M{cx - 10},{cy + 2} L{cx + 10},{cy + 2}" {line_st(c)}/><circle cx="{cx}" cy="{cy + 9}" r="3" fill="{OUTLINE}"/>')
            elif charm == "heart":
                ch = f'<path d="{heart_path(cx, cy, 17)}" {st(c, c.grad("#ff5f8f"))}/>'
            elif charm == "star":
                ch = f'<path d="{poly(star_pts(cx, cy + 2, 21, 10))}" {st(c, c.grad(GOLD))}/>'
            elif charm == "bow":
                ch = (f'<path d="M{cx},{cy - 8} L{cx - 30},{cy - 22} L{cx - 30},{cy + 8} Z M{cx},{cy - 8} L{cx + 30},{cy - 22} L{cx + 30},{cy + 8} Z" {st(c, c.grad("#ff7ab8"))}/>'
                      f'<circle cx="{cx}" cy="{cy - 8}" r="9" {st(c, "#ff4f9a")}/>')
            elif charm == "gem":
                ch = f'<path d="M{cx - 16},{cy - 10} L{cx + 16},{cy - 10} L{cx + 22},{cy - 2} L{cx},{cy + 20} L{cx - 22},{cy - 2} Z" {st(c, c.grad("#6fe3ff", 0.4))}/>'
            elif charm == "fish":
                ch = (f'<path d="M{cx - 22},{cy} Q{cx},{cy - 18} {cx + 14},{cy} Q{cx},{cy + 18} {cx - 22},{cy} Z M{cx + 12},{cy} L{cx + 26},{cy - 12} L{cx + 26},{cy + 12} Z" {st(c, c.grad("#8fc8ff"))}/>'
                      f'<circle cx="{cx - 10}" cy="{cy - 3}" r="3" fill="{OUTLINE}"/>')
            elif charm == "flower":
                ch = "".join(f'<circle cx="{cx + 12 * math.cos(a)}" cy="{cy + 12 * math.sin(a)}" r="9" {st(c, "#ffffff", width=c.sw * 0.7)}/>'
                             for a in [k * 2 * math.pi / 5 for k in range(5)]) + f'<circle cx="{cx}" cy="{cy}" r="8" {st(c, GOLD, width=c.sw * 0.7)}/>'
            elif charm == "bone":
                ch = (f'<path d="M{cx - 16},{cy - 5} L{cx + 16},{cy - 5} L{cx + 16},{cy + 5} L{cx - 16},{cy + 5} Z" {st(c, "#fff3d9")}/>'
                      + "".join(f'<circle cx="{cx + sx * 18}" cy="{cy + sy * 6}" r="7" {st(c, "#fff3d9", width=c.sw * 0.8)}/>'
                                for sx in (-1, 1) for sy in (-1, 1)) +
                      f'<rect x="{cx - 16}" y="{cy - 3}" width="32" height="6" fill="#fff3d9"/>')
            else:
                ch = (f'<circle cx="{cx}" cy="{cy + 4}" r="15" {st(c, c.grad("#ffe0b3"))}/>'
                      + "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="5" fill="{col}"/>' for dx, dy in ((-8, 0), (0, -4), (8, 0))) +
                      f'<ellipse cx="{cx}" cy="{cy + 9}" rx="7" ry="5" fill="{col}"/>')
            ring = f'<circle cx="{cx}" cy="41" r="6" fill="none" stroke="{GOLD}" stroke-width="4"/>'
            return f'<path d="{band}" {st(c, c.grad(col))}/>' + dots + ring + ch
        out.append(Part(f"collars_{i + 1}", W, H, draw))
    return out


# -- dresses: pieces hugging the body outline ------------------------------------------------------

# the top piece covers this band of the body box, the skirt the band below
TOP_BOX = (-10, 30, 300, 150)
SKIRT_BOX = (-24, 112, 314, 222)

DRESSES = [
    # top colour, pattern, skirt colour, bow colour (None = no third piece)
    ("#ff8fb8", "dots", "#ff6fa0", None),
    ("#7fc8ff", "stripes", "#4fa3ee", None),
    ("#b88cff", "stars", "#9a6ae8", "#ffd23a"),
    ("#8fe07a", "flowers", "#5fc25a", "#ff7ab8"),
    ("#ffd23a", "hearts", "#ffb03a", None),
    ("#ff7a6a", "checks", "#e8584a", "#ffffff"),
    ("#6ee0d0", "zigzag", "#3fc4b5", "#ff8fb8"),
    ("#ffffff", "buttons", "#5a6cd8", None),
    ("#ffb3e0", "rainbow", "#ff8ad0", "#7fc8ff"),
]


def _pattern(c, kind, box, base):
    x0, y0, x1, y1 = box
    dark = lighten(base, -0.18)
    light = lighten(base, 0.55)
    s = []
    if kind == "dots":
        for i, x in enumerate(range(int(x0) + 20, int(x1), 34)):
            for j, y in enumerate(range(int(y0) + 18, int(y1), 30)):
                s.append(f'<circle cx="{x + (j % 2) * 17}" cy="{y}" r="6" fill="#ffffff" opacity="0.9"/>')
    elif kind == "stripes":
        for x in range(int(x0), int(x1), 30):
            s.append(f'<rect x="{x}" y="{y0}" width="13" height="{y1 - y0}" fill="#ffffff" opacity="0.7"/>')
    elif kind == "stars":
        for i, x in enumerate(range(int(x0) + 24, int(x1), 46)):
            y = y0 + 30 + (i % 2) * 36
            s.append(f'<path d="{poly(star_pts(x, y, 11, 5))}" fill="#fff3a0"/>')
    elif kind == "flowers":
        for i, x in enumerate(range(int(x0) + 26, int(x1), 48)):
            y = y0 + 32 + (i % 2) * 34
            s.append("".join(f'<circle cx="{x + 7 * math.cos(a)}" cy="{y + 7 * math.sin(a)}" r="5" fill="#ffffff"/>'
                             for a in [k * 2 * math.pi / 5 for k in range(5)]) + f'<circle cx="{x}" cy="{y}" r="4" fill="#ffd23a"/>')
    elif kind == "hearts":
        for i, x in enumerate(range(int(x0) + 24, int(x1), 42)):
            s.append(f'<path d="{heart_path(x, y0 + 34 + (i % 2) * 34, 8)}" fill="#ff6f91"/>')
    elif kind == "checks":
        for x in range(int(x0), int(x1), 24):
            s.append(f'<rect x="{x}" y="{y0}" width="12" height="{y1 - y0}" fill="#ffffff" opacity="0.35"/>')
        for y in range(int(y0), int(y1), 24):
            s.append(f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="12" fill="#ffffff" opacity="0.35"/>')
    elif kind == "zigzag":
        for y in range(int(y0) + 24, int(y1), 34):
            pts = " ".join(f"{x},{y + (10 if k % 2 else -10)}" for k, x in enumerate(range(int(x0), int(x1) + 20, 20)))
            s.append(f'<polyline points="{pts}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linejoin="round"/>')
    elif kind == "buttons":
        for y in range(int(y0) + 40, int(y1) - 20, 28):
            s.append(f'<circle cx="{(x0 + x1) / 2 + 66}" cy="{y}" r="6" {st(c, "#ffd23a", width=2)}/>')
        s.append(f'<rect x="{x0}" y="{y0 + 60}" width="{x1 - x0}" height="12" fill="#ff6f6f" opacity="0.8"/>')
    elif kind == "rainbow":
        for k, col in enumerate(("#ff6f6f", "#ffb03a", "#ffe14a", "#6ad26a", "#4fa3ee", "#9a6ae8")):
            s.append(f'<rect x="{x0}" y="{y0 + 40 + k * 14}" width="{x1 - x0}" height="14" fill="{col}" opacity="0.75"/>')
    return "".join(s)


def dress_parts():
    """Returns list of (part, piece kind, dress number)."""
    out = []
    body_path = smooth(scaled(BODY_PTS, 1.06))
    skirt_path = smooth(scaled(BODY_PTS, 1.14, cy=96))
    for n, (top, pat, skirt, bow) in enumerate(DRESSES, start=1):
        def draw_top(c, w, h, top=top, pat=pat):
            x0, y0, x1, y1 = TOP_BOX
            cid, cid2 = c.uid(), c.uid()
            neck = f"M{x0},{y0 + 34} Q{x0 + 120},{y0 - 16} {x1},{y0 + 8} L{x1},{y1} L{x0},{y1} Z"
            neckline = f"M{x0},{y0 + 34} Q{x0 + 120},{y0 - 16} {x1},{y0 + 8}"
            hem = smooth([(x0, y1 - 14)] + [(x0 + 20 + 30 * k, y1 - 4 - 10 * (k % 2)) for k in range(10)] + [(x1, y1 - 14)], closed=False)
            return (f'<g transform="translate({-x0},{-y0})">'
                    f'<clipPath id="{cid}"><path d="{neck}"/></clipPath>'
                    f'<clipPath id="{cid2}"><path d="{body_path}"/></clipPath>'
                    f'<g clip-path="url(#{cid})"><path d="{body_path}" fill="{c.grad(top, 0.2)}"/>'
                    f'<g clip-path="url(#{cid2})">{_pattern(c, pat, TOP_BOX, top)}</g>'
                    f'<path d="{body_path}" {st(c, "none")}/></g>'
                    f'<path d="{neckline}" {line_st(c, lighten(top, 0.5), 7)} clip-path="url(#{cid2})" transform="translate(0,4)"/>'
                    f'<path d="{neckline}" {line_st(c)} clip-path="url(#{cid2})"/>'
                    # the hem: a light trim right across, ending on the body's outline
                    f'<path d="M{x0 - 10},{y1 - 7} L{x1 + 10},{y1 - 7}" {line_st(c, lighten(top, 0.55), 10)} clip-path="url(#{cid2})"/>'
                    f'<path d="M{x0 - 10},{y1 - c.sw / 2} L{x1 + 10},{y1 - c.sw / 2}" stroke="{OUTLINE}" stroke-width="{c.sw}" fill="none" clip-path="url(#{cid2})"/>'
                    '</g>')
        x0, y0, x1, y1 = TOP_BOX
        out.append((Part(f"dress_{n}_1", x1 - x0, y1 - y0, draw_top), 1, n))

        def draw_skirt(c, w, h, skirt=skirt, n=n):
            x0, y0, x1, y1 = SKIRT_BOX
            cid = c.uid()
            # the skirt starts right under the top's hem (TOP_BOX y1 = 150), its
            # flared sides rounded off where they come out beside the top
            top = TOP_BOX[3] - 3 - y0
            band = (f"M{x0},{y1} L{x0},{y0 + top + 30} Q{x0},{y0 + top} {x0 + 30},{y0 + top} "
                    f"L{x1 - 30},{y0 + top} Q{x1},{y0 + top} {x1},{y0 + top + 30} L{x1},{y1} Z")
            frills = "".join(f'<circle cx="{x}" cy="{y1 - 22 - 6 * math.sin(x / 40)}" r="13" fill="{lighten(skirt, 0.45)}" stroke="{OUTLINE}" stroke-width="{c.sw * 0.8}"/>'
                             for x in range(int(x0) + 40, int(x1) - 30, 24))
            return (f'<g transform="translate({-x0},{-y0})">'
                    f'<clipPath id="{cid}"><path d="{band}"/></clipPath>'
                    f'<clipPath id="{cid}s"><path d="{skirt_path}"/></clipPath>'
                    f'<g clip-path="url(#{cid})"><path d="{skirt_path}" fill="{c.grad(skirt, 0.15)}"/>'
                    f'<path d="{skirt_path}" {st(c, "none")}/></g>'
                    f'<path d="M{x0},{y0 + top + c.sw / 2} L{x1},{y0 + top + c.sw / 2}" stroke="{OUTLINE}" '
                    f'stroke-width="{c.sw}" fill="none" clip-path="url(#{cid}s)"/>'
                    + (frills if n % 2 else "") + '</g>')
        x0, y0, x1, y1 = SKIRT_BOX
        out.append((Part(f"dress_{n}_2", x1 - x0, y1 - y0, draw_skirt), 2, n))
        if bow:
            def draw_bow(c, w, h, bow=bow):
                cx, cy = w / 2, h / 2
                return (f'<path d="M{cx},{cy} L{cx - 8},{h - 4} L{cx + 4},{h - 10} Z M{cx},{cy} L{cx + 14},{h - 2} L{cx + 20},{h - 12} Z" {st(c, lighten(bow, -0.1))}/>'
                        f'<path d="M{cx},{cy} Q{cx - 30},{cy - 34} {cx - 40},{cy - 6} Q{cx - 36},{cy + 22} {cx},{cy} Z" {st(c, c.grad(bow))}/>'
                        f'<path d="M{cx},{cy} Q{cx + 30},{cy - 34} {cx + 40},{cy - 6} Q{cx + 36},{cy + 22} {cx},{cy} Z" {st(c, c.grad(bow))}/>'
                        f'<circle cx="{cx}" cy="{cy}" r="10" {st(c, lighten(bow, -0.15))}/>')
            out.append((Part(f"dress_{n}_3", 96, 76, draw_bow), 3, n))
    return out

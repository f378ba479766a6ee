"""Pictures of the nurse cat and of the five bath germs."""

import math

from svgkit import (OUTLINE, Part, capsule, ellipse_pts, fmt, heart_path, lighten, line_st, smooth, st)

N_FUR = "#c7cde3"
N_DARK = "#9aa3c7"
N_CREAM = "#fff7ee"
UNIFORM = "#ffffff"
TRIM = "#ff8fb8"


def n_body():
    w, h = 240, 340

    def draw(c, w, h):
        dress = smooth([(w / 2 - 62, 14), (w / 2 + 62, 14), (w / 2 + 84, 70), (w / 2 + 96, 200), (w - 6, h - 18),
                        (w / 2, h - 6), (6, h - 18), (w / 2 - 96, 200), (w / 2 - 84, 70)], tension=0.7)
        cid = c.uid()
        return (f'<clipPath id="{cid}"><path d="{dress}"/></clipPath>'
                f'<path d="{dress}" fill="{c.grad(UNIFORM, 0, -0.1)}"/>'
                f'<g clip-path="url(#{cid})">'
                f'<rect x="0" y="{h - 40}" width="{w}" height="40" fill="{TRIM}"/>'
                f'<rect x="0" y="{h * 0.45}" width="{w}" height="18" fill="{TRIM}"/>'
                f'<path d="M{w / 2 - 40},0 L{w / 2},{46} L{w / 2 + 40},0 Z" fill="{N_CREAM}"/>'
                '</g>'
                f'<path d="{dress}" {st(c, "none")}/>'
                f'<path d="M{w / 2 - 44},12 L{w / 2},{52} L{w / 2 + 44},12" {line_st(c, TRIM, 9)}/>'
                f'<path d="M{w / 2 - 44},12 L{w / 2},{52} L{w / 2 + 44},12" {line_st(c, OUTLINE, c.sw * 0.7)} transform="translate(0,6)"/>'
                + "".join(f'<circle cx="{w / 2}" cy="{y}" r="6" {st(c, TRIM, width=c.sw * 0.6)}/>' for y in (80, 112, 196, 230)) +
                f'<rect x="{w / 2 + 26}" y="{200}" width="44" height="40" rx="6" {st(c, "#fdf1f5")}/>'
                f'<path d="M{w / 2 + 36},{204} L{w / 2 + 36},{178}" {line_st(c, "#4fa3ee", 7)}/>'
                f'<path d="{heart_path(w / 2 - 42, 96, 13)}" {st(c, "#ff5f8f", width=c.sw * 0.7)}/>')
    return Part("n_body", w, h, draw)


def n_arm():
    w, h = 70, 200

    def draw(c, w, h):
        cx = w / 2
        arm = capsule(cx, 26, cx, h - 30, 20)
        return (f'<path d="{arm}" {st(c, c.grad(N_FUR))}/>'
                f'<ellipse cx="{cx}" cy="{h - 24}" rx="24" ry="20" {st(c, c.grad(N_CREAM, 0.2))}/>'
                f'<path d="M{cx - 8},{h - 12} L{cx - 8},{h - 22} M{cx + 8},{h - 12} L{cx + 8},{h - 22}" {line_st(c, OUTLINE, c.sw * 0.7)}/>'
                f'<path d="M6,46 Q6,6 {cx},6 Q{w - 6},6 {w - 6},46 Q{cx},58 6,46 Z" {st(c, c.grad(UNIFORM, 0, -0.1))}/>'
                f'<path d="M8,44 Q{cx},56 {w - 8},44" {line_st(c, TRIM, 7)}/>')
    return Part("n_arm", w, h, draw)


def n_leg():
    w, h = 70, 226

    def draw(c, w, h):
        cx = w / 2
        leg = capsule(cx, 20, cx, h - 36, 22)
        return (f'<path d="{leg}" {st(c, c.grad(N_FUR))}/>'
                f'<path d="M{cx - 30},{h - 10} Q{cx - 32},{h - 44} {cx},{h - 46} Q{cx + 32},{h - 44} {cx + 30},{h - 10} Q{cx},{h - 2} {cx - 30},{h - 10} Z" '
                f'{st(c, c.grad("#ffffff", 0, -0.12))}/>'
                f'<path d="{heart_path(cx, h - 26, 7)}" fill="{TRIM}"/>')
    return Part("n_leg", w, h, draw)


def n_cap():
    w, h = 156, 86

    def draw(c, w, h):
        cap = f"M10,{h - 12} Q8,20 {w / 2},14 Q{w - 8},20 {w - 10},{h - 12} Q{w / 2},{h - 30} 10,{h - 12} Z"
        return (f'<path d="{cap}" {st(c, c.grad("#ffffff", 0, -0.12))}/>'
                f'<path d="M14,{h - 16} Q{w / 2},{h - 34} {w - 14},{h - 16}" {line_st(c, TRIM, 8)}/>'
                f'<path d="{heart_path(w / 2, h / 2 - 6, 16)}" {st(c, c.grad("#ff5f8f"), width=c.sw * 0.7)}/>')
    return Part("n_cap", w, h, draw)


def n_clipboard():
    w, h = 104, 132

    def draw(c, w, h):
        return (f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="10" {st(c, c.grad("#c98a4b"))}/>'
                f'<rect x="16" y="26" width="{w - 32}" height="{h - 42}" rx="4" {st(c, "#ffffff", width=c.sw * 0.6)}/>'
                + "".join(f'<path d="M26,{y} L{w - 26},{y}" {line_st(c, "#9ad0ff", 4)}/>' for y in (52, 68, 84, 100)) +
                f'<path d="M28,{52} l5,5 l9,-10" {line_st(c, "#5fc25a", 4)}/>'
                f'<rect x="{w / 2 - 22}" y="4" width="44" height="18" rx="6" {st(c, c.grad("#d0d4dc", 0.3))}/>')
    return Part("n_clipboard", w, h, draw)


# -- germs -------------------------------------------------------------------------------------

def g_eye(name="g_eye", r=15, iris="#3a2418"):
    w = h = 2 * r + 8

    def draw(c, w, h):
        return (f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" {st(c, "#ffffff")}/>'
                f'<circle cx="{w / 2 + r * 0.15}" cy="{h / 2 + r * 0.15}" r="{r * 0.55}" fill="{iris}"/>'
                f'<circle cx="{w / 2 - r * 0.05}" cy="{h / 2 - r * 0.1}" r="{r * 0.2}" fill="#ffffff"/>')
    return Part(name, w, h, draw)


def g_eye_closed(name="g_eye_closed", r=15):
    w, h = 2 * r + 8, r + 8

    def draw(c, w, h):
        return f'<path d="M4,6 Q{w / 2},{h} {w - 4},6" {line_st(c, OUTLINE, c.sw * 1.2)}/>'
    return Part(name, w, h, draw)


def g_body(n):
    germ_looks = {
        0: ("#8fd45a", 150, 150),
        1: ("#b07ae0", 160, 136),
        2: ("#ffb347", 170, 96),
        3: ("#5fb8ee", 140, 118),
        4: ("#ff6f91", 150, 150),
    }
    col, w, h = germ_looks[n]

    def draw(c, w, h):
        cx, cy = w / 2, h / 2
        s = []
        if n == 0:                                   # spiky virus ball
            for i in range(8):
                a = math.radians(i * 45 + 10)
                x1, y1 = cx + 46 * math.cos(a), cy + 46 * math.sin(a)
                x2, y2 = cx + 62 * math.cos(a), cy + 62 * math.sin(a)
                s.append(f'<path d="M{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)}" {line_st(c, OUTLINE, 14)}/>'
                         f'<path d="M{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)}" {line_st(c, lighten(col, -0.15), 6)}/>'
                         f'<circle cx="{fmt(x2)}" cy="{fmt(y2)}" r="9" {st(c, "#d8f26a")}/>')
            s.append(f'<circle cx="{cx}" cy="{cy}" r="50" {st(c, c.rgrad(col))}/>')
            s += [f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{r}" fill="{lighten(col, -0.2)}" opacity="0.7"/>'
                  for dx, dy, r in ((-26, 22, 7), (28, -26, 5), (30, 20, 4), (-20, -30, 4))]
        elif n == 1:                                 # wobbly amoeba with spots
            p = smooth(ellipse_pts(cx, cy + 4, 70, 56, n=12, wobble=0.1, phase=1.3))
            s.append(f'<path d="{p}" {st(c, c.rgrad(col))}/>')
            s += [f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{r}" fill="#e6c8ff" opacity="0.8"/>'
                  for dx, dy, r in ((-44, 10, 8), (40, 26, 6), (-30, 36, 5), (46, -14, 5))]
            s.append(f'<path d="M{cx + 36},{cy + 50} q4,14 -2,20 q-6,-4 -4,-18" {st(c, col, width=c.sw * 0.8)}/>')
        elif n == 2:                                 # rod-shaped bacterium with stripes
            p = capsule(44, cy, w - 44, cy, 40)
            cid = c.uid()
            s.append(f'<clipPath id="{cid}"><path d="{p}"/></clipPath>'
                     f'<path d="{p}" fill="{c.grad(col, 0.3)}"/>'
                     f'<g clip-path="url(#{cid})">' +
                     "".join(f'<rect x="{x}" y="0" width="8" height="{h}" fill="{lighten(col, -0.12)}"/>' for x in (30, 130)) +
                     '</g>'
                     f'<path d="{p}" {st(c, "none")}/>')
        elif n == 3:                                 # jelly dome
            p = f"M10,{h - 16} Q4,10 {cx},8 Q{w - 4},10 {w - 10},{h - 16} Q{cx},{h + 4} 10,{h - 16} Z"
            s.append(f'<path d="{p}" {st(c, c.grad(col, 0.35))}/>'
                     f'<path d="M30,36 Q44,20 64,18" {line_st(c, "#ffffff", 8)} opacity="0.7"/>')
        else:                                        # fuzzy ball with cilia
            for i in range(18):
                a = math.radians(i * 20)
                x1, y1 = cx + 50 * math.cos(a), cy + 50 * math.sin(a)
                x2, y2 = cx + 66 * math.cos(a + 0.15), cy + 66 * math.sin(a + 0.15)
                s.append(f'<path d="M{fmt(x1)},{fmt(y1)} Q{fmt((x1 + x2) / 2 + 5)},{fmt((y1 + y2) / 2)} {fmt(x2)},{fmt(y2)}" {line_st(c, OUTLINE, 5)}/>')
            s.append(f'<path d="{smooth(ellipse_pts(cx, cy, 54, 54, n=14, wobble=0.05))}" {st(c, c.rgrad(col))}/>')
            s += [f'<ellipse cx="{cx + dx}" cy="{cy + dy}" rx="{r}" ry="{r * 0.7}" fill="#ffc2d1" opacity="0.85"/>'
                  for dx, dy, r in ((-30, -20, 8), (32, 24, 7), (-22, 30, 6), (30, -30, 5))]
        return "".join(s)
    return Part(f"g{n}_body", w, h, draw)


def g_mouth(name, kind, w=56, h=36):
    def draw(c, w, h):
        if kind == "grin":
            p = f"M6,8 Q{w / 2},{h + 4} {w - 6},8 Q{w / 2},16 6,8 Z"
            return (f'<path d="{p}" {st(c, "#7a2230")}/>'
                    f'<path d="M{w / 2 - 8},11 L{w / 2 - 8},20 L{w / 2},20 L{w / 2},12" {st(c, "#ffffff", width=c.sw * 0.6)}/>')
        if kind == "tongue":
            return (f'<path d="M{w / 2 - 10},12 Q{w / 2 - 12},{h - 2} {w / 2 + 2},{h - 4} Q{w / 2 + 12},{h - 6} {w / 2 + 10},12 Z" {st(c, "#ff8fa0")}/>'
                    f'<path d="M6,10 Q{w / 2},24 {w - 6},10" {line_st(c)}/>')
        if kind == "teeth":
            p = f"M6,8 L{w - 6},8 Q{w - 8},{h - 4} {w / 2},{h - 4} Q8,{h - 4} 6,8 Z"
            return (f'<path d="{p}" {st(c, "#7a2230")}/>'
                    f'<path d="M10,9 L{w - 10},9 L{w - 12},16 L10,16 Z" fill="#ffffff"/>'
                    f'<path d="{p}" {st(c, "none")}/>')
        return f'<path d="M6,{h / 2} Q{w * 0.3},{h / 2 - 10} {w / 2},{h / 2} Q{w * 0.7},{h / 2 + 10} {w - 6},{h / 2}" {line_st(c)}/>'
    return Part(name, w, h, draw)


def g_brow(name="g_brow", w=40, h=16):
    def draw(c, w, h):
        return f'<path d="M5,4 L{w - 5},{h - 4}" {line_st(c, OUTLINE, c.sw * 1.6)}/>'
    return Part(name, w, h, draw)


def g_limb(name, col, w, h, kind):
    def draw(c, w, h):
        if kind == "pseudopod":
            return f'<path d="{smooth([(4, h / 2 - 12), (w * 0.6, 4), (w - 4, h / 2), (w * 0.6, h - 4), (4, h / 2 + 12)], closed=True, tension=0.9)}" {st(c, c.grad(col))}/>'
        if kind == "tentacle":
            return (f'<path d="M{w / 2 - 12},2 Q{w / 2 - 16},{h * 0.6} {w / 2 - 4},{h - 8} Q{w / 2 + 10},{h - 2} {w / 2 + 8},{h - 16} '
                    f'Q{w / 2 + 4},{h * 0.5} {w / 2 + 12},2 Z" {st(c, c.grad(col))}/>')
        if kind == "flagellum":
            return f'<path d="M4,{h / 2} Q{w * 0.25},4 {w * 0.5},{h / 2} T{w - 6},{h / 2}" {line_st(c, OUTLINE, 10)}/>' \
                   f'<path d="M4,{h / 2} Q{w * 0.25},4 {w * 0.5},{h / 2} T{w - 6},{h / 2}" {line_st(c, col, 4)}/>'
        return ""
    return Part(name, w, h, draw)

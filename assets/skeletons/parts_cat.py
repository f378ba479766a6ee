"""Pictures of the kitten's body parts (and the face parts the nurse shares)."""

import math

from svgkit import (OUTLINE, Part, capsule, ellipse_pts, fmt, lighten, line_st, mix, smooth, st)

# house palette: fur, fur_deep, cream, nose, pink
FUR = "#ffb36b"
FUR_DARK = "#e88b3e"
CREAM = "#fff4dc"
PINK = "#ff8fa3"
EAR_IN = "#ff9ec4"
IRIS = "#6b4128"
PUPIL = "#2e1a10"
MOUTH_IN = "#9a3346"
TONGUE = "#ff8fa0"

# body outline in the body box (290 x 200, y down); +x end is the chest
BODY_W, BODY_H = 290, 200
BODY_PTS = [(150, 14), (222, 22), (270, 58), (282, 108), (264, 158), (218, 186), (150, 192), (82, 188),
            (32, 170), (8, 126), (14, 76), (44, 36), (94, 16)]


def scaled(pts, k, cx=145, cy=104):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in pts]


def body(furs=(FUR, FUR_DARK, CREAM)):
    fur, dark, cream = furs

    def draw(c, w, h):
        cid = c.uid()
        path = smooth(BODY_PTS)
        out = [f'<clipPath id="{cid}"><path d="{path}"/></clipPath>',
               f'<path d="{path}" fill="{c.grad(fur)}"/>',
               f'<g clip-path="url(#{cid})">',
               f'<ellipse cx="205" cy="140" rx="70" ry="56" fill="{cream}"/>',
               f'<path d="M64,20 Q70,40 86,58" {line_st(c, dark, 12)}/>',
               f'<path d="M104,14 Q108,34 120,50" {line_st(c, dark, 11)}/>',
               f'<path d="M30,50 Q44,62 56,80" {line_st(c, dark, 11)}/>',
               '</g>',
               f'<path d="{path}" {st(c, "none")}/>']
        return "".join(out)
    return Part("body", BODY_W, BODY_H, draw)


def tail(name, tip, furs=(FUR, FUR_DARK, CREAM)):
    """One half of the tail: a soft tapering curve, not a straight tube. Each
    half bends by the angle between the two tail bones' rest directions, so
    the two halves join into one smooth curve at rest."""
    fur, dark, cream = furs
    w, h = 124, 54
    r = 22 if not tip else 20
    bow = 9           # control point off the straight line: each half turns about 28 degrees

    def draw(c, w, h):
        x0, x1, y = 26, w - 26, h / 2
        path = f'M{x0},{y + bow / 2} Q{w / 2},{y - bow * 1.5} {x1},{y + bow / 2}'
        length = (x1 - x0) * 1.03
        rim = f'stroke-linecap="round" fill="none"'
        out = [f'<path d="{path}" stroke="{OUTLINE}" stroke-width="{2 * r + 2 * c.sw}" {rim}/>',
               f'<path d="{path}" stroke="{fur}" stroke-width="{2 * r}" {rim}/>',
               # a soft light along the top of the curve
               f'<path d="{path}" stroke="{lighten(fur, 0.18)}" stroke-width="{r * 0.7}" {rim} '
               f'transform="translate(0,-{r * 0.35})" opacity="0.7"/>']
        band = 12
        at = 0.28 if tip else 0.55
        out.append(f'<path d="{path}" stroke="{dark}" stroke-width="{2 * r - 1}" fill="none" '
                   f'stroke-dasharray="0 {length * at} {band} {length * 2}"/>')
        if tip:
            out.append(f'<path d="{path}" stroke="{cream}" stroke-width="{2 * r}" {rim} '
                       f'stroke-dasharray="0 {length * 0.86} {length} 0"/>')
        return "".join(out)
    return Part(name, w, h, draw)


def leg(name, far=False, furs=(FUR, FUR_DARK, CREAM), length=140, socks=False):
    """A leg hanging from its top; socks: cream front legs that grow out of the cream chest."""
    fur, dark, cream = furs
    if far:
        fur = lighten(fur, -0.1)
    if socks:
        fur = mix(cream, fur, 0.18)
    w, h = 64, length

    def draw(c, w, h):
        cx = w / 2
        bot = h - 28
        r = 23
        gid = c.uid()
        # the top fades out (and narrows) so the leg grows out of the body
        # without a seam, even swung far out in the run
        c.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                      f'<stop offset="0.2" stop-color="{lighten(fur, 0.2)}" stop-opacity="0"/>'
                      f'<stop offset="0.36" stop-color="{lighten(fur, 0.12)}" stop-opacity="1"/>'
                      f'<stop offset="1" stop-color="{lighten(fur, -0.05)}"/></linearGradient>')
        top = 0
        mid = bot * 0.45       # fullest: the upper leg; narrower at the wrist
        wr = r - 4
        fill = (f'M{cx - r + 9},{top} Q{cx - r - 3},{mid * 0.7} {cx - r},{mid} '
                f'Q{cx - wr},{bot * 0.8} {cx - wr},{bot} A{wr},{wr} 0 0 0 {cx + wr},{bot} '
                f'Q{cx + wr},{bot * 0.8} {cx + r},{mid} Q{cx + r + 3},{mid * 0.7} {cx + r - 9},{top} Z')
        sides = (f'M{cx - r + 1},{mid * 0.8} Q{cx - r - 1},{mid} {cx - r},{mid + 4} '
                 f'Q{cx - wr},{bot * 0.8} {cx - wr},{bot} '
                 f'M{cx + r - 1},{mid * 0.8} Q{cx + r + 1},{mid} {cx + r},{mid + 4} '
                 f'Q{cx + wr},{bot * 0.8} {cx + wr},{bot}')
        paw = f'<ellipse cx="{cx}" cy="{h - 20}" rx="29" ry="17" {st(c, c.grad(cream, 0.3))}/>'
        toes = (f'<path d="M{cx - 9},{h - 10} L{cx - 9},{h - 20} M{cx + 9},{h - 10} L{cx + 9},{h - 20}" '
                f'{line_st(c, OUTLINE, c.sw * 0.7)}/>')
        return (f'<path d="{fill}" fill="url(#{gid})"/>'
                f'<path d="{sides}" {line_st(c)}/>' + paw + toes)
    return Part(name, w, h, draw)


HEAD_W, HEAD_H = 280, 240
HEAD_PTS = [(140, 10), (196, 14), (240, 36), (264, 78), (272, 122), (282, 146), (264, 160), (274, 184),
            (238, 206), (190, 226), (140, 232), (90, 226), (42, 206), (6, 184), (16, 160), (-2, 146),
            (8, 122), (16, 78), (40, 36), (84, 14)]


def head(name="head", furs=(FUR, FUR_DARK, CREAM), stripes=True, w=HEAD_W, h=HEAD_H):
    fur, dark, cream = furs

    def draw(c, ww, hh):
        cid = c.uid()
        pts = [(x * ww / HEAD_W, y * hh / HEAD_H) for x, y in HEAD_PTS]
        pts = [(max(3, min(ww - 3, x)), y) for x, y in pts]
        path = smooth(pts)
        mx, my = ww / 2, hh * 0.76
        out = [f'<clipPath id="{cid}"><path d="{path}"/></clipPath>',
               f'<path d="{path}" fill="{c.grad(fur, 0.25)}"/>',
               f'<g clip-path="url(#{cid})">',
               f'<ellipse cx="{mx - 36}" cy="{my}" rx="52" ry="40" fill="{cream}"/>',
               f'<ellipse cx="{mx + 36}" cy="{my}" rx="52" ry="40" fill="{cream}"/>',
               f'<ellipse cx="{mx}" cy="{my + 30}" rx="50" ry="34" fill="{cream}"/>']
        if stripes:
            out += [f'<path d="M{mx},{4} L{mx},{40}" {line_st(c, dark, 12)}/>',
                    f'<path d="M{mx - 28},{6} L{mx - 22},{32}" {line_st(c, dark, 10)}/>',
                    f'<path d="M{mx + 28},{6} L{mx + 22},{32}" {line_st(c, dark, 10)}/>',
                    f'<path d="M{-4},{120} L{30},{128}" {line_st(c, dark, 10)}/>',
                    f'<path d="M{ww + 4},{120} L{ww - 30},{128}" {line_st(c, dark, 10)}/>']
        out += ["</g>", f'<path d="{path}" {st(c, "none")}/>']
        return "".join(out)
    return Part(name, w, h, draw)


def ear(name="ear", furs=(FUR, FUR_DARK, CREAM), inner=EAR_IN, w=90, h=100):
    fur = furs[0]

    def draw(c, w, h):
        outer = smooth([(8, h - 6), (18, h * 0.45), (w * 0.5, 6), (w - 18, h * 0.45), (w - 8, h - 6),
                        (w * 0.5, h - 2)], tension=0.8)
        inn = smooth([(22, h - 14), (30, h * 0.52), (w * 0.5, 24), (w - 30, h * 0.52), (w - 22, h - 14),
                      (w * 0.5, h - 10)], tension=0.8)
        return (f'<path d="{outer}" {st(c, c.grad(fur))}/>'
                f'<path d="{inn}" fill="{inner}"/>')
    return Part(name, w, h, draw)


def eye_open(name="eye_open", w=52, h=62):
    def draw(c, w, h):
        return (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 3}" ry="{h / 2 - 3}" '
                f'{st(c, c.grad("#ffffff", 0, -0.06))}/>')
    return Part(name, w, h, draw)


def pupil(name="pupil", iris=IRIS, w=42, h=50):
    """Big dark eye with two white glints (the mascot look); moves inside the eye white."""
    def draw(c, w, h):
        return (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 1}" ry="{h / 2 - 1}" fill="{c.grad(iris, 0.2, 0.3)}"/>'
                f'<ellipse cx="{w / 2}" cy="{h / 2 + 2}" rx="{w * 0.3}" ry="{h * 0.32}" fill="{PUPIL}"/>'
                f'<circle cx="{w * 0.34}" cy="{h * 0.3}" r="{w * 0.17}" fill="#ffffff"/>'
                f'<circle cx="{w * 0.67}" cy="{h * 0.7}" r="{w * 0.08}" fill="#ffffff"/>')
    return Part(name, w, h, draw)


def eye_line(name, kind, w=58, h=34):
    def draw(c, w, h):
        s = line_st(c, OUTLINE, c.sw * 1.4)
        if kind == "closed":       # relaxed closed lid
            return f'<path d="M6,12 Q{w / 2},{h - 4} {w - 6},12" {s}/><path d="M8,12 L3,7" {s}/>'
        if kind == "happy":        # smiling arc
            return f'<path d="M6,{h - 8} Q{w / 2},2 {w - 6},{h - 8}" {s}/>'
        # squeeze: a ">" for the eye on the -x side
        return f'<path d="M10,6 L{w - 10},{h / 2} L10,{h - 6}" {s}/>'
    return Part(name, w, h, draw)


def brow(name="brow", col=OUTLINE, w=48, h=20):
    def draw(c, w, h):
        return f'<path d="M6,{h - 5} Q{w * 0.5},3 {w - 6},{h - 8}" {line_st(c, col, c.sw * 1.5)}/>'
    return Part(name, w, h, draw)


def nose(name="nose", col=PINK, w=40, h=30):
    def draw(c, w, h):
        p = f'M6,7 Q{w / 2},1 {w - 6},7 Q{w - 4},12 {w / 2},{h - 4} Q4,12 6,7 Z'
        return (f'<path d="{p}" {st(c, c.grad(col, 0.25))}/>'
                f'<ellipse cx="{w * 0.38}" cy="8.5" rx="5" ry="2.6" fill="#ffffff" opacity="0.75"/>')
    return Part(name, w, h, draw)


def mouth(name, kind):
    sizes = {"smile": (78, 40), "open": (70, 64), "chew": (64, 38), "o": (42, 46), "sad": (62, 34),
             "tongue": (78, 66)}
    w, h = sizes[kind]

    def draw(c, w, h):
        s = line_st(c)
        if kind == "smile":
            return (f'<path d="M{w / 2},2 L{w / 2},13" {s}/>'
                    f'<path d="M8,12 Q20,32 {w / 2},13 Q{w - 20},32 {w - 8},12" {s}/>')
        if kind == "open":
            cid = c.uid()
            p = f'M8,10 Q{w / 2},18 {w - 8},10 Q{w - 8},{h - 6} {w / 2},{h - 4} Q8,{h - 6} 8,10 Z'
            return (f'<clipPath id="{cid}"><path d="{p}"/></clipPath>'
                    f'<path d="{p}" fill="{MOUTH_IN}"/>'
                    f'<ellipse cx="{w / 2}" cy="{h - 10}" rx="20" ry="13" fill="{TONGUE}" clip-path="url(#{cid})"/>'
                    f'<path d="{p}" {st(c, "none")}/>')
        if kind == "chew":
            return (f'<path d="M{w / 2},2 L{w / 2},10" {s}/>'
                    f'<path d="M8,20 Q18,8 {w / 2 - 2},18 Q{w / 2 + 10},28 {w - 8},16" {s}/>')
        if kind == "o":
            return (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 6}" ry="{h / 2 - 6}" {st(c, MOUTH_IN)}/>'
                    f'<ellipse cx="{w / 2}" cy="{h - 14}" rx="8" ry="5" fill="{TONGUE}"/>')
        if kind == "sad":
            return f'<path d="M10,{h - 8} Q{w / 2},6 {w - 10},{h - 8}" {s}/>'
        # tongue: panting smile with the tongue out
        tp = f'M{w / 2 - 14},16 L{w / 2 - 14},{h - 20} Q{w / 2},{h - 2} {w / 2 + 14},{h - 20} L{w / 2 + 14},16 Z'
        return (f'<path d="{tp}" {st(c, c.grad(TONGUE, 0.2))}/>'
                f'<path d="M{w / 2},22 L{w / 2},{h - 22}" {line_st(c, lighten(TONGUE, -0.3), c.sw * 0.7)}/>'
                f'<path d="M{w / 2},2 L{w / 2},13" {s}/>'
                f'<path d="M8,12 Q20,32 {w / 2},13 Q{w - 20},32 {w - 8},12" {s}/>')
    return Part("mouth_" + kind, w, h, draw)


def blush(name="blush", w=52, h=30):
    def draw(c, w, h):
        return f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="#ff7f9a" opacity="0.5"/>'
    return Part(name, w, h, draw)


def whisker(name="whisker", w=84, h=46):
    def draw(c, w, h):
        s = line_st(c, OUTLINE, c.sw * 0.7)
        return (f'<path d="M{w - 4},{h / 2 - 4} Q{w / 2},{h / 2 - 16} 4,6" {s}/>'
                f'<path d="M{w - 4},{h / 2} Q{w / 2},{h / 2 - 2} 3,{h / 2 + 1}" {s}/>'
                f'<path d="M{w - 4},{h / 2 + 4} Q{w / 2},{h / 2 + 12} 5,{h - 5}" {s}/>')
    return Part(name, w, h, draw)


def leaf(name, col, w=84, h=56, maple=False):
    def draw(c, w, h):
        if maple:
            pts = []
            for i in range(10):
                a = math.radians(-90 + 36 * i)
                r = 26 if i % 2 == 0 else 14
                pts.append((w / 2 + r * math.cos(a), h / 2 - 2 + r * math.sin(a)))
            p = smooth(pts, tension=0.6)
            return (f'<path d="M{w / 2},{h / 2 + 6} L{w / 2 + 4},{h - 3}" {line_st(c, OUTLINE)}/>'
                    f'<path d="{p}" {st(c, c.grad(col))}/>'
                    f'<path d="M{w / 2},{h / 2 + 8} L{w / 2},{h / 2 - 18} M{w / 2},{h / 2} L{w / 2 - 14},{h / 2 - 10} '
                    f'M{w / 2},{h / 2} L{w / 2 + 14},{h / 2 - 10}" {line_st(c, lighten(col, -0.35), c.sw * 0.6)}/>')
        p = f'M8,{h / 2} Q{w * 0.35},4 {w - 10},{h / 2} Q{w * 0.35},{h - 4} 8,{h / 2} Z'
        return (f'<path d="M8,{h / 2} L2,{h / 2 + 6}" {line_st(c)}/>'
                f'<path d="{p}" {st(c, c.grad(col))}/>'
                f'<path d="M10,{h / 2} Q{w * 0.5},{h / 2 - 3} {w - 16},{h / 2}" {line_st(c, lighten(col, -0.35), c.sw * 0.6)}/>'
                f'<path d="M{w * 0.35},{h / 2 - 1} L{w * 0.45},{h / 2 - 11} M{w * 0.55},{h / 2 - 1} L{w * 0.63},{h / 2 - 9} '
                f'M{w * 0.4},{h / 2} L{w * 0.5},{h / 2 + 10}" {line_st(c, lighten(col, -0.35), c.sw * 0.5)}/>')
    return Part(name, w, h, draw)


def dirt(name, w, h, seed):
    def draw(c, w, h):
        pts = ellipse_pts(w / 2, h / 2, w / 2 - 6, h / 2 - 6, n=11, wobble=0.16, phase=seed)
        p = smooth(pts)
        spots = []
        for i in range(5):
            a = seed * 1.7 + i * 2.3
            x = w / 2 + math.cos(a) * (w / 2 - 16) * ((i % 3) / 3 + 0.3)
            y = h / 2 + math.sin(a) * (h / 2 - 14) * ((i % 2) / 2 + 0.4)
            spots.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{3 + i % 3 * 2}" fill="#6b4220" opacity="0.8"/>')
        return (f'<path d="{p}" fill="{c.grad("#9c6a3a", 0.12, -0.1)}" stroke="#6b4220" '
                f'stroke-width="{fmt(c.sw * 0.75)}" opacity="0.92"/>' + "".join(spots))
    return Part(name, w, h, draw)

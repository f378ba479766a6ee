"""Small helpers for drawing the skeleton part pictures as SVG.

Every part is drawn in its own box (0..w, 0..h, y down) in skeleton units.
The shared look: soft rounded shapes, flat fills with a gentle vertical
gradient, a warm dark outline.
"""

import math

OUTLINE = "#5a3a2a"


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def mix(c1, c2, t):
    a = [int(c1.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    b = [int(c2.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighten(hexcol, k):
    """Mix a colour towards white (k > 0) or black (k < 0)."""
    hexcol = hexcol.lstrip("#")
    r, g, b = (int(hexcol[i:i + 2], 16) for i in (0, 2, 4))
    if k >= 0:
        r, g, b = (round(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + k)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


class Ctx:
    """Drawing context of one part: unique ids, stroke width, defs."""

    def __init__(self, prefix, sw):
        self.prefix = prefix
        self.sw = sw
        self.defs = []
        self.n = 0

    def uid(self):
        self.n += 1
        return f"{self.prefix}_{self.n}"

    def grad(self, col, k=0.30, k2=None, horizontal=False):
        """The house gradient: lighter at the top-left, the colour itself at 55 %,
        a little darker (mixed with the outline colour) at the bottom-right."""
        gid = self.uid()
        x2, y2 = ("1", "0.45") if horizontal else ("0.45", "1")
        bottom = 0.14 if k2 is None else abs(k2)
        self.defs.append(
            f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{lighten(col, k)}"/>'
            f'<stop offset="0.55" stop-color="{col}"/>'
            f'<stop offset="1" stop-color="{mix(col, OUTLINE, bottom)}"/></linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, col, k=0.35, k2=-0.08):
        gid = self.uid()
        self.defs.append(
            f'<radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.7">'
            f'<stop offset="0" stop-color="{lighten(col, k)}"/>'
            f'<stop offset="1" stop-color="{lighten(col, k2)}"/></radialGradient>')
        return f"url(#{gid})"

    def wrap(self, body):
        d = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return d + body


def st(ctx, fill, extra="", width=None, stroke=OUTLINE):
    w = ctx.sw if width is None else width
    return (f'fill="{fill}" stroke="{stroke}" stroke-width="{fmt(w)}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}')


def line_st(ctx, col=OUTLINE, width=None):
    w = ctx.sw if width is None else width
    return (f'fill="none" stroke="{col}" stroke-width="{fmt(w)}" '
            f'stroke-linejoin="round" stroke-linecap="round"')


def smooth(pts, closed=True, tension=1.0):
    """Closed (or open) Catmull-Rom curve through points as an SVG path."""
    n = len(pts)
    if n < 2:
        return ""
    out = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        out.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    if closed:
        out.append("Z")
    return " ".join(out)


def ellipse_pts(cx, cy, rx, ry, n=12, wobble=0.0, phase=0.0, start=0.0):
    pts = []
    for i in range(n):
        a = start + 2 * math.pi * i / n
        r = 1 + wobble * math.sin(a * 3 + phase)
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(pts):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"


def heart_path(cx, cy, s):
    """Heart centred near (cx, cy), about 2s wide."""
    return (f"M{fmt(cx)},{fmt(cy + s * 0.9)} "
            f"C{fmt(cx - s * 1.3)},{fmt(cy + s * 0.1)} {fmt(cx - s * 1.0)},{fmt(cy - s * 1.0)} {fmt(cx)},{fmt(cy - s * 0.45)} "
            f"C{fmt(cx + s * 1.0)},{fmt(cy - s * 1.0)} {fmt(cx + s * 1.3)},{fmt(cy + s * 0.1)} {fmt(cx)},{fmt(cy + s * 0.9)} Z")


def capsule(x0, y0, x1, y1, r):
    """Rounded bar between two points (as a path)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * r, math.cos(ang) * r
    return (f"M{fmt(x0 + nx)},{fmt(y0 + ny)} L{fmt(x1 + nx)},{fmt(y1 + ny)} "
            f"A{fmt(r)},{fmt(r)} 0 0 0 {fmt(x1 - nx)},{fmt(y1 - ny)} "
            f"L{fmt(x0 - nx)},{fmt(y0 - ny)} A{fmt(r)},{fmt(r)} 0 0 0 {fmt(x0 + nx)},{fmt(y0 + ny)} Z")


class Part:
    """One picture of a skeleton: a box of w x h units and a drawing function."""

    def __init__(self, name, w, h, draw):
        self.name = name
        self.w = w
        self.h = h
        self.draw = draw

    def svg_inner(self, prefix, sw):
        ctx = Ctx(prefix, sw)
        body = self.draw(ctx, self.w, self.h)
        return ctx.wrap(body)

    def svg_file(self, sw):
        inner = self.svg_inner("p", sw)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="0 0 {fmt(self.w)} {fmt(self.h)}">{inner}</svg>\n')

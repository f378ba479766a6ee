"""Whiskerwell house style: palette, outline and the small SVG toolkit every
art generator uses, so all pictures share one look (see STYLE.md).

Coordinates are SVG's (origin top-left, y down), in pixels of the picture's
natural size. Every filled shape gets the house gradient (lighter at the
top-left, a little darker at the bottom-right) and the warm dark outline,
unless asked otherwise.
"""

import math
import os

OUTLINE = "#5a3a2a"      # warm dark brown outline
OUTLINE_W = 4.0          # outline width at natural size
FONT = "Comfortaa"       # rounded display face (Debian fonts-comfortaa), bold

PAL = {
    "sky": "#8fd3f4", "sky_deep": "#4fb3e8", "sky_pale": "#d6f1fc",
    "grass": "#8fd16a", "grass_deep": "#5fb04a", "grass_pale": "#c4ec9c",
    "sun": "#ffd54a", "sun_deep": "#f7b52c", "orange": "#ff9f43",
    "coral": "#ff7b6b", "pink": "#ff9ec4", "pink_pale": "#ffd3e3",
    "red": "#f2555a", "cream": "#fff4dc", "white": "#ffffff",
    "wood": "#c98a4f", "wood_deep": "#9c6337", "wood_pale": "#e8b57f",
    "lilac": "#b79cf0", "purple": "#8f6fd8", "mint": "#7ee0c3",
    "teal": "#3fc1b0", "blue": "#5b9df0", "navy": "#3d5fa8",
    "grey": "#b9c2cc", "grey_deep": "#8a94a0", "steel": "#dfe6ec",
    "water": "#7fd0f0", "stone": "#d9cbb6", "stone_deep": "#b5a48c",
    "fur": "#ffb36b", "fur_deep": "#e88b3e", "nose": "#ff8fa3",
    "dark": "#5a3a2a", "shadow": "#5a3a2a",
}


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    """Blend colour c1 towards c2 by t (0..1)."""
    a, b = _hex(c1), _hex(c2)
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def light(c, t=0.28):
    return mix(c, "#ffffff", t)


def dark(c, t=0.16):
    return mix(c, OUTLINE, t)


def _attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = ("%.2f" % v).rstrip("0").rstrip(".")
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    """One picture. `k` scales the outline width (use k < 1 for art that is
    shown enlarged, k > 1 for art that is shown reduced)."""

    def __init__(self, w, h, k=1.0):
        self.w, self.h, self.k = w, h, k
        self.defs = []
        self.body = []
        self._grads = {}
        self._n = 0

    # ---- definitions -------------------------------------------------
    def _id(self, p):
        self._n += 1
        return "%s%d" % (p, self._n)

    def grad(self, c, top=0.30, bottom=0.14, vertical=False):
        """House gradient for colour c: light from the top-left."""
        key = (c, top, bottom, vertical)
        if key not in self._grads:
            gid = self._id("g")
            x2, y2 = ("0", "1") if vertical else ("0.45", "1")
            self.defs.append(
                '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>'
                % (gid, x2, y2, light(c, top), c, dark(c, bottom)))
            self._grads[key] = gid
        return "url(#%s)" % self._grads[key]

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self._id("l")
        u = ' gradientUnits="userSpaceOnUse"' if units else ""
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a)
                     for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, u, st))
        return "url(#%s)" % gid

    def radgrad(self, stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
        gid = self._id("r")
        u = ' gradientUnits="userSpaceOnUse"' if units else ""
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (fx, fy)
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a)
                     for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, cx, cy, r, f, u, st))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self._id("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def raw_def(self, s):
        self.defs.append(s)

    # ---- drawing -----------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def el(self, tag, fill=None, grad=True, stroke=OUTLINE, sw=None, **a):
        if fill is not None and grad and fill.startswith("#"):
            fill = self.grad(fill)
        a["fill"] = fill if fill is not None else "none"
        if stroke:
            a.setdefault("stroke", stroke)
            a["stroke_width"] = (OUTLINE_W if sw is None else sw) * self.k
            a.setdefault("stroke_linejoin", "round")
            a.setdefault("stroke_linecap", "round")
        self.add("<%s %s/>" % (tag, _attrs(a)))

    def rect(self, x, y, w, h, r=0, fill=None, **a):
        self.el("rect", fill, x=float(x), y=float(y), width=float(w), height=float(h),
                rx=float(r) if r else None, **a)

    def circle(self, cx, cy, r, fill=None, **a):
        self.el("circle", fill, cx=float(cx), cy=float(cy), r=float(r), **a)

    def ellipse(self, cx, cy, rx, ry, fill=None, **a):
        self.el("ellipse", fill, cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **a)

    def path(self, d, fill=None, **a):
        self.el("path", fill, d=d, **a)

    def poly(self, pts, fill=None, **a):
        self.el("polygon", fill, points=" ".join("%.1f,%.1f" % p for p in pts), **a)

    def line(self, x1, y1, x2, y2, color=OUTLINE, w=None, **a):
        self.el("line", None, stroke=color, sw=OUTLINE_W if w is None else w,
                x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **a)

    def polyline(self, pts, color=OUTLINE, w=None, **a):
        self.el("polyline", None, stroke=color, sw=OUTLINE_W if w is None else w,
                points=" ".join("%.1f,%.1f" % p for p in pts), **a)

    def stroke_path(self, d, color=OUTLINE, w=None, **a):
        self.el("path", None, stroke=color, sw=OUTLINE_W if w is None else w, d=d, **a)

    def highlight(self, cx, cy, rx, ry, rot=-30, op=0.5):
        """Soft white gloss, top-left of a shape."""
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" '
                 'opacity="%s" transform="rotate(%s %.1f %.1f)"/>' % (cx, cy, rx, ry, op, rot, cx, cy))

    def ground_shadow(self, cx, cy, rx, ry, op=0.22):
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="%s"/>'
                 % (cx, cy, rx, ry, OUTLINE, op))

    def text(self, x, y, s, size, fill="#ffffff", stroke=OUTLINE, sw=None, anchor="middle",
             weight="bold", font=None, grad=False, spacing=None, **a):
        if grad and fill.startswith("#"):
            fill = self.grad(fill, vertical=True)
        st = ""
        if stroke:
            st = ' stroke="%s" stroke-width="%.2f" stroke-linejoin="round" paint-order="stroke"' % (
                stroke, (OUTLINE_W * 1.5 if sw is None else sw) * self.k)
        ls = ' letter-spacing="%s"' % spacing if spacing is not None else ""
        extra = (" " + _attrs(a)) if a else ""
        self.add('<text x="%.1f" y="%.1f" font-family="%s" font-weight="%s" font-size="%s" '
                 'text-anchor="%s" fill="%s"%s%s%s>%s</text>'
                 % (x, y, font or FONT, weight, size, anchor, fill, st, ls, extra, esc(s)))

    def g(self, transform="", opacity=None, filter_=None):
        svg = self

        class _G:
            def __enter__(self_):
                a = {"transform": transform or None, "opacity": opacity, "filter": filter_}
                svg.add("<g %s>" % _attrs(a))
                return svg

            def __exit__(self_, *exc):
                svg.add("</g>")
        return _G()

    # ---- house motifs ------------------------------------------------
    def star(self, cx, cy, r1, r2=None, n=5, fill=None, rot=-90, **a):
        r2 = r2 or r1 * 0.5
        pts = []
        for i in range(2 * n):
            r = r1 if i % 2 == 0 else r2
            ang = math.radians(rot + i * 180.0 / n)
            pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
        self.poly(pts, fill or PAL["sun"], **a)

    def paw(self, cx, cy, s, fill=None, stroke=OUTLINE, op=None, sw=None):
        """Paw print, s = size of the main pad (about its half-width)."""
        fill = fill or PAL["pink"]
        with self.g(opacity=op):
            self.ellipse(cx, cy + s * 0.35, s, s * 0.82, fill, stroke=stroke, sw=sw)
            for dx, dy in ((-1.05, -0.75), (-0.38, -1.25), (0.38, -1.25), (1.05, -0.75)):
                self.ellipse(cx + dx * s, cy + dy * s, s * 0.36, s * 0.44, fill, stroke=stroke, sw=sw)

    def pocket(self, cx, cy):
        """The soft white pocket a side-panel tool sits in (130 x 150 picture)."""
        self.ellipse(cx, cy, 52, 66, "#ffffff", grad=False, stroke=None, opacity=0.8)
        self.ellipse(cx, cy + 50, 40, 8, OUTLINE, grad=False, stroke=None, opacity=0.12)

    def pet_bowl(self, cx, cy, w, fill, filling=None):
        """A pet's bowl standing on the floor (cy is its foot), with kibble or
        water (`filling`: "kibble", "water" or None)."""
        h = w * 0.42
        self.ground_shadow(cx, cy + 2, w * 0.58, w * 0.09)
        self.path("M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
            cx - w / 2, cy - h * 0.72, cx - w * 0.44, cy, cx - w * 0.3, cy, cx + w * 0.3, cy,
            cx + w * 0.44, cy, cx + w / 2, cy - h * 0.72), fill)
        self.ellipse(cx, cy - h * 0.72, w / 2, h * 0.28, light(fill, 0.3))
        if filling == "kibble":
            rim = h * 0.2
            for i, (dx, dy) in enumerate(((-0.26, 0.02), (-0.1, -0.1), (0.08, -0.04), (0.24, 0.03),
                                          (-0.02, 0.08), (0.15, -0.12), (-0.2, -0.08))):
                self.circle(cx + dx * w, cy - h * 0.72 + dy * w * 0.5, rim * 0.55,
                            PAL["wood"] if i % 2 else PAL["wood_deep"], sw=2)
        elif filling == "water":
            self.ellipse(cx, cy - h * 0.7, w * 0.42, h * 0.2, PAL["water"], grad=False, sw=2.5)
            self.highlight(cx - w * 0.15, cy - h * 0.74, w * 0.1, h * 0.05, rot=0, op=0.7)
        self.highlight(cx - w * 0.3, cy - h * 0.35, w * 0.06, h * 0.16, rot=-20, op=0.45)

    def toy_ball(self, cx, cy, r, fill, stripe="#ffffff"):
        """A bouncy toy ball resting on the floor (cy is its centre)."""
        self.ground_shadow(cx, cy + r * 0.95, r * 0.9, r * 0.18)
        self.circle(cx, cy, r, fill)
        self.stroke_path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (
            cx - r * 0.92, cy - r * 0.2, cx, cy + r * 0.45, cx + r * 0.92, cy - r * 0.2),
            color=stripe, w=r * 0.22)
        self.circle(cx, cy, r, None)
        self.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, op=0.6)

    def heart(self, cx, cy, s, fill=None, **a):
        d = ("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
            cx, cy + s * 0.9,
            cx - s * 1.6, cy - s * 0.1, cx - s * 0.7, cy - s * 1.3, cx, cy - s * 0.45,
            cx + s * 0.7, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.9))
        self.path(d, fill or PAL["coral"], **a)

    def cat_face(self, cx, cy, r, fur=None, smile=True, eyes_closed=False):
        """A round kitten head (the game's mascot look): ears, big eyes, pink nose."""
        fur = fur or PAL["fur"]
        for side in (-1, 1):
            ex = cx + side * r * 0.62
            self.poly([(ex - side * r * 0.42, cy - r * 0.55), (ex + side * r * 0.28, cy - r * 1.22),
                       (ex + side * r * 0.42, cy - r * 0.25)], fur)
            self.poly([(ex - side * r * 0.2, cy - r * 0.62), (ex + side * r * 0.2, cy - r * 0.98),
                       (ex + side * r * 0.26, cy - r * 0.48)], PAL["pink"], stroke=None)
        self.ellipse(cx, cy, r, r * 0.88, fur)
        self.ellipse(cx, cy + r * 0.38, r * 0.55, r * 0.36, PAL["cream"], stroke=None)
        # stripes on the forehead
        for dx in (-0.22, 0, 0.22):
            self.line(cx + dx * r, cy - r * 0.86, cx + dx * r * 0.9, cy - r * 0.62,
                      PAL["fur_deep"], w=r * 0.09 / self.k)
        for side in (-1, 1):
            ex, ey = cx + side * r * 0.4, cy - r * 0.05
            if eyes_closed:
                self.stroke_path("M %.1f %.1f q %.1f %.1f %.1f 0" % (
                    ex - r * 0.16, ey, r * 0.16, r * 0.14, r * 0.32), w=r * 0.07 / self.k)
            else:
                self.ellipse(ex, ey, r * 0.17, r * 0.21, OUTLINE, grad=False, stroke=None)
                self.circle(ex - r * 0.05, ey - r * 0.08, r * 0.07, "#ffffff", grad=False, stroke=None)
                self.circle(ex + r * 0.06, ey + r * 0.07, r * 0.03, "#ffffff", grad=False, stroke=None)
            self.ellipse(cx + side * r * 0.62, cy + r * 0.26, r * 0.14, r * 0.08, PAL["pink"],
                         grad=False, stroke=None, opacity=0.8)
        self.path("M %.1f %.1f l %.1f 0 l %.1f %.1f z" % (
            cx - r * 0.1, cy + r * 0.18, r * 0.2, -r * 0.1, r * 0.12), PAL["nose"], sw=2.5)
        if smile:
            self.stroke_path("M %.1f %.1f q %.1f %.1f %.1f 0 q %.1f %.1f %.1f 0" % (
                cx - r * 0.2, cy + r * 0.36, r * 0.1, r * 0.1, r * 0.2, r * 0.1, r * 0.1, r * 0.2),
                w=max(2.5, r * 0.05) / self.k)
        for side in (-1, 1):
            for dy in (-0.02, 0.1):
                self.line(cx + side * r * 0.62, cy + r * (0.3 + dy), cx + side * r * 1.08,
                          cy + r * (0.22 + dy * 1.8), OUTLINE, w=max(1.5, r * 0.025) / self.k)

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, self.w, self.h,
                                                   "\n".join(self.defs), "\n".join(self.body)))

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg())

"""Skeleton building, posing, writing (JSON skeleton + text atlas) and page packing.

Rigs are built in natural units with parts placed by where they must appear in
the setup pose (skeleton space, y up); this module turns that into bone-local
attachment offsets, packs the part pictures tightly on one page and writes
the skeleton and atlas files the game loads.
"""

import base64
import hashlib
import json
import math
import os
import subprocess

from svgkit import fmt

SMOOTH = [0.25, 0, 0.75, 1]


def mat_mul(m, n):
    a, b, c, d, x, y = m
    a2, b2, c2, d2, x2, y2 = n
    return (a * a2 + b * c2, a * b2 + b * d2, c * a2 + d * c2, c * b2 + d * d2,
            a * x2 + b * y2 + x, c * x2 + d * y2 + y)


def mat_inv(m):
    a, b, c, d, x, y = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * x + ib * y), -(ic * x + id_ * y))


def mat_apply(m, x, y):
    a, b, c, d, tx, ty = m
    return a * x + b * y + tx, c * x + d * y + ty


def local_mat(x, y, rot, sx=1.0, sy=1.0, shx=0.0, shy=0.0):
    r1 = math.radians(rot + shx)
    r2 = math.radians(rot + 90 + shy)
    return (math.cos(r1) * sx, math.cos(r2) * sy, math.sin(r1) * sx, math.sin(r2) * sy, x, y)


class Bone:
    def __init__(self, name, parent, x, y, rotation=0.0, length=0.0):
        self.name, self.parent = name, parent
        self.x, self.y, self.rotation, self.length = x, y, rotation, length


class Anim:
    """Animation under construction; bone values are offsets from the setup pose."""

    def __init__(self, name, duration):
        self.name = name
        self.duration = duration
        self.rot = {}
        self.tr = {}
        self.sc = {}
        self.att = {}

    @staticmethod
    def _keys(store, bone, keys, width):
        lst = store.setdefault(bone, [])
        for k in keys:
            k = list(k)
            curve = SMOOTH
            if len(k) == width + 2:
                curve = k.pop()
            lst[:] = [kc for kc in lst if abs(kc[0][0] - k[0]) > 1e-9]   # a key replaces one at the same time
            lst.append((k, curve))
        lst.sort(key=lambda kc: kc[0][0])

    def r(self, bone, *keys):
        """keys: (time, angle[, curve]); curve None = linear."""
        self._keys(self.rot, bone, keys, 1)
        return self

    def t(self, bone, *keys):
        """keys: (time, x, y[, curve])."""
        self._keys(self.tr, bone, keys, 2)
        return self

    def s(self, bone, *keys):
        """keys: (time, sx, sy[, curve])."""
        self._keys(self.sc, bone, keys, 2)
        return self

    def a(self, slot, *keys):
        """keys: (time, attachment name or None)."""
        lst = self.att.setdefault(slot, [])
        lst.extend(keys)
        lst.sort(key=lambda k: k[0])
        # a later key at the same time replaces an earlier one
        dedup = {}
        for k in lst:
            dedup[round(k[0], 4)] = k
        self.att[slot] = [dedup[t] for t in sorted(dedup)]
        return self


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = [Bone("root", None, 0, 0)]
        self.bmap = {"root": self.bones[0]}
        self.slots = []          # dicts: name, bone, attachment
        self.atts = {}           # slot -> {att name: dict(part, x, y, rotation, sx, sy)}
        self.parts = {}          # part name -> Part
        self.density = {}        # part name -> pixels per unit
        self.anims = []
        self._world = None

    # -- building -------------------------------------------------------------
    def bone(self, name, parent, wx, wy, wrot=0.0, length=0.0):
        """Add a bone given its setup position and rotation in skeleton space."""
        pw = self.world(parent)
        lx, ly = mat_apply(mat_inv(pw), wx, wy)
        prot = math.degrees(math.atan2(pw[2], pw[0]))
        b = Bone(name, parent, lx, ly, wrot - prot, length)
        self.bones.append(b)
        self.bmap[name] = b
        self._world = None
        return name

    def world(self, name, pose=None):
        """World matrix of a bone, in the setup pose or with a pose dict of offsets."""
        if pose is None and self._world is not None and name in self._world:
            return self._world[name]
        cache = {}
        for b in self.bones:
            rot, x, y, sx, sy = b.rotation, b.x, b.y, 1.0, 1.0
            if pose and b.name in pose:
                p = pose[b.name]
                rot += p.get("r", 0.0)
                x += p.get("x", 0.0)
                y += p.get("y", 0.0)
                sx *= p.get("sx", 1.0)
                sy *= p.get("sy", 1.0)
            m = local_mat(x, y, rot, sx, sy)
            if b.parent is not None:
                m = mat_mul(cache[b.parent], m)
            cache[b.name] = m
        if pose is None:
            self._world = cache
        return cache[name]

    def slot(self, name, bone, default=None):
        assert bone in self.bmap, bone
        assert not any(s["name"] == name for s in self.slots), name
        self.slots.append({"name": name, "bone": bone, "attachment": default})
        self.atts.setdefault(name, {})
        return name

    def attach(self, slot, part, wx, wy, wrot=0.0, sx=1.0, sy=1.0, name=None, density=1.0):
        """Attach a part to a slot so that its centre sits at (wx, wy) turned by wrot."""
        sl = next(s for s in self.slots if s["name"] == slot)
        bw = self.world(sl["bone"])
        lx, ly = mat_apply(mat_inv(bw), wx, wy)
        brot = math.degrees(math.atan2(bw[2], bw[0]))
        att = name or part.name
        self.atts[slot][att] = {"part": part.name, "x": lx, "y": ly, "rotation": wrot - brot,
                                "sx": sx, "sy": sy}
        self.parts[part.name] = part
        self.density[part.name] = max(self.density.get(part.name, 0), density)
        return att

    def anim(self, name, duration):
        a = Anim(name, duration)
        self.anims.append(a)
        return a

    # -- checks and completion -------------------------------------------------
    def finish(self, neutral_slots=()):
        """Give every animation full control of the pose it touches.

        Each animation keys, at its start and end, every bone that any animation
        of this skeleton moves (setup values where it does not say otherwise), and
        sets the face slots at its start, so switching animations never leaves a
        stray pose behind.
        """
        moved = {"r": set(), "t": set(), "s": set()}
        for a in self.anims:
            moved["r"].update(a.rot)
            moved["t"].update(a.tr)
            moved["s"].update(a.sc)
        defaults = {s["name"]: s["attachment"] for s in self.slots}
        for a in self.anims:
            for kind, store, neutral in (("r", a.rot, (0.0,)), ("t", a.tr, (0.0, 0.0)),
                                         ("s", a.sc, (1.0, 1.0))):
                for bone in sorted(moved[kind]):
                    lst = store.setdefault(bone, [])
                    if not lst:
                        lst.append(([0.0, *neutral], SMOOTH))
                        lst.append(([a.duration, *neutral], SMOOTH))
                        continue
                    if lst[0][0][0] > 0:
                        lst.insert(0, ([0.0, *lst[0][0][1:]], SMOOTH))
                    if lst[-1][0][0] < a.duration - 1e-6:
                        lst.append(([a.duration, *lst[-1][0][1:]], SMOOTH))
            for slot in neutral_slots:
                keys = a.att.setdefault(slot, [])
                if not keys or keys[0][0] > 0:
                    keys.insert(0, (0.0, defaults[slot]))
            last = max([k[0][0] for st in (a.rot, a.tr, a.sc) for v in st.values() for k in v] +
                       [k[0] for v in a.att.values() for k in v] + [0])
            assert abs(last - a.duration) < 1e-6, (self.name, a.name, last, a.duration)

    # -- posing (for previews) ---------------------------------------------------
    def pose_at(self, anim, t):
        pose, atts = {}, {}
        if anim is None:
            return pose, atts
        for kind, store in (("r", anim.rot), ("t", anim.tr), ("s", anim.sc)):
            for bone, keys in store.items():
                v = sample(keys, t)
                p = pose.setdefault(bone, {})
                if kind == "r":
                    p["r"] = v[0]
                elif kind == "t":
                    p["x"], p["y"] = v
                else:
                    p["sx"], p["sy"] = v
        for slot, keys in anim.att.items():
            cur = "__keep__"
            for k in keys:
                if k[0] <= t + 1e-9:
                    cur = k[1]
            if cur != "__keep__":
                atts[slot] = cur
        return pose, atts

    def quads(self, anim=None, t=0.0, hidden=(), scale=1.0):
        """Yield (part, matrix from part box to skeleton space) in draw order."""
        pose, atts = self.pose_at(anim, t)
        worlds = {b.name: self.world(b.name, pose) for b in self.bones}
        for s in self.slots:
            if s["name"] in hidden:
                continue
            att = atts.get(s["name"], s["attachment"])
            if att is None:
                continue
            ad = self.atts[s["name"]][att]
            part = self.parts[ad["part"]]
            m = mat_mul(worlds[s["bone"]], local_mat(ad["x"], ad["y"], ad["rotation"], ad["sx"], ad["sy"]))
            m = mat_mul(m, (1, 0, 0, -1, -part.w / 2, part.h / 2))
            if scale != 1.0:
                m = mat_mul((scale, 0, 0, scale, 0, 0), m)
            yield part, m

    def bounds(self, hidden=()):
        xs, ys = [], []
        for part, m in self.quads(hidden=hidden):
            for px, py in ((0, 0), (part.w, 0), (0, part.h), (part.w, part.h)):
                x, y = mat_apply(m, px, py)
                xs.append(x)
                ys.append(y)
        return min(xs), min(ys), max(xs), max(ys)

    # -- output -------------------------------------------------------------------
    def to_json(self, scale, page_w, page_h):
        S = scale
        x0, y0, x1, y1 = self.bounds()
        bones = []
        for b in self.bones:
            d = {"name": b.name}
            if b.parent:
                d["parent"] = b.parent
            d.update({"length": r3(b.length * S), "x": r3(b.x * S), "y": r3(b.y * S),
                      "rotation": r3(b.rotation), "scaleX": 1, "scaleY": 1, "shearX": 0, "shearY": 0})
            bones.append(d)
        slots = []
        for s in self.slots:
            d = {"name": s["name"], "bone": s["bone"], "color": "ffffffff"}
            if s["attachment"] is not None:
                d["attachment"] = s["attachment"]
            d["blend"] = "normal"
            slots.append(d)
        skin = {}
        for s in self.slots:
            entries = {}
            for an, ad in self.atts[s["name"]].items():
                part = self.parts[ad["part"]]
                e = {}
                if an != ad["part"]:
                    e["path"] = ad["part"]
                e.update({"x": r3(ad["x"] * S), "y": r3(ad["y"] * S), "rotation": r3(ad["rotation"]),
                          "width": r3(part.w * S), "height": r3(part.h * S),
                          "scaleX": ad["sx"], "scaleY": ad["sy"]})
                entries[an] = e
            if entries:
                skin[s["name"]] = entries
        anims = {}
        for a in self.anims:
            ab = {}
            for kind, store, keyname in (("rotate", a.rot, "angle"), ("translate", a.tr, None),
                                         ("scale", a.sc, None)):
                for bone, keys in store.items():
                    out = []
                    for i, (k, curve) in enumerate(keys):
                        e = {"time": r3(k[0])}
                        if kind == "rotate":
                            e["angle"] = r3(k[1])
                        elif kind == "translate":
                            e["x"], e["y"] = r3(k[1] * S), r3(k[2] * S)
                        else:
                            e["x"], e["y"] = r3(k[1]), r3(k[2])
                        if i < len(keys) - 1 and curve is not None:
                            e["curve"] = curve
                        out.append(e)
                    ab.setdefault(bone, {})[kind] = out
            aslots = {}
            for slot, keys in a.att.items():
                aslots[slot] = {"attachment": [{"time": r3(t), "name": n} for t, n in keys]}
            entry = {}
            if aslots:
                entry["slots"] = aslots
            entry["bones"] = ab
            anims[a.name] = entry
        doc = {"skeleton": {"hash": "", "spine": "3.8.99", "x": r3(x0 * S), "y": r3(y0 * S),
                            "width": r3((x1 - x0) * S), "height": r3((y1 - y0) * S), "images": "./"},
               "bones": bones, "slots": slots,
               "skins": [{"name": "default", "attachments": skin}],
               "animations": anims}
        body = json.dumps(doc, separators=(",", ":"), ensure_ascii=False)
        h = base64.b64encode(hashlib.sha1(body.encode()).digest())[:11].decode()
        doc["skeleton"]["hash"] = h
        # one line per bone, slot, skin slot and animation: compact yet diffable
        parts = ['{"skeleton":' + json.dumps(doc["skeleton"], separators=(",", ":"), ensure_ascii=False)]
        for key in ("bones", "slots", "skins"):
            items = doc[key]
            if key == "skins":
                att = items[0]["attachments"]
                inner = ",\n".join(json.dumps(k, ensure_ascii=False) + ":" +
                                   json.dumps(v, separators=(",", ":"), ensure_ascii=False) for k, v in att.items())
                parts.append('"skins":[{"name":"default","attachments":{\n' + inner + "}}]")
            else:
                parts.append(f'"{key}":[\n' + ",\n".join(json.dumps(i, separators=(",", ":"), ensure_ascii=False)
                                                          for i in items) + "]")
        inner = ",\n".join(json.dumps(k, ensure_ascii=False) + ":" + json.dumps(v, separators=(",", ":"), ensure_ascii=False)
                           for k, v in doc["animations"].items())
        parts.append('"animations":{\n' + inner + "}")
        text = ",\n".join(parts) + "}\n"
        assert json.loads(text) == doc
        return text


def r3(v):
    v = round(float(v), 3)
    if v == int(v):
        return int(v)
    return v


def bezier_y(curve, x):
    cx1, cy1, cx2, cy2 = curve
    lo, hi = 0.0, 1.0
    for _ in range(30):
        u = (lo + hi) / 2
        bx = 3 * (1 - u) ** 2 * u * cx1 + 3 * (1 - u) * u * u * cx2 + u ** 3
        if bx < x:
            lo = u
        else:
            hi = u
    u = (lo + hi) / 2
    return 3 * (1 - u) ** 2 * u * cy1 + 3 * (1 - u) * u * u * cy2 + u ** 3


def sample(keys, t):
    if t <= keys[0][0][0]:
        return keys[0][0][1:]
    for (k0, c0), (k1, _) in zip(keys, keys[1:]):
        if k0[0] <= t < k1[0]:
            f = (t - k0[0]) / (k1[0] - k0[0])
            if c0 == "stepped":
                f = 0.0
            elif isinstance(c0, list):
                f = bezier_y(c0, f)
            return [a + (b - a) * f for a, b in zip(k0[1:], k1[1:])]
    return keys[-1][0][1:]


# -- packing and pages -------------------------------------------------------------

MAX_PAGE = 2048   # the largest texture side every phone and browser takes


def _shelves(order, sizes, pw, pad):
    """Shelf-pack on a page pw wide: the positions and the height used, or None."""
    x, y, shelf, pos = pad, pad, 0, {}
    for n in order:
        w, h = sizes[n]
        if w + 2 * pad > pw:
            return None
        if x + w + pad > pw:
            x, y, shelf = pad, y + shelf + pad, 0
        pos[n] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    return pos, y + shelf + pad


def pack(sizes, pad=2):
    """Shelf-pack named (w, h) pixel boxes on the page of least area.

    Pages need not be powers of two: the game's renderer samples every
    picture clamped to its edges and without mipmaps, which any size allows
    on desktop GL, GLES2 and WebGL 1 alike. Sides are multiples of 4 and at
    most MAX_PAGE."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    best = None
    for pw in range(64, MAX_PAGE + 1, 4):
        got = _shelves(order, sizes, pw, pad)
        if got is None:
            continue
        pos, used = got
        ph = -(-used // 4) * 4
        if ph > MAX_PAGE:
            continue
        key = (pw * ph, max(pw, ph), pw)
        if best is None or key < best[0]:
            best = (key, pw, ph, pos)
    if best is None:
        raise RuntimeError(f"parts do not fit on one {MAX_PAGE} page")
    return best[1], best[2], best[3]


def write_outputs(sk, out_dir, work_dir, sw, scale=1.0, page_name=None):
    """Render the page, write NAME.json and NAME.atlas into out_dir."""
    page_name = page_name or f"{sk.name}_atlas.png"
    sizes = {}
    for pn, part in sk.parts.items():
        d = sk.density[pn] * scale
        sizes[pn] = (max(1, math.ceil(part.w * d)), max(1, math.ceil(part.h * d)))
    pw, ph, pos = pack(sizes)
    os.makedirs(work_dir, exist_ok=True)
    pieces = []
    parts_dir = os.path.join(work_dir, "parts")
    os.makedirs(parts_dir, exist_ok=True)
    for i, pn in enumerate(sorted(sk.parts)):
        part = sk.parts[pn]
        x, y = pos[pn]
        w, h = sizes[pn]
        pieces.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {fmt(part.w)} {fmt(part.h)}" '
                      f'preserveAspectRatio="none">{part.svg_inner(f"r{i}", sw)}</svg>')
        with open(os.path.join(parts_dir, pn + ".svg"), "w") as f:
            f.write(part.svg_file(sw))
    page_svg = os.path.join(work_dir, page_name.replace(".png", ".svg"))
    with open(page_svg, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" '
                f'viewBox="0 0 {pw} {ph}">{"".join(pieces)}</svg>\n')
    subprocess.run(["rsvg-convert", "-o", os.path.join(out_dir, page_name), page_svg], check=True)
    lines = [page_name, f"size: {pw},{ph}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for pn in sorted(sk.parts):
        x, y = pos[pn]
        w, h = sizes[pn]
        lines += [pn, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(out_dir, sk.name + ".atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out_dir, sk.name + ".json"), "w") as f:
        f.write(sk.to_json(scale, pw, ph))
    return page_name, (pw, ph)


def preview_svg(items, pad=20, bg="#e8f4ff", marks=()):
    """items: list of (skeleton, anim, t, hidden, offset_x, scale); one picture side by side."""
    groups, xs, ys = [], [], []
    placed = []
    for k, (sk, anim, t, hidden, ox, scale) in enumerate(items):
        ox, oy = ox if isinstance(ox, tuple) else (ox, 0)
        for j, (part, m) in enumerate(sk.quads(anim, t, hidden, scale)):
            m = mat_mul((1, 0, 0, 1, ox, oy), m)
            placed.append((k, j, part, m, sk))
            for px, py in ((0, 0), (part.w, 0), (0, part.h), (part.w, part.h)):
                x, y = mat_apply(m, px, py)
                xs.append(x)
                ys.append(y)
    for mx, my, col in marks:
        xs.append(mx)
        ys.append(my)
    x0, y0, x1, y1 = min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad
    W, H = x1 - x0, y1 - y0
    flip = (1, 0, 0, -1, -x0, y1)
    for k, j, part, m, sk in placed:
        a, b, c, d, e, f = mat_mul(flip, m)
        groups.append(f'<g transform="matrix({a:.5f} {c:.5f} {b:.5f} {d:.5f} {e:.3f} {f:.3f})">'
                      f'<svg width="{fmt(part.w)}" height="{fmt(part.h)}" overflow="hidden">'
                      f'{part.svg_inner(f"q{k}_{j}", sk.sw)}</svg></g>')
    for mx, my, col in marks:
        X, Y = mx - x0, y1 - my
        groups.append(f'<circle cx="{X:.1f}" cy="{Y:.1f}" r="5" fill="none" stroke="{col}" stroke-width="2"/>'
                      f'<path d="M{X - 9:.1f},{Y:.1f} H{X + 9:.1f} M{X:.1f},{Y - 9:.1f} V{Y + 9:.1f}" stroke="{col}" stroke-width="1"/>')
    # origin line
    groups.append(f'<path d="M0,{y1:.1f} H{W:.1f}" stroke="#9ab" stroke-width="1" stroke-dasharray="6 4"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W:.0f}" height="{H:.0f}" viewBox="0 0 {W:.1f} {H:.1f}">'
            f'<rect width="100%" height="100%" fill="{bg}"/>{"".join(groups)}</svg>\n')

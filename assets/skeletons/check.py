"""Check the skeleton files in Resources/ against what the game asks of them.

Usage: python3 check.py [RESOURCES_DIR]    (exit status 1 on any problem)
"""

import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

OUTFIT_KEYS = ("Hat", "Gogolas", "Dress", "Collars")
MESS = ["Leaf_1", "Leaf_2", "Durt_1", "Durt_2", "Durt_3", "Durt_4"]
CAT_ANIMS = ("Idle Idle_EB Eat_Idle Eat_Idle_EB Happy Happy2 Laugh Left_Sad Left Right Up Down Random1 "
             "Random2 Pluck Drier1 Drier2 Drier3 Scissor Soap_Shower_Pet_1 Soap_Shower_Pet_2 "
             "Soap_Shower_Pet_3 Tap Eat KB Sad_Food Walk After_Walk After_Walk2 After_Jump_Step1 "
             "After_Jump_Step2 Jump_Slow Jump_Slow_EB In_Air_1 In_Air_EB Thermometer_1 Thermometer_2 "
             "Thermometer_3 Dress_Collar Dress_Gogolas Dress_Happy Dress_Hat").split()
CAT_SLOTS = (MESS + [f"Hat/Hat _{i}" for i in range(1, 10)] + [f"Gogolas/Gogolas_0{i}" for i in range(1, 10)] +
             ["Gogolas/Gogolas_10"] +
             [f"Dress/{i}_Dress_{p}" for i in range(1, 10) for p in (1, 2)] +
             [f"Dress/{i}_Dress_3" for i in (3, 4, 6, 7, 9)] + [f"Collars/Collars_{i}" for i in range(1, 10)])
EXPECT = {
    "Cat": (CAT_ANIMS, CAT_SLOTS),
    "Cat_F": (["Walk"], []),
    "Cat_UI": (["Idle", "Idle_EB"], MESS),
    "mainnnn": (["Idle", "Idle_EB", "Lookaround", "Random"], []),
    **{f"Germ_{i}": (["Idle"], []) for i in range(5)},
}


def read_atlas(path):
    pages, regions, page = {}, {}, None
    lines = open(path).read().splitlines()
    i = 0
    while i < len(lines):
        ln = lines[i]
        if not ln.strip():
            page = None
            i += 1
            continue
        if page is None:
            page = ln.strip()
            pages[page] = {}
            i += 1
            while i < len(lines) and ":" in lines[i] and not lines[i].startswith(" "):
                k, v = lines[i].split(":", 1)
                pages[page][k.strip()] = v.strip()
                i += 1
            continue
        name = ln.strip()
        props = {}
        i += 1
        while i < len(lines) and lines[i].startswith(" "):
            k, v = lines[i].split(":", 1)
            props[k.strip()] = [p.strip() for p in v.split(",")]
            i += 1
        regions[name] = (page, props)
    return pages, regions


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", head[16:24])


def check(res, name, want_anims, want_slots):
    errs = []
    doc = json.load(open(os.path.join(res, name + ".json")))
    pages, regions = read_atlas(os.path.join(res, name + ".atlas"))
    # pages and regions
    for page, props in pages.items():
        w, h = (int(v) for v in props["size"].split(","))
        if not (0 < w <= 2048 and 0 < h <= 2048):
            errs.append(f"page {page} is {w}x{h}: sides go up to 2048")
        if props.get("repeat", "none") != "none" or "MipMap" in props.get("filter", ""):
            errs.append(f"page {page} asks for repeat or mipmaps, which pages of any size cannot give")
        pw, ph = png_size(os.path.join(res, page))
        if (pw, ph) != (w, h):
            errs.append(f"page {page}: image {pw}x{ph} but atlas says {w}x{h}")
        boxes = []
        for rn, (pg, pr) in regions.items():
            if pg != page:
                continue
            x, y = (int(v) for v in pr["xy"])
            rw, rh = (int(v) for v in pr["size"])
            if x < 0 or y < 0 or x + rw > w or y + rh > h:
                errs.append(f"region {rn} leaves its page")
            for ob in boxes:
                if x < ob[1] + ob[3] and ob[1] < x + rw and y < ob[2] + ob[4] and ob[2] < y + rh:
                    errs.append(f"regions {rn} and {ob[0]} overlap")
            boxes.append((rn, x, y, rw, rh))
    # bones
    seen = set()
    for i, b in enumerate(doc["bones"]):
        if i == 0:
            if b["name"] != "root" or "parent" in b:
                errs.append("first bone must be a parentless root")
        elif b.get("parent") not in seen:
            errs.append(f"bone {b['name']} comes before its parent")
        seen.add(b["name"])
    # slots and skin
    skin = doc["skins"][0]["attachments"]
    slot_names = [s["name"] for s in doc["slots"]]
    if len(set(slot_names)) != len(slot_names):
        errs.append("duplicate slot names")
    for s in doc["slots"]:
        if s["bone"] not in seen:
            errs.append(f"slot {s['name']} on missing bone {s['bone']}")
        if s.get("color", "ffffffff")[-2:] != "ff":
            errs.append(f"slot {s['name']} starts transparent")
        att = s.get("attachment")
        if att is not None and att not in skin.get(s["name"], {}):
            errs.append(f"slot {s['name']} default attachment {att} missing")
    for sn, atts in skin.items():
        if sn not in slot_names:
            errs.append(f"skin names missing slot {sn}")
        for an, a in atts.items():
            if a.get("path", an) not in regions:
                errs.append(f"attachment {sn}/{an} has no atlas region")
    # names the game uses
    for s in want_slots:
        if s not in slot_names:
            errs.append(f"missing slot {s}")
    for s in slot_names:
        if s not in want_slots and any(k in s for k in OUTFIT_KEYS + ("Leaf_", "Durt_")):
            errs.append(f"slot {s} would be caught by the game's slot hiding")
    if name == "Cat":
        for k, n in (("Hat", 9), ("Gogolas", 10), ("Dress", 23), ("Collars", 9), ("Leaf_", 2), ("Durt_", 4)):
            got = sum(k in s for s in slot_names)
            if got != n:
                errs.append(f"{got} slots contain {k!r}, want {n}")
    anims = doc["animations"]
    for a in want_anims:
        if a not in anims:
            errs.append(f"missing animation {a}")
    for an, a in anims.items():
        times = []
        for bn, tl in a.get("bones", {}).items():
            if bn not in seen:
                errs.append(f"{an}: timeline for missing bone {bn}")
            for kind, keys in tl.items():
                ts = [k["time"] for k in keys]
                if ts != sorted(ts):
                    errs.append(f"{an}/{bn}/{kind}: keys out of order")
                times += ts
                if kind == "rotate":
                    for k0, k1 in zip(keys, keys[1:]):
                        if abs(k1["angle"] - k0["angle"]) >= 180:
                            errs.append(f"{an}/{bn}: turn of 180 degrees or more between keys")
        for sn, tl in a.get("slots", {}).items():
            if sn not in slot_names:
                errs.append(f"{an}: timeline for missing slot {sn}")
            if "color" in tl:
                errs.append(f"{an}: colour timeline on {sn} would undo the game's slot hiding")
            for k in tl.get("attachment", []):
                if k["name"] is not None and k["name"] not in skin.get(sn, {}):
                    errs.append(f"{an}: {sn} switches to unknown attachment {k['name']}")
                times.append(k["time"])
        dur = max(times) if times else 0
        if not 0.3 <= dur <= 3.5:
            errs.append(f"{an}: implausible duration {dur}")
    return errs, {an: max([k["time"] for tl in a.get("bones", {}).values() for keys in tl.values() for k in keys] +
                          [k["time"] for tl in a.get("slots", {}).values() for keys in tl.values() for k in keys])
                  for an, a in anims.items()}


def bone_worlds(doc):
    """Setup-pose world position of every bone (y up)."""
    import math
    out = {}
    for b in doc["bones"]:
        r = math.radians(b.get("rotation", 0))
        la, lb, lc, ld = math.cos(r), -math.sin(r), math.sin(r), math.cos(r)
        x, y = b.get("x", 0), b.get("y", 0)
        if "parent" in b:
            pa, pb, pc, pd, px, py = out[b["parent"]]
            out[b["name"]] = (pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                              pa * x + pb * y + px, pc * x + pd * y + py)
        else:
            out[b["name"]] = (la, lb, lc, ld, x, y)
    return out


# where the scenes aim at the kitten (hints, drops, overlays), in the kitten's own space
CAT_POINTS = {"eye_R": (139, 367), "eye_L": (35, 382), "mouth": (68, 251)}


def check_geometry(res):
    doc = json.load(open(os.path.join(res, "Cat.json")))
    w = bone_worlds(doc)
    errs = []
    for bone, (x, y) in CAT_POINTS.items():
        bx, by = w[bone][4], w[bone][5]
        if abs(bx - x) > 12 or abs(by - y) > 12:
            errs.append(f"{bone} at ({bx:.0f},{by:.0f}), the scenes expect about ({x},{y})")
    feet = doc["skeleton"]["y"]
    if not 50 <= feet <= 75:
        errs.append(f"lowest point at y {feet}, the shadows expect the feet at 60-70")
    return errs


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "Resources")
    bad = 0
    for name, (anims, slots) in EXPECT.items():
        errs, durs = check(res, name, anims, slots)
        for e in errs:
            print(f"{name}: {e}")
        bad += len(errs)
        print(f"{name}: " + ", ".join(f"{a} {d:g}s" for a, d in durs.items()))
    if name and "Jump_Slow" in CAT_ANIMS:
        _, durs = check(res, "Cat", CAT_ANIMS, CAT_SLOTS)
        if durs["Jump_Slow"] <= 0.15:
            print("Cat: Jump_Slow must last more than 0.15 s")
            bad += 1
    for e in check_geometry(res):
        print(f"Cat: {e}")
        bad += 1
    print("skeleton check:", "ok" if not bad else f"{bad} problem(s)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

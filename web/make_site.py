#!/usr/bin/env python3
"""Makes the browser build's static site around the game's script and
WebAssembly:

    python3 web/make_site.py OBJ_DIR OUT_DIR [--cache DIR]     (web/build runs it)

- The resources go into packages fetched in the order the child meets them:
  "boot" (the splash and the home screen's pictures) before the first frame,
  then the home screen's sounds, the map (with what every activity shares),
  each activity, and last whatever no screen's code names. A file belongs to
  the first package whose code names it (a literal file name or a printf
  pattern such as "MS_TitlePart%d.png", in the sources under Classes/), and
  atlases and particle files bring their pictures along.
- Pictures with full colour and alpha are reduced to a palette with
  pngquant (the rest of the art is in palettes already); the results are
  kept in the cache folder by the picture's hash.
- Every file but the page, its manifest and the service worker has its
  content's hash in its name, so a host may keep it for ever; files that
  gzip shrinks by a tenth or more get a ".gz" beside them for hosts that
  serve those (web/serve does).
- index.html is web/index.html with web/page.js and the site's description
  (packages, their files, sizes) written into it; sw.js is web/sw.js with
  the version and its list of files.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
RESOURCES = os.path.join(REPO, "Resources")
CLASSES = os.path.join(REPO, "Classes")
ICON_SIZES = (48, 64, 128, 192, 256, 512)  # what launchers and the manifest ask for

# Which package the files named by each part of the game's code go into, in
# the order they are fetched (first match of the path under Classes/).
# The home screen's sounds wait for "home", after the first frame. What
# every activity shares goes with the map, but what a table of the shared
# code lists under an activity's class name ({"Phase_3", {...}}) goes with
# that activity.
SHARED = "shared"
OWNERS = [
    (r"shell/|screens/SplashScreen|screens/MainScreen", "boot"),
    (r"screens/MainScreen|toolkit/GameHelpers", "home"),
    (r"screens/LevelScreen", "map"),
    (r"toolkit/|activities/[^/]+$", SHARED),
    (r"activities/bath/", "bath"),
    (r"activities/health/", "health"),
    (r"activities/feeding/", "feeding"),
    (r"activities/nose/", "nose"),
    (r"activities/treadmill/", "treadmill"),
    (r"activities/trampoline/", "trampoline"),
    (r"activities/dressup/", "dressup"),
]
ORDER = ["boot", "home", "map", "bath", "health", "feeding", "nose", "treadmill", "trampoline", "dressup",
         "rest"]
SOUND = (".mp3", ".ogg", ".wav")


def sha(data, n=10):
    return hashlib.sha256(data).hexdigest()[:n]


def literal_patterns(text):
    """The string literals of a source that may name files: (regex, the
    literal's offset in the text)."""
    out = []
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
        lit = m.group(1)
        if len(lit) > 120 or not re.search(r"[A-Za-z]", lit):
            continue
        lit = lit.replace('\\"', '"')
        # A skeleton's name without its ".json" / ".atlas", which the code adds.
        stem = "." not in lit
        parts = re.split(r"(%%|%[-+ 0#]*\d*(?:\.\d+)?[lhz]*[dius])", lit)
        rx = ""
        for p in parts:
            if p == "%%":
                rx += "%"
            elif p.startswith("%"):
                rx += r"\d+" if p[-1] in "diu" else ".*?"
            else:
                rx += re.escape(p)
        out.append((re.compile(rx + (r"\.(?:json|atlas)\Z" if stem else r"\Z")), m.start()))
    return out


def keyed_sections(text, classes):
    """In shared code, a table keyed by activity ({"Phase_3", {...}}): the
    stretches of text that belong to one activity, as (start, end, package)."""
    keys = sorted((m.start(), classes[m.group(1)]) for m in
                  re.finditer(r'"(%s)"' % "|".join(map(re.escape, classes)), text)) if classes else []
    sections = []
    for i, (start, pkg) in enumerate(keys):
        end = keys[i + 1][0] if i + 1 < len(keys) else len(text)
        close = text.find("};", start)
        sections.append((start, min(end, close if close >= 0 else end), pkg))
    return sections


def pictures_of(name, data):
    """Pictures an atlas or a particle file brings along."""
    text = data.decode("utf-8", "replace")
    if name.endswith(".atlas"):
        return [l.strip() for l in text.splitlines() if l.strip().lower().endswith(".png") and ":" not in l]
    if name.endswith(".plist"):
        return re.findall(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text)
    return []


def plan(files):
    """{file: package}: the first package whose code names the file."""
    # Each activity's class names (its folder's classes), for shared tables.
    classes = {}
    for root, _, names in os.walk(CLASSES):
        rel = os.path.relpath(root, CLASSES).replace(os.sep, "/")
        pkg = next((p for rx, p in OWNERS if p not in ("boot", "home", "map", SHARED) and re.match(rx, rel + "/")), None)
        for n in names:
            if pkg and n.endswith(".h"):
                with open(os.path.join(root, n), encoding="utf-8", errors="replace") as f:
                    for c in re.findall(r"^class (\w+)", f.read(), re.M):
                        classes[c] = pkg
    owner_of_source = []
    for root, _, names in os.walk(CLASSES):
        for n in names:
            if n.endswith((".cpp", ".h")):
                path = os.path.join(root, n)
                rel = os.path.relpath(path, CLASSES).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                owners = [pkg for rx, pkg in OWNERS if re.match(rx, rel)]
                sections = keyed_sections(text, classes) if SHARED in owners else []
                for rx, at in literal_patterns(text):
                    keyed = next((pkg for a, b, pkg in sections if a <= at < b), None)
                    owner_of_source.append(([keyed] if keyed else owners, [rx]))
    rank = {p: i for i, p in enumerate(ORDER)}
    rank[SHARED] = rank["map"]
    where = {}
    for name in files:
        named_by = set()
        for owners, pats in owner_of_source:
            if not owners or not any(p.match(name) for p in pats):
                continue
            for pkg in owners:
                if pkg == "boot" and name.endswith(SOUND) and "home" in owners:
                    continue
                if pkg == "home" and not name.endswith(SOUND):
                    continue
                named_by.add(pkg)
                break
        best = min(named_by, key=lambda p: rank[p], default="rest")
        where[name] = "map" if best == SHARED else best
    # What an atlas or a particle file draws comes with it, or earlier.
    for name in sorted(files):
        with open(os.path.join(RESOURCES, name), "rb") as f:
            for pic in pictures_of(name, f.read()):
                if pic in where and rank[where[name]] < rank[where[pic]]:
                    where[pic] = where[name]
    return where


def png_kind(data):
    """The colour type of a PNG (6: RGBA, 2: RGB), or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return data[25]


def reduce_picture(name, data, cache):
    """A full-colour picture with a palette, when that keeps it looking the same."""
    if png_kind(data) not in (2, 6) or len(data) < 4096:
        return data
    if not shutil.which("pngquant"):
        if not getattr(reduce_picture, "warned", False):
            print("web/make_site: no pngquant (web/debian-packages.txt): full-colour pictures stay as they are")
            reduce_picture.warned = True
        return data
    key = os.path.join(cache, "pictures", sha(data, 32) + ".png")
    if os.path.exists(key):
        with open(key, "rb") as f:
            return f.read()
    r = subprocess.run(["pngquant", "--quality=80-100", "--speed=3", "--skip-if-larger", "--strip", "-"],
                       input=data, capture_output=True)
    out = r.stdout if r.returncode == 0 and r.stdout and len(r.stdout) < len(data) else data
    os.makedirs(os.path.dirname(key), exist_ok=True)
    with open(key + ".tmp", "wb") as f:
        f.write(out)
    os.replace(key + ".tmp", key)
    return out


class Site:
    def __init__(self, out):
        self.out = out
        self.written = set()
        self.hashed = []  # names of the content-addressed files, for the service worker

    def put(self, name, data, hashed=True):
        """Writes a file of the site (its name with the content's hash), with
        its gzip copy where that helps; returns the name."""
        if hashed:
            stem, ext = os.path.splitext(name)
            name = f"{stem}.{sha(data)}{ext}"
            self.hashed.append(name)
        path = os.path.join(self.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not (hashed and os.path.exists(path) and os.path.getsize(path) == len(data)):
            with open(path + ".tmp", "wb") as f:
                f.write(data)
            os.replace(path + ".tmp", path)
        self.written.add(name)
        packed = gzip.compress(data, 9, mtime=0)
        if len(packed) < 0.9 * len(data):
            with open(path + ".gz.tmp", "wb") as f:
                f.write(packed)
            os.replace(path + ".gz.tmp", path + ".gz")
            self.written.add(name + ".gz")
        return name, len(packed) if len(packed) < 0.9 * len(data) else len(data)

    # What an earlier build may have left: its hashed files, and the single
    # package of the builds before the packages.
    OURS = re.compile(r"((res|icons)/[^/]+|whiskerwell)\.[0-9a-f]{10}\.\w+(\.gz)?|index\.(js|wasm|data)")

    def sweep(self):
        """Removes what an earlier build left that this one did not write
        (only files of the site's own kinds: the folder may hold others)."""
        for root, dirs, names in os.walk(self.out):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), self.out).replace(os.sep, "/")
                if rel not in self.written and self.OURS.fullmatch(rel):
                    os.remove(os.path.join(root, n))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("obj")
    ap.add_argument("out")
    ap.add_argument("--cache", default=os.path.join(os.path.expanduser("~"), ".cache", "whiskerwell", "site"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    site = Site(a.out)

    files = sorted(n for n in os.listdir(RESOURCES) if os.path.isfile(os.path.join(RESOURCES, n)))
    where = plan(files)

    def load(name):
        with open(os.path.join(RESOURCES, name), "rb") as f:
            data = f.read()
        return reduce_picture(name, data, a.cache) if name.lower().endswith(".png") else data
    with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        contents = dict(zip(files, pool.map(load, files)))

    packages = []
    for pkg in ORDER:
        names = [n for n in files if where[n] == pkg]
        if not names:
            continue
        blob, index = bytearray(), []
        for n in names:
            index.append([n, len(blob), len(contents[n])])
            blob += contents[n]
        url, sent = site.put(f"res/{pkg}.data", bytes(blob))
        packages.append({"name": pkg, "url": url, "size": len(blob), "sent": sent, "files": index})

    game = {}
    for kind in ("js", "wasm"):
        with open(os.path.join(a.obj, f"index.{kind}"), "rb") as f:
            data = f.read()
        game[kind], sent = site.put(f"whiskerwell.{kind}", data)
        game[kind + "Size"], game[kind + "Sent"] = len(data), sent

    icons = []
    for n in ICON_SIZES:
        with open(os.path.join(REPO, "packaging", "icons", f"whiskerwell-{n}.png"), "rb") as f:
            name, _ = site.put(f"icons/whiskerwell-{n}.png", f.read())
        icons.append({"src": name, "sizes": f"{n}x{n}", "type": "image/png", "purpose": "any"})
    manifest = {
        "name": "Whiskerwell", "short_name": "Whiskerwell",
        "description": "Look after a kitten: bath, health check, feeding, nose care, treadmill, trampoline and dress-up.",
        "id": "./", "start_url": "./", "scope": "./", "display": "standalone", "orientation": "portrait",
        "background_color": "#1d2b3a", "theme_color": "#1d2b3a", "icons": icons,
    }
    site.put("manifest.webmanifest", json.dumps(manifest, indent=1).encode(), hashed=False)

    version = sha("\n".join(sorted(site.hashed)).encode() + open(os.path.join(HERE, "index.html"), "rb").read()
                  + open(os.path.join(HERE, "page.js"), "rb").read() + open(os.path.join(HERE, "sw.js"), "rb").read(),
                  12)
    description = {"version": version, "game": game, "packages": packages,
                   "icon": next(i["src"] for i in icons if i["sizes"] == "192x192"),
                   "favicon": next(i["src"] for i in icons if i["sizes"] == "48x48")}
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(HERE, "page.js"), encoding="utf-8") as f:
        script = f.read()
    for key, value in (("@SITE@", json.dumps(description, separators=(",", ":")).replace("</", "<\\/")),
                       ("@PAGE@", script), ("@ICON@", description["icon"]), ("@FAVICON@", description["favicon"])):
        page = page.replace(key, value)
    site.put("index.html", page.encode(), hashed=False)

    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    precache = ["./", "manifest.webmanifest"] + sorted(site.hashed)
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(precache, indent=1))
    site.put("sw.js", worker.encode(), hashed=False)
    site.sweep()

    total = sum(p["size"] for p in packages)
    for p in packages:
        print(f"web/make_site: {p['name']:10s} {len(p['files']):3d} files {p['size'] / 1e6:5.2f} MB"
              f" ({p['sent'] / 1e6:.2f} MB sent)")
    print(f"web/make_site: version {version}, resources {total / 1e6:.2f} MB, wasm {game['wasmSize'] / 1e6:.2f} MB"
          f" ({game['wasmSent'] / 1e6:.2f} MB sent), script {game['jsSize'] / 1e6:.2f} MB")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The browser build's smoke test, in headless Chromium on a phone's
viewport with touch, against the desktop build's headless screenshots:

    python3 web/smoke.py SITE_DIR DESKTOP_PROGRAM OUT_DIR      (web/test runs it)

1. First visit on a throttled line (9 Mbit/s, 60 ms): only the boot
   package and the game's code come before the first frame, within a byte
   budget that line carries in under 3 s; the first frame, the home screen
   and when each package arrived are written down as figures (a busy
   machine stretches times, so no check is made on them); the manifest is valid and the
   service worker comes to control the page.
2. The network cut (the server stopped): the page starts from the service
   worker's cache and plays PLAN on the game's own clock (?test holds the
   game and runs it frame by frame, ?seed=1 as the desktop), so each
   screenshot is taken at the game time the desktop's was: home, home with
   the sound switches off, the map, all seven activities, the dressed
   kitten, the photo. On the way: the sound starts on the first touch, a hidden
   tab is silent, a second finger is ignored, the phone's back gesture is
   the back key, a turn to landscape shows the sign and back, the photo and
   the share picture go to the share sheet and nothing is downloaded.
3. The network back: a setting and the photo survive a reload, a second tab
   (which waits, then takes over when asked) and an update of the site;
   with ?fetch=on-demand the map and the bath still look right when their
   packages come only as the game reads them; the page is touch-first and
   its full-screen button works.

No console error, exception, failed request or game error line is allowed
anywhere, nor any console line without ?log. Screenshots and figures.json go to OUT_DIR. Only Python's standard
library (web/cdp.py speaks to Chromium over a pipe); served on 127.0.0.1.
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import serve  # noqa: E402

DESIGN_W, DESIGN_H = 768, 1024
# Two pictures are averaged over 60 x 100 cells and compared per channel
# (0..255): over the whole picture (the mean) and in its worst 30 cells (the
# 99.5th percentile, where a missing sign, switch or outfit shows). Taken at
# the same game time, the same screen in WebGL and in desktop GL differs by
# about 1 and 6-9; a switch that did not toggle by 1.4 and 38, a play sign
# painted out by 2.7 and 80.
TOLERANCE = float(os.environ.get("WW_WEB_TOLERANCE", "1.5"))
LOCAL_TOLERANCE = float(os.environ.get("WW_WEB_LOCAL_TOLERANCE", "15"))
VERBOSE = bool(os.environ.get("WW_WEB_VERBOSE"))
PHONE = {"width": 393, "height": 851, "deviceScaleFactor": 2.75, "mobile": True}
FAST_4G = {"offline": False, "latency": 60, "downloadThroughput": 9e6 / 8, "uploadThroughput": 1.5e6 / 8}
FIRST_FRAME_MS, HOME_MS = 3000, 4000  # the goals the figures are read against
# What may come before the first frame: 9 Mbit/s carries 2.2 MB in 2 s, which
# leaves the rest of the 3 s for the round trips and the start of the game.
BYTES_BEFORE_FIRST_FRAME = 2_200_000
# A line of the game's log that says something went wrong.
GAME_ERROR = re.compile(r"\b(not found|cannot|could not|failed|refused|missing|error)\b", re.I)

# What the desktop plays headless and the page repeats. The desktop's
# recording gives each tap's point on the screen; "# page:" lines say how
# the page does the step after them.
PLAN = """
wait 4
expect scene MainScreen
screenshot home
space layer
# page: first-touch
tap 120 560
wait 0.7
tap 54 1099
wait 0.7
tap 54 994
wait 2
screenshot home-off
tap 54 1099
wait 0.7
tap 54 994
wait 0.7
tap 600 520
wait 3
expect scene LevelScreen
screenshot map
# page: hidden
background
foreground
space screen
# page: second-finger
tap 300 60
space layer
wait 4
# page: says the second finger was ignored: the map stays
expect scene LevelScreen
tap 199 612
wait 3
expect scene Phase1_CatCleanView
screenshot bath
# page: back-gesture
key back
wait 2.5
expect scene LevelScreen
# page: landscape
tap 440 905
wait 3.5
expect scene Phase2_CatWaight
screenshot health
key back
wait 2.5
expect scene LevelScreen
tap 633 766
wait 3.5
expect scene Phase_3
screenshot feeding
key back
wait 2.5
expect scene LevelScreen
tap 156 804
wait 3.5
expect scene View4_Cat
screenshot nose
key back
wait 2.5
expect scene LevelScreen
tap 589 535
wait 3
expect scene Phase_5
screenshot treadmill
key back
wait 2.5
expect scene LevelScreen
tap 166 358
wait 2
expect scene Phase6
screenshot trampoline
key back
wait 2.5
expect scene LevelScreen
tap 535 263
wait 3
expect scene Phase7_DressUp
screenshot dressup
tap 84 516
wait 0.6
tap 387 -36
wait 0.6
tap 84 749
wait 0.6
tap 515 -36
wait 0.6
tap 84 516
wait 0.6
tap 644 -36
wait 0.6
tap 84 516
wait 7
screenshot dressed
tap 698 1090
wait 1.7
screenshot photo
tap 708 950
wait 1
# page: saved MyImage.png
key back
wait 2.5
expect scene LevelScreen
key back
wait 2.5
expect scene MainScreen
wait 1
tap 54 889
wait 3.5
# page: saved Image_Save.png
expect scene MainScreen
"""

# Put into every page before its own scripts: the sound that really leaves
# the page (what SDL's audio callback hands the browser, block by block,
# and an analyser on everything connected to the speakers), and a share
# sheet that records what it is given.
INSTRUMENTS = r"""(() => {
  const meter = window.wwMeter = { blocks: 0, loud: 0, contexts: [] };
  const setter = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess").set;
  Object.defineProperty(ScriptProcessorNode.prototype, "onaudioprocess", {
    configurable: true,
    set(f) {
      setter.call(this, f && function (e) {
        f.call(this, e);
        let peak = 0;
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++) {
          const d = e.outputBuffer.getChannelData(c);
          for (let i = 0; i < d.length; i++) peak = Math.max(peak, Math.abs(d[i]));
        }
        meter.blocks++;
        if (peak > 1e-4) meter.loud++;
      });
    },
  });
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (destination, ...rest) {
    const result = connect.call(this, destination, ...rest);
    if (destination instanceof AudioDestinationNode) {
      const ctx = this.context;
      if (!ctx.wwAnalyser) {
        ctx.wwAnalyser = ctx.createAnalyser();
        ctx.wwAnalyser.fftSize = 2048;
        meter.contexts.push(ctx);
      }
      connect.call(this, ctx.wwAnalyser);
    }
    return result;
  };
  // The loudest sample the speakers got over the last 2048 (0 while asleep).
  meter.level = () => {
    let peak = 0;
    for (const ctx of meter.contexts) {
      if (ctx.state !== "running") continue;
      const d = new Float32Array(ctx.wwAnalyser.fftSize);
      ctx.wwAnalyser.getFloatTimeDomainData(d);
      for (const v of d) peak = Math.max(peak, Math.abs(v));
    }
    return peak;
  };
  // Until the first frame the loading bar (or a message) is on the page,
  // never a dark page.
  meter.dark = 0;
  const look = setInterval(() => {
    const canvas = document.getElementById("canvas");
    if (!canvas) return;
    if (canvas.dataset.scene) { clearInterval(look); return; }
    const shown = (id) => { const e = document.getElementById(id); return e && getComputedStyle(e).display !== "none"; };
    if (!shown("loading") && !shown("message")) meter.dark++;
  }, 50);
  window.wwShared = [];
  Object.defineProperty(Navigator.prototype, "canShare", { configurable: true,
    value: (data) => !!(data && data.files && data.files.length) });
  Object.defineProperty(Navigator.prototype, "share", { configurable: true,
    value: async (data) => {
      for (const f of data.files) {
        const b = new Uint8Array(await f.arrayBuffer());
        window.wwShared.push({ name: f.name, type: f.type, size: b.length, png: b[0] === 0x89 && b[1] === 0x50 });
      }
    } });
})();"""

COMPARE = """(async (a, b) => {
  const load = (src) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
  // Each picture averaged over a grid of 60 x 100 cells (every pixel counts
  // once, so pictures of different sizes compare fairly).
  const cells = (img) => {
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const sum = new Float64Array(60 * 100 * 3), count = new Float64Array(60 * 100);
    for (let y = 0; y < c.height; y++) {
      const row = Math.floor(y * 100 / c.height) * 60;
      for (let x = 0; x < c.width; x++) {
        const cell = row + Math.floor(x * 60 / c.width), i = (y * c.width + x) * 4;
        sum[cell * 3] += d[i]; sum[cell * 3 + 1] += d[i + 1]; sum[cell * 3 + 2] += d[i + 2];
        count[cell]++;
      }
    }
    return sum.map((v, i) => v / count[Math.floor(i / 3)]);
  };
  const [pa, pb] = [cells(await load(a)), cells(await load(b))];
  const cell = new Float64Array(60 * 100);
  let total = 0;
  for (let i = 0; i < pa.length; i++) {
    const d = Math.abs(pa[i] - pb[i]);
    total += d;
    cell[Math.floor(i / 3)] += d / 3;
  }
  cell.sort();
  return { mean: total / pa.length, p99: cell[Math.floor(cell.length * 0.99)], p995: cell[Math.floor(cell.length * 0.995)], max: cell[cell.length - 1] };
})(%s, %s)"""

# The test clock: run n frames of 1/60 s, back when they have run.
RUN_FRAMES = """new Promise((ok) => {
  Module._ww_page_run_frames(%d);
  const poll = () => Module._ww_page_frames_left() === 0 ? ok(true) : setTimeout(poll, 4);
  poll();
})"""

# Three seconds of frames on the home screen: the game's work in each call
# of the main loop (the drawing itself is the GPU process's), and the time
# from one frame's start to the next.
FRAMES = """new Promise((ok) => {
  const work = [], between = [];
  let t0 = 0;
  Module.preMainLoop = () => { const t = performance.now(); if (t0) between.push(t - t0); t0 = t; };
  Module.postMainLoop = () => { work.push(performance.now() - t0); };
  const figures = (v) => {
    v.sort((a, b) => a - b);
    return { median: +v[v.length >> 1].toFixed(2), p95: +v[Math.floor(v.length * 0.95)].toFixed(2) };
  };
  setTimeout(() => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    ok({ frames: work.length, work: figures(work), frameToFrame: figures(between) });
  }, 3000);
})"""

READ_SAVES = """(async () => {
  const digest = async (path) => {
    try {
      const b = Module.FS.readFile(path);
      const h = new Uint8Array(await crypto.subtle.digest("SHA-256", b));
      return Array.from(h.slice(0, 8), (x) => x.toString(16).padStart(2, "0")).join("");
    } catch (e) { return null; }
  };
  let settings = null;
  try { settings = JSON.parse(new TextDecoder().decode(Module.FS.readFile("/data/UserDefault.json"))); } catch (e) {}
  return { settings, photo: await digest("/data/MyImage.png"), share: await digest("/data/Image_Save.png") };
})()"""

# A setting of a former visit, saved as the game saves (the game rewrites
# its settings at launch keeping every key, so it is there after a restart
# only if the folder was read back before the game started).
SAVE_MARKER = """new Promise((ok) => {
  const path = "/data/UserDefault.json";
  const settings = JSON.parse(new TextDecoder().decode(Module.FS.readFile(path)));
  settings.webSmokeMarker = %s;
  Module.FS.writeFile(path, JSON.stringify(settings));
  Module.FS.syncfs(false, ok);
})"""


def desktop_reference(program, ref):
    """Runs PLAN headless on the desktop: its screenshots, and the taps'
    points on the screen from its recording."""
    os.makedirs(os.path.join(ref, "data"), exist_ok=True)
    script = []
    for line in PLAN.strip().splitlines():
        w = line.split()
        script.append(f"screenshot {os.path.join(ref, w[1])}.png" if w and w[0] == "screenshot" else line)
    with open(os.path.join(ref, "script.txt"), "w") as f:
        f.write("\n".join(script) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with open(os.path.join(ref, "log.txt"), "w") as log:
        r = subprocess.run([program, "--headless", "--seed", "1", "--data-dir", os.path.join(ref, "data"),
                            "--resources", os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                                        "Resources"),
                            "--script", os.path.join(ref, "script.txt"), "--record", os.path.join(ref, "record.txt")],
                           stdout=log, stderr=subprocess.STDOUT, env=env)
    if r.returncode != 0:
        with open(os.path.join(ref, "log.txt")) as log:
            sys.stderr.write(log.read())
        sys.exit("web/test: the desktop reference run failed")
    with open(os.path.join(ref, "record.txt")) as f:
        downs = [(float(w[1]), float(w[2])) for w in (line.split() for line in f) if w and w[0] == "down"]
    taps = sum(1 for line in PLAN.splitlines() if line.startswith("tap "))
    if len(downs) != taps:
        sys.exit(f"web/test: the desktop's recording has {len(downs)} taps, the plan {taps}")
    return downs


class Run:
    """The checks, the figures and what the pages say."""

    def __init__(self, out):
        self.out = out
        self.results = []
        self.errors = []
        self.console = []  # what the pages wrote to the console, errors aside
        self.figures = {}

    def check(self, ok, what):
        self.results.append((bool(ok), what))
        print(f"{'ok  ' if ok else 'FAIL'} {what}", flush=True)
        return ok

    def watch(self, page, name):
        """Every console error, exception, failed request of the page."""
        def on(method, p):
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                if p.get("type") == "error":
                    self.errors.append(f"{name}: {text}")
                else:
                    self.console.append(f"{name}: {text}")
                if VERBOSE:
                    print(f"{name}:", text, flush=True)
            elif method == "Runtime.exceptionThrown":
                d = p["exceptionDetails"]
                self.errors.append(f"{name}: " + (d.get("exception", {}).get("description") or d.get("text", "")))
            elif method == "Log.entryAdded" and p["entry"].get("level") == "error":
                self.errors.append(f"{name}: {p['entry'].get('text', '')}")
            elif method == "Network.loadingFailed" and not p.get("canceled"):
                self.errors.append(f"{name}: request failed: {p.get('errorText')}")
        page.listeners.append(on)

    def game_errors(self, page, name):
        lines = page.evaluate("Module.wwLogLines") or []
        bad = [l for l in lines if GAME_ERROR.search(l)]
        self.check(not bad, f"{name}: no error in the game's log" + (": " + " | ".join(bad[:5]) if bad else ""))


class Phone:
    """A page on a phone's viewport, played with touch."""

    def __init__(self, browser, run, name, first=False):
        self.page = browser.page(first)
        self.run, self.name = run, name
        run.watch(self.page, name)
        self.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": INSTRUMENTS})
        self.page.call("Emulation.setDeviceMetricsOverride", PHONE)
        self.page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.downloads = 0

        def on(method, p):
            if method in ("Page.downloadWillBegin", "Browser.downloadWillBegin"):
                self.downloads += 1
        self.page.listeners.append(on)

    def evaluate(self, expression, timeout=60):
        return self.page.evaluate(expression, timeout)

    def scene(self):
        return self.evaluate("document.getElementById('canvas').dataset.scene || null")

    def wait_scene(self, name, timeout=20):
        return self.page.wait_for(f"document.getElementById('canvas').dataset.scene === {json.dumps(name)}", timeout)

    def canvas_box(self):
        return self.evaluate("""(() => { const b = document.getElementById("canvas").getBoundingClientRect();
                                return { x: b.left, y: b.top, width: b.width, height: b.height }; })()""")

    def point(self, p):
        r = self.canvas_box()
        return r["x"] + p[0] / DESIGN_W * r["width"], r["y"] + (1 - p[1] / DESIGN_H) * r["height"]

    def touches(self, kind, points):
        pts = [{"x": x, "y": y, "id": i + 1, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in enumerate(points)]
        self.page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": pts})

    def frames(self, n):
        if n > 0:
            self.evaluate(RUN_FRAMES % n, timeout=120)

    def tap(self, p, second=None):
        """Down, a frame, up, a frame: the desktop driver's tap."""
        first = self.point(p)
        self.touches("touchStart", [first])
        if second:
            self.touches("touchStart", [first, self.point(second)])
        self.frames(1)
        self.touches("touchEnd", [])
        self.frames(1)

    def escape(self):
        key = {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27, "nativeVirtualKeyCode": 27}
        self.page.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", **key})
        self.page.call("Input.dispatchKeyEvent", {"type": "keyUp", **key})
        self.frames(1)

    def back_gesture(self):
        """The browser's own back, as a phone's gesture is, then a frame:
        whether the page stayed (a move within the document, no navigation)."""
        seen = []
        done = threading.Event()

        def on(method, p):
            if method in ("Page.navigatedWithinDocument", "Page.frameNavigated"):
                seen.append(method)
                done.set()
        self.page.listeners.append(on)
        try:
            self.evaluate("history.back()")
            done.wait(5)
        finally:
            self.page.listeners.remove(on)
        stayed = seen[:1] == ["Page.navigatedWithinDocument"]
        if stayed:
            time.sleep(0.1)  # the page's popstate handler
            self.frames(1)
        return stayed

    def looks_like(self, ref_dir, shot):
        png = self.page.screenshot(self.canvas_box())
        with open(os.path.join(self.run.out, f"{shot}.png"), "wb") as f:
            f.write(png)
        with open(os.path.join(ref_dir, f"{shot}.png"), "rb") as f:
            ref = f.read()
        as_url = lambda data: json.dumps("data:image/png;base64," + base64.b64encode(data).decode())
        d = self.evaluate(COMPARE % (as_url(ref), as_url(png)))
        played = self.evaluate("Module._ww_page_frames_played()")
        self.run.figures.setdefault("difference", {})[shot] = [round(d["mean"], 2), round(d["p995"], 1)]
        self.run.check(d["mean"] <= TOLERANCE and d["p995"] <= LOCAL_TOLERANCE,
                       f"{shot} looks like the desktop's at frame {played} (difference {d['mean']:.2f} of 255 "
                       f"over the picture, at most {TOLERANCE:g}; {d['p995']:.1f} in its worst part, at most "
                       f"{LOCAL_TOLERANCE:g})")

    def sound(self):
        return self.evaluate("""(() => ({ state: window.Module && Module.SDL2 && Module.SDL2.audioContext
            ? Module.SDL2.audioContext.state : null, blocks: wwMeter.blocks, loud: wwMeter.loud,
            level: wwMeter.level() }))()""")

    def minimised(self, on):
        w = self.page.browser.call("Browser.getWindowForTarget", {"targetId": self.page.target})
        self.page.browser.call("Browser.setWindowBounds",
                               {"windowId": w["windowId"], "bounds": {"windowState": "minimized" if on else "normal"}})
        return self.page.wait_for(f"document.visibilityState === {json.dumps('hidden' if on else 'visible')}", 5)


def first_visit(browser, run, url):
    """The first visit on a fast-4G line, then the service worker's install."""
    phone = Phone(browser, run, "first visit", first=True)
    phone.page.call("Network.emulateNetworkConditions", FAST_4G)
    phone.page.load("Page.navigate", {"url": url})
    run.check(phone.wait_scene("SplashScreen", 30), "the splash screen is drawn")
    run.check(phone.wait_scene("MainScreen", 30), "the splash gives way to the home screen")
    dark = phone.evaluate("wwMeter.dark")
    run.check(dark == 0, f"the loading bar stays until the first frame ({dark * 50} ms of a dark page)")
    times = phone.evaluate("Module.wwTimes")
    first = times.get("firstFrame")
    home = next((t for s, t in times.get("scenes", []) if s == "MainScreen"), None)
    loaded = phone.evaluate("""(() => {
        const first = Module.wwTimes.firstFrame;
        const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
        return { before: entries.filter((e) => e.responseEnd <= first).reduce((n, e) => n + e.transferSize, 0),
                 files: entries.filter((e) => e.responseEnd <= first).map((e) => e.name.split("/").pop()) };
      })()""")
    run.figures.update({"firstFrameMs": first, "homeMs": home, "bytesBeforeFirstFrame": loaded["before"],
                        "filesBeforeFirstFrame": loaded["files"]})
    later = [f for f in loaded["files"] if f.endswith(".data") and not f.startswith("boot")]
    run.check(loaded["before"] <= BYTES_BEFORE_FIRST_FRAME and not later,
              f"on 9 Mbit/s with 60 ms only the boot package comes before the first frame: "
              f"{loaded['before'] / 1e6:.2f} MB (at most {BYTES_BEFORE_FIRST_FRAME / 1e6:.1f})"
              + (f", not {', '.join(later)}" if later else ""))
    run.check(first is not None and home is not None, "the first frame and the home screen come")
    print(f"figures: first frame {first} ms, home {home} ms on 9 Mbit/s with 60 ms "
          f"(goals {FIRST_FRAME_MS} and {HOME_MS} ms)")
    run.check(phone.page.wait_for("Module.wwTimes.allPackages", 60), "every package arrives on that line")
    run.figures["packagesMs"] = phone.evaluate("Module.wwTimes.packages")
    phone.page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                         "uploadThroughput": -1})
    run.check(phone.page.wait_for("!!navigator.serviceWorker.controller", 60), "the service worker controls the page")
    run.figures["homeFrameMs"] = phone.evaluate(FRAMES)
    manifest = phone.page.call("Page.getAppManifest")
    data = json.loads(manifest.get("data") or "{}")
    sizes = {i.get("sizes") for i in data.get("icons", [])}
    problems = [e.get("message") for e in manifest.get("errors", [])]
    run.check(not problems and data.get("display") == "standalone" and data.get("orientation") == "portrait"
              and {"192x192", "512x512"} <= sizes and data.get("name") and data.get("theme_color"),
              "the manifest is valid: a name, standalone, portrait, theme colours, icons of 192 and 512"
              + (f" ({'; '.join(problems)})" if problems else ""))
    icons_ok = phone.evaluate("""Promise.all(%s.map((i) => fetch(i.src).then((r) => r.ok && r.headers.get("Content-Type") === "image/png")))
                                 .then((v) => v.every(Boolean))""" % json.dumps(data.get("icons", [])))
    run.check(icons_ok, "its icons are there")
    run.game_errors(phone.page, "first visit")
    return phone


def touch_first(phone, run):
    """One finger plays: nothing of the page moves, selects or pops up, and
    the full-screen button does what it says."""
    page = phone.evaluate("""(() => {
        const style = (e) => getComputedStyle(e);
        const c = document.getElementById("canvas"), b = document.body, h = document.documentElement;
        const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
        c.dispatchEvent(menu);
        return { touch: [style(c).touchAction, style(b).touchAction, style(h).touchAction],
                 select: style(b).userSelect, overscroll: style(b).overscrollBehaviorY,
                 scrolls: h.scrollHeight > innerHeight || h.scrollWidth > innerWidth,
                 zoom: /user-scalable=no/.test(document.querySelector("meta[name=viewport]").content),
                 menu: menu.defaultPrevented };
      })()""")
    run.check(page["touch"] == ["none"] * 3 and page["select"] == "none" and page["overscroll"] == "none"
              and not page["scrolls"] and page["zoom"] and page["menu"],
              f"no scroll, zoom, pull-to-refresh, selection or long-press menu ({page})")
    box = phone.evaluate("""(() => { const r = document.getElementById("fullscreen").getBoundingClientRect();
                              return r.width ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : null; })()""")
    if run.check(box, "a full-screen button sits beside the game"):
        phone.touches("touchStart", [(box["x"], box["y"])])
        phone.touches("touchEnd", [])
        full = phone.page.wait_for("!!document.fullscreenElement", 5)
        run.check(full, "and a touch on it goes full screen")
        phone.evaluate("document.fullscreenElement && document.exitFullscreen()")
        run.check(phone.page.wait_for("!document.fullscreenElement", 5), "and back")


def play(phone, run, ref, taps, until=None, checks=True):
    """PLAN on the game's clock, step by step as the desktop played it."""
    run.check(phone.page.wait_for("window.Module && Module.calledRun", 30), "the game starts with the network gone")
    tap_index = 0
    directive, ref_dir = None, ref
    for line in PLAN.strip().splitlines():
        w = line.split()
        if line.startswith("# page:"):
            directive = w[2:]
            continue
        if not w or line.startswith("#") or w[0] == "space":
            continue
        op = w[0]
        todo, directive = directive, None
        if op == "wait":
            phone.frames(round(float(w[1]) * 60))
        elif op == "tap":
            p = taps[tap_index]
            tap_index += 1
            if checks and todo and todo[0] == "first-touch":
                before = phone.sound()
                run.check(before["state"] == "suspended" and before["loud"] == 0,
                          f"no sound before the first touch (the page's audio is {before['state']})")
            if checks and todo and todo[0] == "landscape":
                landscape(phone, run)
            if todo and todo[0] == "second-finger":
                # On an empty spot, with a second finger on the next tap's
                # target (the bath's vignette), which the game must not see.
                phone.tap(p, taps[tap_index])
            else:
                phone.tap(p)
            if checks and todo and todo[0] == "first-touch":
                running = phone.page.wait_for("""Module.SDL2 && Module.SDL2.audioContext.state === "running"
                                                 && wwMeter.loud > 0 && wwMeter.level() > 1e-4""", 3)
                s = phone.sound()
                run.check(running, f"the sound starts on the first touch (audio {s['state']}, {s['loud']} of "
                                   f"{s['blocks']} blocks with sound, level {s['level']:.3f} at the speakers)")
        elif op == "key":
            if todo == ["back-gesture"]:
                stayed = phone.back_gesture()
                if checks:
                    run.check(stayed, "the phone's back gesture stays on the page")
            else:
                phone.escape()
        elif op == "background":
            if checks:
                hidden(phone, run)
        elif op == "foreground":
            pass  # with the tab shown again, in hidden()
        elif op == "expect":
            now = phone.scene()
            what = {"MainScreen": "home", "LevelScreen": "the map"}.get(w[2], w[2]) + " is on the screen"
            if todo and todo[0] == "says":
                what = " ".join(todo[1:])
            run.check(now == w[2], what + ("" if now == w[2] else f" (the canvas shows {now})"))
        elif op == "screenshot":
            phone.looks_like(ref_dir, w[1])
            if w[1] == until:
                return
        if todo and todo[0] == "saved":
            name = todo[1]
            shared = phone.evaluate(f"wwShared.filter((s) => s.name === {json.dumps(name)})")
            run.check(shared and all(s["png"] and s["type"] == "image/png" for s in shared),
                      f"{name} goes to the share sheet as a PNG")
    run.check(phone.downloads == 0, f"nothing was downloaded ({phone.downloads} downloads)")


def hidden(phone, run):
    """The tab hidden for a second and a half: silent, the game paused."""
    run.check(phone.minimised(True), "the tab is hidden")
    time.sleep(0.2)
    before = phone.sound()
    time.sleep(1.5)
    during = phone.sound()
    settings = phone.evaluate(READ_SAVES)["settings"] or {}
    run.check(phone.minimised(False), "and shown again")
    time.sleep(0.3)
    after = phone.sound()
    run.check(during["loud"] == before["loud"] and during["state"] != "running",
              f"a hidden tab is silent ({during['loud'] - before['loud']} blocks with sound in 1.5 s, "
              f"audio {during['state']})")
    run.check(settings.get("isResumeOnLangChange") is False, "the game went to the background")
    later = phone.page.wait_for("wwMeter.loud > %d && wwMeter.level() > 1e-4" % after["loud"], 3)
    run.check(later, f"the sound comes back with the tab (audio {after['state']})")


def landscape(phone, run):
    """Turned sideways and back: the game keeps its shape, a sign asks to turn it."""
    phone.page.call("Emulation.setDeviceMetricsOverride", {**PHONE, "width": PHONE["height"], "height": PHONE["width"],
                                                           "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    time.sleep(0.3)
    box = phone.canvas_box()
    sign = phone.evaluate("getComputedStyle(document.getElementById('turn')).display")
    png = phone.page.screenshot()
    with open(os.path.join(run.out, "landscape.png"), "wb") as f:
        f.write(png)
    run.check(abs(box["width"] / box["height"] - 0.6) < 0.01 and box["height"] <= PHONE["width"] + 0.5 and sign == "flex",
              f"held sideways the game keeps 3:5 ({box['width']:.0f} x {box['height']:.0f}) and a sign asks to turn it")
    phone.page.call("Emulation.setDeviceMetricsOverride", {**PHONE, "screenOrientation":
                                                           {"type": "portraitPrimary", "angle": 0}})
    time.sleep(0.3)
    box = phone.canvas_box()
    backing = phone.evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()")
    run.check(abs(box["width"] - PHONE["width"]) < 1 and
              phone.evaluate("getComputedStyle(document.getElementById('turn')).display") == "none",
              f"upright again it fills the width ({box['width']:.0f} x {box['height']:.0f}, drawn at "
              f"{backing[0]} x {backing[1]})")


def keeps_saves(browser, run, phone, url, site):
    """A setting and the photo through a reload, a second tab and an update."""
    marker = f"saved before the reload {time.time()}"
    phone.evaluate(SAVE_MARKER % json.dumps(marker))
    saved = phone.evaluate(READ_SAVES)
    run.check(saved["photo"] and saved["share"], "the photo and the share picture are in /data")

    def same(page, what):
        now = page.evaluate(READ_SAVES)
        ok = (now["settings"] or {}).get("webSmokeMarker") == marker and now["photo"] == saved["photo"]
        run.check(ok, f"the setting and the photo survive {what}")

    phone.page.load("Page.navigate", {"url": url})
    run.check(phone.wait_scene("MainScreen", 30), "the reloaded page reaches the home screen")
    same(phone, "a reload")

    second = Phone(browser, run, "second tab")
    second.page.load("Page.navigate", {"url": url})
    waits = second.page.wait_for("""getComputedStyle(document.getElementById("message")).display === "block"
                                    && /another tab/.test(document.getElementById("message").textContent)""", 10)
    run.check(waits and not second.scene() and phone.scene(),
              "a second tab says the game is open in another and does not start it; the first plays on")
    second.evaluate("document.querySelector('#message button').click()")
    run.check(second.wait_scene("MainScreen", 30), "asked to, the second tab takes over")
    run.check(phone.page.wait_for("/went on in another tab/.test(document.getElementById('message').textContent)", 10),
              "and the first says where the game went")
    same(second, "a second tab")
    phone.page.close()

    # A new version of the site: a new page and service worker.
    old = second.evaluate("Module.wwVersion")
    new = old + "-update"
    for name in ("index.html", "sw.js"):
        path = os.path.join(site, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))
        if os.path.exists(path + ".gz"):
            os.remove(path + ".gz")
    version = None
    for _ in range(4):
        second.page.load("Page.reload", {})
        second.wait_scene("MainScreen", 30)
        version = second.evaluate("window.Module && Module.wwVersion")
        if version == new:
            break
        time.sleep(1)
    caches = second.evaluate("caches.keys()")
    run.check(version == new and caches == ["whiskerwell-" + new],
              f"an update of the site replaces the old version whole at the next start ({version}, caches {caches})")
    same(second, "the update")
    return second


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site_dir, program, out = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    t0 = time.monotonic()
    ref = os.path.join(out, "desktop")
    taps = desktop_reference(program, ref)
    # A copy of the site, which the test updates.
    site = os.path.join(out, "site")
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(site_dir, site)
    server = serve.server(site)
    port = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{port}/"

    run = Run(out)
    browser = cdp.Browser(os.path.join(out, "chromium.log"))
    browser.call("Browser.setDownloadBehavior", {"behavior": "deny", "eventsEnabled": True})
    try:
        phone = first_visit(browser, run, url)
        server.shutdown()
        server.server_close()
        phone.page.load("Page.navigate", {"url": url + "?test&seed=1"})
        play(phone, run, ref, taps)
        run.game_errors(phone.page, "offline play")
        server = serve.server(site, port)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        last = keeps_saves(browser, run, phone, url, site)
        run.game_errors(last.page, "second tab")
        # A child faster than the network: every package after the first
        # fetched when the game first reads one of its files.
        last.page.load("Page.navigate", {"url": url + "?test&seed=1&fetch=on-demand"})
        play(last, run, ref, taps, until="bath", checks=False)
        now = last.evaluate("Module.wwTimes.fallback")
        run.check(now == ["home", "map", "bath"] or now == ["map", "bath"],
                  f"the map and the bath look right with their packages fetched when the game first read them ({now})")
        run.game_errors(last.page, "files one by one")
        touch_first(last, run)
    except Exception as e:  # noqa: BLE001 - any failure of the run is reported as one
        run.check(False, f"the run went through ({type(e).__name__}: {e})")
    finally:
        run.check(not run.errors, "no error in the pages" + (": " + " | ".join(run.errors[:8]) if run.errors else ""))
        run.check(not run.console, "the development log stays out of the console" +
                  (": " + " | ".join(run.console[:5]) if run.console else ""))
        browser.close()
        server.shutdown()
    run.figures["seconds"] = round(time.monotonic() - t0, 1)
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(run.figures, f, indent=2)
        f.write("\n")
    print("figures:", json.dumps(run.figures))
    failed = sum(1 for ok, _ in run.results if not ok)
    print(f"web: {len(run.results) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

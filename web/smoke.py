#!/usr/bin/env python3
"""The browser build in headless Chromium: the page loads, the splash gives
way to the home screen, a tap on the play sign opens the map, a tap on the
bath's vignette opens the bath, each screen looks like the desktop's headless
screenshot of the same moment, nothing is reported as an error, and the
settings are kept in IndexedDB and read back after a reload.

    python3 web/smoke.py SITE_DIR REF_DIR OUT_DIR      (web/test runs it)

REF_DIR holds the desktop's home.png, map.png, bath.png, home-off.png and
record.txt (its recorded taps, in design points). Only Python's standard
library: Chromium is driven over its DevTools protocol through a pair of
pipes (--remote-debugging-pipe), so it opens no debugging port at all, and
the site is served on 127.0.0.1 only.
"""
import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

DESIGN_W, DESIGN_H = 768, 1024
# Mean difference of the two pictures, each shrunk to 60x100, per channel
# (0..255). The same screen drawn by WebGL and by desktop GL differs by a few
# units; another screen differs by tens.
TOLERANCE = float(os.environ.get("WW_WEB_TOLERANCE", "12"))
VERBOSE = bool(os.environ.get("WW_WEB_VERBOSE"))
VIEW_W, VIEW_H = 600, 1000


class Site(http.server.SimpleHTTPRequestHandler):
    """The static folder; the handler keeps requests inside it."""
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".png": "image/png", "": "application/octet-stream"}

    def log_message(self, *args):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium and one page in it, spoken to over the DevTools
    protocol: JSON messages, each ended by a NUL byte, Chromium reading
    the commands on its fd 3 and writing answers and events on its fd 4."""

    def __init__(self, log_path):
        self.profile = tempfile.mkdtemp(prefix="whiskerwell-chromium.")
        to_child_r, to_child_w = os.pipe()
        from_child_r, from_child_w = os.pipe()

        def wire():  # in the child, before exec: the pipes onto fds 3 and 4
            a = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [os.environ.get("WW_CHROMIUM", "/usr/bin/chromium"), "--headless", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=no-user-gesture-required", f"--window-size={VIEW_W},{VIEW_H}",
                # Nothing leaves the machine, and a page out of sight runs at full speed.
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--disable-extensions", "--disable-breakpad", "--disable-crash-reporter",
                "--metrics-recording-only", "--password-store=basic", "--use-mock-keychain",
                "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
                "--disable-renderer-backgrounding", "--disable-dev-shm-usage",
                "--force-color-profile=srgb", "--hide-scrollbars", "--mute-audio", "about:blank"]
        self.log_path = log_path
        self.log = open(log_path, "wb")
        try:
            self.proc = subprocess.Popen(args, preexec_fn=wire, close_fds=False, stdin=subprocess.DEVNULL,
                                         stdout=self.log, stderr=subprocess.STDOUT)
        except OSError as e:
            sys.exit(f"web/test: cannot start the browser {args[0]}: {e} (web/build installs Debian's chromium)")
        os.close(to_child_r)
        os.close(from_child_w)
        self.out = os.fdopen(to_child_w, "wb", buffering=0)
        self.inp = os.fdopen(from_child_r, "rb", buffering=0)
        self.next_id = 0
        self.lock = threading.Lock()
        self.waiting = {}
        self.listeners = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.session = None

    def _read(self):
        buf = b""
        while True:
            chunk = self.inp.read(1 << 16)
            if not chunk:
                break
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                if "id" in msg:
                    with self.lock:
                        box = self.waiting.pop(msg["id"], None)
                    if box:
                        box.put(msg)
                else:
                    for f in list(self.listeners):
                        f(msg["method"], msg.get("params", {}))
        with self.lock:
            for box in self.waiting.values():
                box.put({"error": {"message": "the browser closed its end"}})
            self.waiting.clear()

    def call(self, method, params=None, timeout=60, page=True):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
            box = queue.Queue()
            self.waiting[mid] = box
        msg = {"id": mid, "method": method, "params": params or {}}
        if page and self.session:
            msg["sessionId"] = self.session
        try:
            self.out.write(json.dumps(msg).encode() + b"\0")
        except BrokenPipeError:
            raise RuntimeError(f"{method}: the browser is gone (its output is in {self.log_path})")
        try:
            answer = box.get(timeout=timeout)
        except queue.Empty:
            raise RuntimeError(f"{method}: no answer from the browser in {timeout} s")
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def open_page(self):
        pages = [t for t in self.call("Target.getTargets", page=False)["targetInfos"] if t["type"] == "page"]
        target = pages[0]["targetId"] if pages else self.call(
            "Target.createTarget", {"url": "about:blank"}, page=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 page=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": VIEW_W, "height": VIEW_H, "deviceScaleFactor": 1, "mobile": False})

    def evaluate(self, expression, timeout=60):
        r = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True},
                      timeout=timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise RuntimeError(f"in the page: {d.get('exception', {}).get('description') or d.get('text')}")
        return r.get("result", {}).get("value")

    def load(self, method, params):
        """Page.navigate or Page.reload, back when the page's load event fired."""
        loaded = threading.Event()

        def on(m, p):
            if m == "Page.loadEventFired":
                loaded.set()
        self.listeners.append(on)
        try:
            self.call(method, params)
            if not loaded.wait(60):
                raise RuntimeError(f"{method}: the page did not load in 60 s")
        finally:
            self.listeners.remove(on)

    def close(self):
        try:
            self.call("Browser.close", page=False, timeout=10)
        except RuntimeError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


def recorded_taps(record):
    """The recording's touch-downs, in order: play sign, bath, music, voice."""
    downs = []
    with open(record) as f:
        for line in f:
            w = line.split()
            if w and w[0] == "down":
                downs.append((float(w[1]), float(w[2])))
    if len(downs) != 4:
        sys.exit(f"web/test: expected 4 taps in the desktop's recording {record}, found {len(downs)}")
    return dict(zip(("play", "bath", "music", "voice"), downs))


COMPARE = """(async (a, b) => {
  const load = (src) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
  const pixels = (img) => {
    const c = document.createElement("canvas");
    c.width = 60; c.height = 100;
    const g = c.getContext("2d");
    g.imageSmoothingQuality = "high";  // averaged, not sampled: a bubble more is no difference
    g.drawImage(img, 0, 0, 60, 100);
    return g.getImageData(0, 0, 60, 100).data;
  };
  const [pa, pb] = [pixels(await load(a)), pixels(await load(b))];
  let sum = 0, n = 0;
  for (let i = 0; i < pa.length; i += 4)
    for (let k = 0; k < 3; k++, n++) sum += Math.abs(pa[i + k] - pb[i + k]);
  return sum / n;
})(%s, %s)"""

# IDBFS keeps each file of /data as a record keyed by its path.
STORED_SETTINGS = """new Promise((ok) => {
  const open = indexedDB.open("/data");
  open.onerror = () => ok(null);
  open.onsuccess = () => {
    try {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/UserDefault.json");
      get.onsuccess = () => ok(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => ok(null);
    } catch (e) { ok(null); }
  };
})"""

# The page's frames on the map: the game's work in each call of the main
# loop (the drawing itself is done by the browser's GPU process), and the
# time from one frame's start to the next, as the desktop's frame log counts.
MAP_FRAMES = """new Promise((ok) => {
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

# A setting of a former visit, saved as the game saves.
SAVE_MARKER = """new Promise((ok) => {
  const path = "/data/UserDefault.json";
  const settings = JSON.parse(new TextDecoder().decode(Module.FS.readFile(path)));
  settings.webSmokeMarker = %s;
  Module.FS.writeFile(path, JSON.stringify(settings));
  Module.FS.syncfs(false, ok);
})"""


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, ref_dir, out_dir = (os.path.abspath(a) for a in sys.argv[1:])
    taps = recorded_taps(os.path.join(ref_dir, "record.txt"))
    results = []  # (ok, what)

    def check(ok, what):
        results.append((bool(ok), what))
        print(f"{'ok  ' if ok else 'FAIL'} {what}", flush=True)
        return ok

    browser = Browser(os.path.join(out_dir, "chromium.log"))
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    errors = []

    def on_event(method, p):
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            if p.get("type") == "error":
                errors.append(text)
            if VERBOSE:
                print("page:", text, flush=True)
        elif method == "Runtime.exceptionThrown":
            d = p["exceptionDetails"]
            errors.append(d.get("exception", {}).get("description") or d.get("text", "an exception"))
        elif method == "Log.entryAdded" and p["entry"].get("level") == "error":
            errors.append(p["entry"].get("text", ""))
        elif method == "Network.loadingFailed":
            errors.append(f"request failed: {p.get('errorText')}")
    browser.listeners.append(on_event)

    def scene():
        return browser.evaluate("document.getElementById('canvas') && document.getElementById('canvas').dataset.scene")

    def scene_is(name, timeout=15):
        end = time.monotonic() + timeout
        now = None
        while time.monotonic() < end:
            now = scene()
            if now == name:
                return True, name
            time.sleep(0.05)
        return False, now

    def expect_scene(name, what, timeout=15):
        ok, now = scene_is(name, timeout)
        return check(ok, what if ok else f"{what} (after {timeout} s the canvas shows {now!r}, not {name!r})")

    def canvas_box():
        return browser.evaluate("""(() => { const b = document.getElementById("canvas").getBoundingClientRect();
                                    return { x: b.left, y: b.top, w: b.width, h: b.height }; })()""")

    def tap(p):
        """A tap at a point of the design space (y up), as a finger would."""
        r = canvas_box()
        x = r["x"] + p[0] / DESIGN_W * r["w"]
        y = r["y"] + (1 - p[1] / DESIGN_H) * r["h"]
        browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        browser.call("Input.dispatchMouseEvent",
                     {"type": "mousePressed", "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})
        time.sleep(0.06)
        browser.call("Input.dispatchMouseEvent",
                     {"type": "mouseReleased", "x": x, "y": y, "button": "left", "buttons": 0, "clickCount": 1})

    def back_key():
        key = {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27, "nativeVirtualKeyCode": 27}
        browser.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", **key})
        browser.call("Input.dispatchKeyEvent", {"type": "keyUp", **key})

    def looks_like(ref, shot):
        r = canvas_box()
        png = base64.b64decode(browser.call("Page.captureScreenshot", {
            "format": "png", "clip": {"x": r["x"], "y": r["y"], "width": r["w"], "height": r["h"], "scale": 1}})["data"])
        with open(os.path.join(out_dir, f"{shot}.png"), "wb") as f:
            f.write(png)
        with open(os.path.join(ref_dir, f"{ref}.png"), "rb") as f:
            ref_png = f.read()
        as_url = lambda data: json.dumps("data:image/png;base64," + base64.b64encode(data).decode())
        diff = browser.evaluate(COMPARE % (as_url(ref_png), as_url(png)))
        check(diff <= TOLERANCE,
              f"{shot} looks like the desktop's (mean difference {diff:.1f} of 255, at most {TOLERANCE:g})")

    figures = {}
    try:
        browser.open_page()
        start = time.monotonic()
        browser.load("Page.navigate", {"url": url})
        ok = expect_scene("SplashScreen", "the splash screen is drawn", 60)
        figures["firstFrameMs"] = round((time.monotonic() - start) * 1000)
        expect_scene("MainScreen", "the splash gives way to the home screen", 20)
        time.sleep(3.5)  # the title spells itself out
        looks_like("home", "home")
        stored = browser.evaluate(STORED_SETTINGS)
        check(stored is not None and "IsAppOpenFirsTime_Spine" in stored,
              "the settings saved at launch are kept in IndexedDB")

        tap(taps["play"])
        expect_scene("LevelScreen", "a tap on the play sign opens the map")
        time.sleep(3)
        looks_like("map", "map")
        figures["mapFrameMs"] = browser.evaluate(MAP_FRAMES)

        tap(taps["bath"])
        expect_scene("Phase1_CatCleanView", "a tap on the bath's vignette opens the bath")
        time.sleep(3)
        looks_like("bath", "bath")

        # Back home, the music and voice switches off.
        back_key()
        expect_scene("LevelScreen", "the back key goes back to the map")
        time.sleep(3)
        back_key()
        expect_scene("MainScreen", "and again to the home screen")
        time.sleep(3)
        tap(taps["music"])
        time.sleep(0.7)
        tap(taps["voice"])
        time.sleep(3)
        looks_like("home-off", "home-switches-off")

        # After a reload the game starts on the setting of the former visit
        # (it rewrites its settings at launch, keeping every key, so the key
        # is gone if the folder was not read back before the start).
        marker = f"saved before the reload {time.time()}"
        browser.evaluate(SAVE_MARKER % json.dumps(marker))
        browser.load("Page.reload", {})
        expect_scene("MainScreen", "the reloaded page reaches the home screen", 60)
        after = browser.evaluate("""(() => { try {
            return JSON.parse(new TextDecoder().decode(Module.FS.readFile("/data/UserDefault.json")));
          } catch (e) { return null; } })()""")
        check(after is not None and after.get("webSmokeMarker") == marker
              and after.get("IsAppOpenFirsTime_Spine") is False, "the settings survive a reload")
    except Exception as e:  # noqa: BLE001 - any failure of the run is reported as one
        check(False, f"the run went through ({e})")
    finally:
        check(not errors, "no error in the page" + (": " + " | ".join(errors) if errors else ""))
        browser.close()
        server.shutdown()

    with open(os.path.join(out_dir, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
        f.write("\n")
    print("figures:", json.dumps(figures))
    failed = sum(1 for ok, _ in results if not ok)
    print(f"web: {len(results) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

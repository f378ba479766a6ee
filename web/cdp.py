"""Headless Chromium spoken to over its DevTools protocol with Python's
standard library alone: JSON messages, each ended by a NUL byte, Chromium
reading the commands on its fd 3 and writing answers and events on its fd 4
(--remote-debugging-pipe), so it opens no debugging port at all. Used by
web/smoke.py."""
import base64
import fcntl
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


class Browser:
    """One Chromium with a fresh profile; pages are opened with page()."""

    def __init__(self, log_path, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="whiskerwell-chromium.")
        to_child_r, to_child_w = os.pipe()
        from_child_r, from_child_w = os.pipe()

        def wire():  # in the child, before exec: the pipes onto fds 3 and 4
            a = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [os.environ.get("WW_CHROMIUM", "/usr/bin/chromium"), "--headless", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                # What a family's browser does: sound waits for a gesture.
                "--autoplay-policy=document-user-activation-required",
                # Nothing leaves the machine.
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--disable-extensions", "--disable-breakpad", "--disable-crash-reporter",
                "--metrics-recording-only", "--password-store=basic", "--use-mock-keychain",
                "--disable-dev-shm-usage", "--force-color-profile=srgb", "--hide-scrollbars", "--mute-audio",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.log_path = log_path
        self.log = open(log_path, "wb")
        try:
            self.proc = subprocess.Popen(args, preexec_fn=wire, close_fds=False, stdin=subprocess.DEVNULL,
                                         stdout=self.log, stderr=subprocess.STDOUT)
        except OSError as e:
            raise SystemExit(f"web/test: cannot start the browser {args[0]}: {e} (web/build installs Debian's chromium)")
        os.close(to_child_r)
        os.close(from_child_w)
        self.out = os.fdopen(to_child_w, "wb", buffering=0)
        self.inp = os.fdopen(from_child_r, "rb", buffering=0)
        self.next_id = 0
        self.lock = threading.Lock()
        self.waiting = {}
        self.listeners = []  # f(method, params, session_id)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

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
                        f(msg["method"], msg.get("params", {}), msg.get("sessionId"))
        with self.lock:
            for box in self.waiting.values():
                box.put({"error": {"message": "the browser closed its end"}})
            self.waiting.clear()

    def call(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
            box = queue.Queue()
            self.waiting[mid] = box
        msg = {"id": mid, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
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

    def page(self, first=False):
        """A page (the first tab when asked, else a new one)."""
        target = None
        if first:
            pages = [t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            target = pages[0]["targetId"] if pages else None
        if not target:
            target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        return Page(self, target)

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except RuntimeError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, target):
        self.browser, self.target = browser, target
        self.session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.listeners = []  # f(method, params)
        browser.listeners.append(lambda m, p, s: [f(m, p) for f in list(self.listeners)] if s == self.session else None)
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable")

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=60):
        r = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True},
                      timeout=timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise RuntimeError(f"in the page: {d.get('exception', {}).get('description') or d.get('text')}")
        return r.get("result", {}).get("value")

    def load(self, method, params, timeout=60):
        """Page.navigate or Page.reload, back when the page's load event fired."""
        loaded = threading.Event()

        def on(m, p):
            if m == "Page.loadEventFired":
                loaded.set()
        self.listeners.append(on)
        try:
            self.call(method, params)
            if not loaded.wait(timeout):
                raise RuntimeError(f"{method}: the page did not load in {timeout} s")
        finally:
            self.listeners.remove(on)

    def wait_for(self, expression, timeout=30, step=0.05):
        """Polls a page expression until it is truthy; its last value."""
        end = time.monotonic() + timeout
        value = None
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(step)
        return value

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", params)["data"])

    def close(self):
        try:
            self.browser.call("Target.closeTarget", {"targetId": self.target}, timeout=10)
        except RuntimeError:
            pass

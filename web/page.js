// Whiskerwell's page: loads the game (its WebAssembly and the first package
// of pictures before the first frame, the other packages after it, in the
// order the child meets the screens), keeps the saves in IndexedDB, lets one
// tab play at a time, wakes the sound on the first touch, sends the game to
// the background when the tab is hidden, turns the phone's back gesture
// into the back key, and installs the service worker that keeps it offline.
// web/make_site.py writes it into index.html with the site's description.
"use strict";
(function () {
  const site = JSON.parse(document.getElementById("site").textContent);
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  const messageBox = document.getElementById("message");
  const fullscreenButton = document.getElementById("fullscreen");
  const LOCK = "whiskerwell-game";
  const TAKE_OVER = "whiskerwell.take-over";
  const RESOURCES = "/Resources/";

  // The game's development log stays out of the console unless the page
  // is opened with ?log; it is kept here (Module.wwLogLines) for a look
  // from the console or a test. What is an error is logged as one.
  const showLog = params.has("log");
  const logLines = [];
  function devLog(text) {
    if (logLines.length < 20000) logLines.push(String(text));
    if (showLog) console.log(text);
  }
  function pageError(text) {
    logLines.push("error: " + text);
    console.error("Whiskerwell: " + text);
  }

  // What the page has measured, in ms since the page started (tests read it).
  const times = { packages: {}, fallback: [] };
  const since = () => Math.round(performance.now());

  function showMessage(text, button, onButton) {
    loading.style.display = "none";
    canvas.style.display = "none";
    messageBox.firstElementChild.textContent = text;
    const b = messageBox.querySelector("button");
    b.hidden = !button;
    b.textContent = button || "";
    b.onclick = onButton || null;
    messageBox.style.display = "block";
  }
  function hideMessage() {
    messageBox.style.display = "none";
    canvas.style.display = "";
  }
  document.addEventListener("contextmenu", (e) => e.preventDefault());

  if (!window.WebGLRenderingContext) {
    showMessage("Whiskerwell needs WebGL, which this browser does not have. Try another browser.");
    return;
  }
  canvas.addEventListener("webglcontextcreationerror", () => {
    pageError("WebGL could not start");
    showMessage("Whiskerwell needs WebGL, which this browser has switched off. " +
                "Try another browser, or turn on hardware acceleration.");
  });
  canvas.addEventListener("webglcontextlost", (e) => {
    pageError("the drawing surface was lost");
    showMessage("The drawing surface was lost.", "Reload", () => location.reload());
    e.preventDefault();
  });

  // ---- Fetching -------------------------------------------------------

  // A file of the site with its bytes counted as they come (`size` is what
  // the site's description says it holds, before any compression).
  async function fetchBytes(url, size, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    let data = new Uint8Array(size), got = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (got + value.length > data.length) {
        const bigger = new Uint8Array(Math.max(got + value.length, data.length * 2));
        bigger.set(data.subarray(0, got));
        data = bigger;
      }
      data.set(value, got);
      got += value.length;
      if (onBytes) onBytes(value.length);
    }
    if (got !== size) throw new Error(`${url}: ${got} bytes instead of ${size}`);
    return data;
  }

  // The loading bar: the WebAssembly and the first package. It stays until
  // the game has drawn its first frame.
  const toLoad = site.game.wasmSize + site.packages[0].size;
  let loaded = 0;
  function progress(n) {
    loaded += n;
    bar.style.width = Math.min(100, (100 * loaded) / toLoad) + "%";
  }

  // ---- The resources in /Resources ------------------------------------

  // Every file of every package is in /Resources from the start, with its
  // size; its bytes come with its package. The game reads its files
  // synchronously, so a file read before its package arrived (a child
  // faster than the network) brings its whole package there and then, in
  // one synchronous fetch: the game waits once, and the package's other
  // files are in with it. (Browsers give such a fetch to their own cache,
  // which joins it to the package's download under way, not to the service
  // worker; offline, every package comes from the worker's cache within a
  // moment of the start.)
  let fileOps = null;
  const lazyOps = {};
  function fill(node, bytes) {
    delete node.wwPending;
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.stream_ops = fileOps;
  }
  function fetchNow(node) {
    const pkg = node.wwPending.pkg;
    times.fallback.push(pkg.name);
    devLog(`${node.name} read before its package "${pkg.name}" arrived: fetching the package now`);
    let bytes = null;
    try {
      const xhr = new XMLHttpRequest();
      xhr.open("GET", pkg.url, false);
      xhr.overrideMimeType("text/plain; charset=x-user-defined");
      xhr.send();
      const text = xhr.responseText;
      if (xhr.status === 200 && text.length === pkg.size) {
        bytes = new Uint8Array(pkg.size);
        for (let i = 0; i < pkg.size; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      } else {
        pageError(`could not fetch the package "${pkg.name}" for ${node.name}: ${xhr.status} ${xhr.statusText}`);
      }
    } catch (e) {
      pageError(`could not fetch the package "${pkg.name}" for ${node.name}: ${e}`);
    }
    if (bytes) {
      unpack(pkg, bytes);
    } else {
      fill(node, new Uint8Array(0));  // the game says it cannot read it, once
    }
  }
  function makeFiles(packages) {
    const FS = Module.FS;
    FS.mkdir("/Resources");
    for (const pkg of packages) {
      for (const [name, offset, size] of pkg.files) {
        const node = FS.createFile("/Resources", name, null, true, false);
        if (!fileOps) {
          fileOps = node.stream_ops;
          for (const op of ["read", "mmap"]) {
            lazyOps[op] = function (stream, ...rest) {
              if (stream.node.wwPending) fetchNow(stream.node);
              return fileOps[op](stream, ...rest);
            };
          }
          Object.setPrototypeOf(lazyOps, fileOps);
        }
        node.usedBytes = size;
        node.wwPending = { pkg, offset, size };
        node.stream_ops = lazyOps;
      }
    }
  }
  function unpack(pkg, data) {
    if (times.packages[pkg.name] !== undefined) return;  // fetched already, when the game needed it
    for (const [name, offset, size] of pkg.files) {
      const node = Module.FS.lookupPath(RESOURCES + name).node;
      if (!node.wwPending) continue;
      fill(node, data.subarray(offset, offset + size));
    }
    times.packages[pkg.name] = since();
    devLog(`package ${pkg.name} in at ${times.packages[pkg.name]} ms`);
  }

  // The packages after the first, one after the other, each retried a few
  // times; when all are in, the service worker keeps the game offline.
  async function fetchTheRest() {
    for (const pkg of site.packages.slice(1)) {
      for (let attempt = 1; ; attempt++) {
        try {
          unpack(pkg, await fetchBytes(pkg.url, pkg.size));
          break;
        } catch (e) {
          if (attempt === 4) {
            pageError(`could not fetch the package "${pkg.name}": ${e.message || e}`);
            break;
          }
          await new Promise((ok) => setTimeout(ok, 2000 * attempt));
        }
      }
    }
    times.allPackages = since();
    registerWorker();
  }

  // ---- The saves in /data (IndexedDB) ----------------------------------

  // Read back before the game starts; copied out after each settings save
  // and each saved picture, one copy at a time (a save during a copy is
  // copied once more after it).
  let syncing = false, again = false, afterSync = [];
  function persist(then) {
    if (!window.Module || !Module.FS || !Module.calledRun) {
      if (then) then();  // nothing of the game's to save yet
      return;
    }
    if (then) afterSync.push(then);
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) pageError("could not save the game's settings and pictures: " + (err.message || err));
      if (again) {
        again = false;
        persist();
        return;
      }
      const waiting = afterSync;
      afterSync = [];
      for (const f of waiting) f();
    });
  }
  function restoreData() {
    const FS = Module.FS;
    FS.mkdir("/data");
    FS.mount(FS.filesystems.IDBFS, {}, "/data");
    Module.addRunDependency("restore-data");
    FS.syncfs(true, (err) => {
      if (err) pageError("could not read the saved settings and pictures back: " + (err.message || err));
      Module.removeRunDependency("restore-data");
    });
    // Ask the browser to keep the saves when it runs short of room.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((kept) => devLog(`saves kept for good: ${kept}`), () => {});
    }
  }

  // ---- Sound -----------------------------------------------------------

  // Browsers wake a page's audio only on a gesture they count as one (a
  // touch's end, a click, a key; not a touch's start): every such gesture
  // tries until the sound runs. A hidden tab's sound sleeps.
  let audioContext = null, soundWasOn = false;
  function startSound() {
    if (audioContext && audioContext.state !== "running" && !document.hidden && !stopped) {
      audioContext.resume().catch((e) => devLog(`sound could not start yet: ${e}`));
    }
  }
  for (const type of ["touchend", "pointerup", "click", "keydown"]) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  }

  // ---- The game --------------------------------------------------------

  let started = false, running = false, stopped = false;

  function visible(on) {
    if (!running || stopped) return;
    Module._ww_page_visible(on ? 1 : 0);
    if (!audioContext) return;
    if (!on) {
      soundWasOn = audioContext.state === "running";
      if (soundWasOn) audioContext.suspend().catch(() => {});
    } else if (soundWasOn) {
      audioContext.resume().catch(() => {});
    }
  }
  document.addEventListener("visibilitychange", () => visible(!document.hidden));
  window.addEventListener("pagehide", () => {
    visible(false);
    persist();
  });
  window.addEventListener("pageshow", (e) => {
    if (e.persisted && !document.hidden) visible(true);
  });

  // The phone's back gesture goes back in the page's history: one entry of
  // the page's own, armed on the first gesture (browsers skip entries made
  // without one), becomes the game's back key each time.
  let backArmed = false;
  function armBack() {
    if (backArmed || !running || stopped) return;
    backArmed = true;
    history.pushState({ whiskerwell: "back" }, "");
  }
  window.addEventListener("pointerup", armBack, { capture: true, passive: true });
  window.addEventListener("keydown", armBack, { capture: true, passive: true });
  window.addEventListener("popstate", () => {
    if (!running || stopped) return;
    backArmed = false;
    Module._ww_page_back();
    armBack();
  });

  // "share" and "save to gallery": the system's share sheet where the
  // browser offers one for files, else the browser's download.
  function download(file) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    devLog(`${file.name} handed to the browser as a download`);
  }
  function handOver(path, name, what) {
    let file;
    try {
      file = new File([Module.FS.readFile(path)], name, { type: "image/png" });
    } catch (e) {
      pageError(`could not read ${name} to ${what} it: ${e}`);
      return;
    }
    if (navigator.share && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: "Whiskerwell" }).then(
        () => devLog(`${what}: ${name} handed to the share sheet`),
        (e) => {
          if (e && e.name === "AbortError") {
            devLog(`${what}: the share sheet was closed`);
          } else {
            devLog(`${what}: the share sheet refused ${name} (${e}); downloading it instead`);
            download(file);
          }
        });
    } else {
      download(file);
    }
  }

  function firstFrame() {
    running = true;
    times.firstFrame = since();
    loading.style.display = "none";
    document.body.classList.add("playing");
    placeFullscreenButton();
    if (document.hidden) visible(false);
  }

  function start() {
    if (started) return;
    started = true;
    const boot = site.packages[0];
    const bootData = fetchBytes(boot.url, boot.size, progress);
    const wasm = fetch(site.game.wasm);
    bootData.catch(failed);
    wasm.catch(failed);

    window.Module = {
      canvas: canvas,
      print: devLog,
      printErr: devLog,
      preRun: [function () {
        restoreData();
        makeFiles(site.packages);
        Module.addRunDependency("boot-package");
        bootData.then((data) => {
          unpack(boot, data);
          Module.removeRunDependency("boot-package");
          // ?fetch=on-demand (for tests) leaves every later package to be
          // fetched when the game first reads one of its files.
          if (params.get("fetch") !== "on-demand") fetchTheRest();
        }, () => {});
      }],
      instantiateWasm: function (imports, receive) {
        wasm.then((response) => {
          if (!response.ok) throw new Error(`${site.game.wasm}: ${response.status} ${response.statusText}`);
          // Compiled while it downloads; its bytes move the loading bar.
          const counted = new Response(response.body.pipeThrough(new TransformStream({
            transform(chunk, out) { progress(chunk.length); out.enqueue(chunk); },
          })), { headers: { "Content-Type": "application/wasm" } });
          return WebAssembly.instantiateStreaming
            ? WebAssembly.instantiateStreaming(counted, imports)
            : counted.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
        }).then((r) => receive(r.instance, r.module), failed);
        return {};
      },
      onAbort: function (what) {
        pageError("the game stopped: " + what);
        showMessage("Whiskerwell stopped. Reload the page to go on.", "Reload", () => location.reload());
      },
      wwPersist: () => persist(),
      wwAudioContext: (ctx) => {
        audioContext = ctx;
        ctx.addEventListener("statechange", () => devLog(`sound: ${ctx.state}`));
      },
      wwHandOver: handOver,
      wwDevLog: devLog,
      wwLogLines: logLines,
      wwTimes: times,
      wwVersion: site.version,
    };
    // The page's tests (web/smoke.py) play on the game's clock: ?test holds
    // the game before its first frame and runs it frame by frame, and
    // ?seed=N seeds its random source, as the desktop's headless driver does.
    if (/^\d{1,18}$/.test(params.get("seed") || "")) Module.arguments = ["--seed", params.get("seed")];
    if (params.has("test")) Module.onRuntimeInitialized = () => Module._ww_page_run_frames(0);
    times.scenes = [];
    new MutationObserver(() => {
      times.scenes.push([canvas.dataset.scene, since()]);
      if (!running && canvas.dataset.scene) firstFrame();
    }).observe(canvas, { attributes: true, attributeFilter: ["data-scene"] });
    const script = document.createElement("script");
    script.src = site.game.js;
    script.onerror = () => failed(new Error(`${site.game.js} could not be fetched`));
    document.body.appendChild(script);
  }

  let failedOnce = false;
  function failed(e) {
    if (failedOnce) return;
    failedOnce = true;
    pageError("could not load the game: " + (e && e.message ? e.message : e));
    showMessage(navigator.onLine === false
      ? "Whiskerwell could not be loaded: this device is offline."
      : "Whiskerwell could not be loaded.", "Try again", () => location.reload());
  }

  // ---- One tab plays ---------------------------------------------------

  // Only the tab holding the lock runs the game, so no tab overwrites the
  // saves of another. A second tab says so and starts when the first is
  // closed, or at once if the child asks for it: the first then saves,
  // goes quiet and says where the game went.
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("whiskerwell") : null;
  let releaseLock = null;
  function holdLock() {
    return new Promise((release) => {
      releaseLock = release;
      beginWithLatestVersion();
    });
  }
  function giveWay() {
    if (!releaseLock) return;
    if (running && !stopped) {
      Module._ww_page_visible(0);
      if (audioContext) audioContext.suspend().catch(() => {});
    }
    stopped = true;
    document.body.classList.remove("playing");
    placeFullscreenButton();
    showMessage("Whiskerwell went on in another tab.", "Play here", takeOver);
    const release = releaseLock;
    releaseLock = null;
    persist(release);
  }
  function takeOver() {
    try {
      sessionStorage.setItem(TAKE_OVER, "1");
    } catch (e) {
      // Without session storage the other tab is asked by the button below.
    }
    location.reload();
  }
  if (channel) {
    channel.onmessage = (e) => {
      if (e.data === "yield") giveWay();
    };
  }
  function waitForTurn() {
    const ask = () => channel && channel.postMessage("yield");
    let asked = false;
    try {
      asked = sessionStorage.getItem(TAKE_OVER) === "1";
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {
      asked = false;
    }
    showMessage("Whiskerwell is open in another tab or window. It goes on here when that one is closed.",
                "Play here", ask);
    navigator.locks.request(LOCK, () => {
      hideMessage();
      loading.style.display = "";
      return holdLock();
    });
    if (asked) ask();
  }

  // ---- Versions and the service worker ----------------------------------

  // A new version that the service worker fetched while an older one was
  // playing takes over at the next start, before the game runs: the page
  // starts again on it, whole, and the saves in IndexedDB stay as they are.
  function beginWithLatestVersion() {
    const sw = navigator.serviceWorker;
    if (!sw || !window.isSecureContext) {
      start();
      return;
    }
    sw.getRegistration().then((reg) => {
      if (reg && reg.waiting && sw.controller) {
        devLog("a new version is ready: starting on it");
        sw.addEventListener("controllerchange", () => location.reload());
        reg.waiting.postMessage("take-over");
        setTimeout(start, 3000);  // a worker that does not answer does not keep the game from starting
      } else {
        start();
      }
    }, start);
  }
  let workerAsked = false;
  function registerWorker() {
    const sw = navigator.serviceWorker;
    if (workerAsked || !sw || !window.isSecureContext) return;
    workerAsked = true;
    sw.register("sw.js").then(
      (reg) => devLog(`service worker registered (${reg.active ? "active" : "installing"})`),
      (e) => pageError("the game could not be kept for offline play: " + (e.message || e)));
  }

  // ---- Full screen -------------------------------------------------------

  // Shown where there is room for it beside the game, and not in an
  // installed app (which has the whole screen already).
  const installed = matchMedia("(display-mode: standalone), (display-mode: fullscreen)");
  function placeFullscreenButton() {
    const box = canvas.getBoundingClientRect();
    const room = Math.max(innerWidth - box.width, innerHeight - box.height) / 2;
    const show = running && !stopped && document.fullscreenEnabled && !installed.matches && room >= 54;
    fullscreenButton.style.display = show ? "block" : "none";
  }
  fullscreenButton.addEventListener("click", () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
    }, (e) => devLog(`full screen refused: ${e}`));
  });
  window.addEventListener("resize", placeFullscreenButton);
  document.addEventListener("fullscreenchange", placeFullscreenButton);

  // ---- Go ----------------------------------------------------------------

  if (navigator.locks) {
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return holdLock();
      waitForTurn();
      return undefined;
    });
  } else {
    beginWithLatestVersion();
  }
})();

// The browser build in headless Chromium: the page loads, the splash gives
// way to the home screen, a tap on the play sign opens the map, a tap on the
// bath's vignette opens the bath, each screen looks like the desktop's
// headless screenshot of the same moment, nothing is reported as an error,
// and the settings are kept in IndexedDB and read back after a reload.
//   node web/smoke.mjs SITE_DIR REF_DIR OUT_DIR      (web/test runs it)
// REF_DIR holds the desktop's home.png, map.png, bath.png, home-off.png and
// taps.json (the design points of the taps, as the desktop recorded them).
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(process.env.WW_NODE_MODULES + "/");
const puppeteer = require("puppeteer-core");

const [site, refDir, outDir] = process.argv.slice(2);
const taps = JSON.parse(fs.readFileSync(path.join(refDir, "taps.json"), "utf8"));
const DESIGN_W = 768, DESIGN_H = 1024;
// Mean difference of the two pictures, each shrunk to 60x100, per channel
// (0..255). The same screen drawn by WebGL and by desktop GL differs by a few
// units; another screen differs by tens.
const TOLERANCE = Number(process.env.WW_WEB_TOLERANCE || 12);

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
  const file = path.join(site, path.normalize(name === "/" ? "/index.html" : name));
  if (!file.startsWith(path.resolve(site) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failures.push(what);
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
}

const browser = await puppeteer.launch({
  executablePath: process.env.WW_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--autoplay-policy=no-user-gesture-required", "--window-size=600,1000"],
  defaultViewport: { width: 600, height: 1000 },
});
const errors = [];
const page = await browser.newPage();
page.on("console", (m) => {
  if (m.type() === "error") errors.push(m.text());
  if (process.env.WW_WEB_VERBOSE) console.log("page:", m.text());
});
page.on("pageerror", (e) => errors.push(String(e)));
page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));

async function sceneIs(name, timeout = 15000) {
  try {
    await page.waitForFunction((n) => document.getElementById("canvas").dataset.scene === n, { timeout }, name);
    return true;
  } catch {
    return false;
  }
}
// A tap at a point of the design space (y up), as a finger would.
async function tap(p) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  const x = r.x + (p[0] / DESIGN_W) * r.w, y = r.y + (1 - p[1] / DESIGN_H) * r.h;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((ok) => setTimeout(ok, 60));
  await page.mouse.up();
}
const pause = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

async function looksLike(ref, shot) {
  const file = path.join(outDir, `${shot}.png`);
  const canvas = await page.$("#canvas");
  await canvas.screenshot({ path: file });
  const toUrl = (f) => "data:image/png;base64," + fs.readFileSync(f).toString("base64");
  const diff = await page.evaluate(async (a, b) => {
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
  }, toUrl(path.join(refDir, `${ref}.png`)), toUrl(file));
  check(diff <= TOLERANCE, `${shot} looks like the desktop's (mean difference ${diff.toFixed(1)} of 255, at most ${TOLERANCE})`);
  return diff;
}

const figures = {};
try {
  const start = Date.now();
  await page.goto(url, { waitUntil: "load" });
  check(await sceneIs("SplashScreen", 60000), "the splash screen is drawn");
  figures.firstFrameMs = Date.now() - start;
  check(await sceneIs("MainScreen", 20000), "the splash gives way to the home screen");
  await pause(3.5);  // the title spells itself out
  await looksLike("home", "home");
  // The settings the game saved at launch reached the page's IndexedDB
  // (IDBFS keeps each file of /data as a record keyed by its path).
  const stored = await page.evaluate(() => new Promise((ok) => {
    const open = indexedDB.open("/data");
    open.onerror = () => ok(null);
    open.onsuccess = () => {
      try {
        const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/UserDefault.json");
        get.onsuccess = () => ok(get.result ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => ok(null);
      } catch { ok(null); }
    };
  }));
  check(stored !== null && stored.includes("IsAppOpenFirsTime_Spine"), "the settings saved at launch are kept in IndexedDB");

  await tap(taps.play);
  check(await sceneIs("LevelScreen"), "a tap on the play sign opens the map");
  await pause(3);
  await looksLike("map", "map");
  // Frame time on the map: the page's own frames, measured around each call.
  figures.mapFrameMs = await page.evaluate(() => new Promise((ok) => {
    const times = [];
    let t0 = 0;
    Module.preMainLoop = () => { t0 = performance.now(); };
    Module.postMainLoop = () => { times.push(performance.now() - t0); };
    setTimeout(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      times.sort((a, b) => a - b);
      ok({ frames: times.length, median: times[times.length >> 1], p95: times[Math.floor(times.length * 0.95)] });
    }, 3000);
  }));

  await tap(taps.bath);
  check(await sceneIs("Phase1_CatCleanView"), "a tap on the bath's vignette opens the bath");
  await pause(3);
  await looksLike("bath", "bath");

  // Back home, the music and voice switches off.
  await page.keyboard.press("Escape");
  check(await sceneIs("LevelScreen"), "the back key goes back to the map");
  await pause(3);
  await page.keyboard.press("Escape");
  check(await sceneIs("MainScreen"), "and again to the home screen");
  await pause(3);
  await tap(taps.music);
  await pause(0.7);
  await tap(taps.voice);
  await pause(3);
  await looksLike("home-off", "home-switches-off");

  // A setting of a former visit, saved as the game saves: after a reload the
  // game starts on it (it rewrites its settings at launch, keeping every key,
  // so the key is gone if the folder was not read back before the start).
  const marker = "saved before the reload " + Date.now();
  await page.evaluate((m) => new Promise((ok) => {
    const path = "/data/UserDefault.json";
    const settings = JSON.parse(new TextDecoder().decode(Module.FS.readFile(path)));
    settings.webSmokeMarker = m;
    Module.FS.writeFile(path, JSON.stringify(settings));
    Module.FS.syncfs(false, ok);
  }), marker);
  await page.reload({ waitUntil: "load" });
  check(await sceneIs("MainScreen", 60000), "the reloaded page reaches the home screen");
  const after = await page.evaluate(() => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile("/data/UserDefault.json"))); } catch { return null; }
  });
  check(after !== null && after.webSmokeMarker === marker && after.IsAppOpenFirsTime_Spine === false,
        "the settings survive a reload");
} catch (e) {
  check(false, `the run went through (${e})`);
} finally {
  check(errors.length === 0, `no error in the page${errors.length ? ": " + errors.join(" | ") : ""}`);
  await browser.close();
  server.close();
}
fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log("figures:", JSON.stringify(figures));
console.log(`web: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);

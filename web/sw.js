// Whiskerwell's service worker: keeps one version of the game's files in a
// cache of its own, so that after one visit the game starts and plays with
// the network gone. A new version is fetched whole in the background while
// the old one plays, and takes over at the next start (the page asks for
// that before the game runs); the old cache goes then. The saves are in
// IndexedDB, which no version touches. web/make_site.py fills in the version
// and the list of files.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "whiskerwell-" + VERSION;
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  // The files with their hash in their name never change, so the browser's
  // own cache may give them; the page and its manifest are asked for anew.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((url) =>
    fetch(new Request(url, { cache: /\.[0-9a-f]{10}\./.test(url) ? "default" : "no-cache" })).then((r) => {
      if (!r.ok) throw new Error(`${url}: ${r.status}`);
      return cache.put(url, r);
    })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("whiskerwell-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page, whatever its query (?log), is the cached page.
  const page = request.mode === "navigate" && /\/(index\.html)?$/.test(url.pathname);
  const key = page ? new URL("./", self.location).href : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((hit) => {
    return hit || fetch(request);
  }));
});

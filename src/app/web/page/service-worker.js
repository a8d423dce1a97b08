// Offline play: every file of the build is cached at the first visit, and the game then starts
// from the cache, network or not. A new build has another version (web.sh writes the hash of
// its files below), so the browser installs it beside the old one on the next visit and drops
// the old cache once it has taken over.
"use strict";
const kVersion = "ampfield-@VERSION@";
const kFiles = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kVersion).then((cache) => cache.addAll(kFiles))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith("ampfield-") && name !== kVersion)
           .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's files from the cache (the page whatever its query); anything else, such as a
// test script, from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(kVersion)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});

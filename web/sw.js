// The service worker of zukei's page: it keeps the page's files in the browser's cache, so that
// once the page has loaded it starts again and keeps working when the network is gone.
// assemble.py fills in the version (from the files' contents) and the list of the files.
"use strict";

const cacheName = "zukei-@VERSION@";
const files = ["@FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

// A new version's cache replaces the old ones once it is in charge.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("zukei-") && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The cached file when there is one, whatever the query (?lang=en); else the network. Only the
// page's own files are answered here: nothing else is ever asked for.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)),
  );
});

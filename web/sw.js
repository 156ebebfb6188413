// Keeps the site for offline play: every file it serves is cached on install,
// and the cache's name changes with the build, so a new build replaces it.
// Each file is asked of the server, not of the browser's HTTP cache, which
// could still hold the old build's copy.
'use strict';

const CACHE = 'snackbox-@SNACKBOX_VERSION@';
const FILES = [@SNACKBOX_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'})))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('snackbox-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's own files come from the cache (the page whatever its query
// string); anything else, such as a scenario's files, from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const base = new URL('./', self.location).pathname;
  if (event.request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(base)) return;
  const name = './' + url.pathname.slice(base.length);
  const key = name === './index.html' ? './' : name;
  if (!FILES.includes(key)) return;
  event.respondWith(caches.match(new URL(key, self.location)).then((hit) => hit || fetch(event.request)));
});

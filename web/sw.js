// Keeps the page's files so that an installed page starts offline. The network comes first, so a
// new version is picked up by the next visit that reaches it; the cache answers when it cannot.
const CACHE = 'kobeta-v1';
const FILES = [
  './', 'index.html', 'manifest.webmanifest', 'icon.svg',
  'kobeta.js', 'kobeta.wasm', 'kobeta-data.js', 'kobeta.data',
  'kobeta-music.js', 'kobeta-music.data',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true})
    .then((cached) => cached || (request.mode === 'navigate' ? caches.match('index.html') : undefined))
    .then((cached) => cached || Response.error())));
});

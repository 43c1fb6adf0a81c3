// Keeps the site for use without a network: everything site.json lists is stored when the page is
// first loaded, and every file fetched later replaces its stored copy. The network comes first, so a
// new version of the site shows as soon as it is there.
const STORE = 'porukano';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const list = await (await fetch('site.json', { cache: 'no-store' })).json();
    await (await caches.open(STORE)).addAll(['./', ...list.files]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    try {
      const response = await fetch(event.request);
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(STORE).then((store) => store.put(event.request, copy)));
      }
      return response;
    } catch (offline) {
      const stored = await caches.match(event.request, { ignoreSearch: true });
      if (stored) return stored;
      throw offline;
    }
  })());
});

// Keeps the site for use without a network. Each build is one version: the build writes its name and
// its files below, and the worker stores them all in a cache of that name when it installs. Every
// request is answered from that cache first, so a server that is down, answers with an error or never
// answers cannot stop the game. The browser looks for a new worker at every visit, in the background,
// and the page asks for one now and then (updates.js); a new build's worker stores its own files first
// and takes over once no page uses the old build, at the next visit, or at once when a page's bar asks
// it to and reloads; no page mixes two builds. Then the old cache goes.
const VERSION = '@SITE_VERSION@';
const FILES = [/* @SITE_FILES@ */];
const STORE = `porukano-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const store = await caches.open(STORE);
    // From the server, not from the browser's own cache, which may hold a file of an older build.
    await store.addAll(['./', ...FILES].map((file) => new Request(file, { cache: 'reload' })));
  })());
});

// The page's bar 「新しい版があります」 asks the waiting worker to take over now.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) {
    if (name.startsWith('porukano') && name !== STORE) await caches.delete(name);
  }
  await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const stored = await (await caches.open(STORE)).match(event.request, { ignoreSearch: true });
    return stored ?? fetch(event.request);
  })());
});

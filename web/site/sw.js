// Keeps the site for use without a network. Each build is one version: the build writes its name and
// its files below, and the worker stores them all in a cache of that name when it installs. Every
// request is answered from that cache first, so a server that is down, answers with an error or never
// answers cannot stop the game. The browser looks for a new worker at every visit, in the background,
// and the page asks for one now and then (updates.js); a new build's worker stores its own files first
// and takes over once no page uses the old build, at the next visit, or at once when a page's bar asks
// it to and reloads; no page mixes two builds. Then the old cache goes. The teacher's table and its QR
// reader (a megabyte) are stored only on a device where the teacher's page asked for them, and by each
// new build on such a device: a pupil's tablet keeps the game alone.
const VERSION = '@SITE_VERSION@';
const FILES = [/* @SITE_FILES@ */];
const TEACHER_FILES = [/* @SITE_TEACHER_FILES@ */];
const STORE = `porukano-${VERSION}`;

// From the server, not from the browser's own cache, which may hold a file of an older build.
async function store(files) {
  await (await caches.open(STORE)).addAll(files.map((file) => new Request(file, { cache: 'reload' })));
}

// Whether an older build's cache holds the teacher's page: this device is the teacher's.
async function teachersDevice() {
  for (const name of await caches.keys()) {
    if (name.startsWith('porukano') && name !== STORE && await (await caches.open(name)).match(TEACHER_FILES[0], { ignoreSearch: true })) {
      return true;
    }
  }
  return false;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await store(['./', ...FILES]);
    if (await teachersDevice()) await store(TEACHER_FILES);
  })());
});

// The page's bar 「新しい版があります」 asks the waiting worker to take over now; the teacher's page asks
// for its own files.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
  if (event.data === 'keep teacher files') event.waitUntil(store(TEACHER_FILES).then(() => event.source?.postMessage('teacher files kept')));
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's offline copy. The page registers this worker (web/page_loader.js); it keeps one
// build's files in one cache and serves them from it, so the game starts without a network.
//
// - BUILD and FILES are stamped in by web/stamp_service_worker.mjs: the build's name (from
//   its files' contents) and each file's SHA-256. A changed build is a changed worker, which
//   the browser installs beside the running one.
// - What a device keeps: the program's files (every file but the packs) and the packs it plays
//   with (web/pack_assets.mjs: the common one, its picture set, the languages it has spoken).
//   The page names those packs once it runs ({keep: [pack names]}); the worker remembers them
//   for the builds after it, in a cache of their own.
// - The first install takes over at once, and the page waits for it before downloading
//   (web/page_loader.js): each file the page fetches passes through the worker, which keeps a
//   copy when it is the build's (its hash checked), so nothing is downloaded twice. Once the
//   page runs, the worker fetches what the device keeps and still lacks (the page itself, the
//   icons, the about page), one file at a time at low priority.
// - A later build's install fetches what the device keeps, past the HTTP cache, each file
//   checked against its hash, into a cache of its own build; one missing or different file (a
//   server half way through an update) fails the install whole, and the build before goes on.
// - Activating deletes every other build's cache. A waiting worker activates when the last
//   page of the build before closes, or when a running page, fully loaded, asks it to
//   ('take-over'); a page still loading then reloads itself (web/offline.js), so no page ever
//   runs pieces of two builds. A file of another build passing through (the server changed
//   between the page and its files) is not kept, and the page is told ({stale: path}).
// - The store is in IndexedDB, which no cache change touches.
const BUILD = '@BUILD@';
const FILES = /* @FILES@ */ {};
const PREFIX = 'quillabee-';
const CACHE = PREFIX + BUILD;
const DEVICE = PREFIX + 'device';

const scope = () => new URL(self.registration.scope);
const keyOf = (path) => new URL(path, scope()).href;
const deviceKey = () => keyOf('quillabee-device.json');
// "packs/voices-en-0123abcd.pack" → "voices-en"; null for the program's files.
const packOf = (path) => /^packs\/(.+)-[0-9a-f]+\.pack$/.exec(path)?.[1] ?? null;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// What is kept of a file: its bytes and type only (a compressed answer's length and encoding
// are the network's, not the file's).
const kept = (bytes, response) =>
  new Response(bytes, { headers: { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' } });

async function fetchChecked(path, init) {
  const response = await fetch(keyOf(path), init);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== FILES[path]) throw new Error(`${path} is not build ${BUILD}'s`);
  return kept(bytes, response);
}

async function devicePacks() {
  const hit = await (await caches.open(DEVICE)).match(deviceKey());
  return hit ? hit.json() : [];
}

// The build's files this device keeps.
async function wanted() {
  const packs = new Set(await devicePacks());
  return Object.keys(FILES).filter((path) => !packOf(path) || packs.has(packOf(path)));
}

self.addEventListener('install', (event) => event.waitUntil((async () => {
  await caches.delete(CACHE);  // what an interrupted install may have left
  if (!self.registration.active) {
    await self.skipWaiting();  // the first: it fills as the page downloads
    return;
  }
  try {
    const paths = await wanted();
    const responses = await Promise.all(paths.map((path) => fetchChecked(path, { cache: 'no-store', priority: 'low' })));
    const cache = await caches.open(CACHE);
    await Promise.all(paths.map((path, i) => cache.put(keyOf(path), responses[i])));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
})()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keys = await caches.keys();
    await Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE && k !== DEVICE).map((k) => caches.delete(k)));
    await self.clients.claim();
  })());
});

// Copies of files passing through to the page, still being checked and kept.
const keeping = new Set();

// Fetches, one at a time, what the device keeps and the cache still lacks (once the copies
// on their way are in: a pack the page has just downloaded is not fetched again).
let completing = Promise.resolve();
function complete() {
  completing = completing.then(async () => {
    await Promise.allSettled([...keeping]);
    const cache = await caches.open(CACHE);
    for (const path of await wanted()) {
      if (await cache.match(keyOf(path))) continue;
      try {
        await cache.put(keyOf(path), await fetchChecked(path, { priority: 'low' }));
      } catch (e) {
        console.error(`quillabee: ${path} is not kept for offline play: ${e.message}`);
      }
    }
  });
  return completing;
}

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  const packs = event.data?.keep;
  if (Array.isArray(packs) && packs.every((p) => typeof p === 'string')) {
    event.waitUntil((async () => {
      const known = new Set(Object.keys(FILES).map(packOf).filter(Boolean));
      const list = new Set([...(await devicePacks()), ...packs.filter((p) => known.has(p))]);
      await (await caches.open(DEVICE)).put(deviceKey(), new Response(JSON.stringify([...list])));
      await complete();
    })());
  }
});

// A file of the build, passing through to the page: kept when it is the build's.
async function keep(path, response) {
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) === FILES[path]) {
    await (await caches.open(CACHE)).put(keyOf(path), kept(bytes, response));
    return;
  }
  for (const client of await self.clients.matchAll()) client.postMessage({ stale: path });
}

// The build's own files come from its cache, or pass through and are kept; anything else goes
// to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const base = scope();
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return;
  let path;
  try {
    path = decodeURIComponent(url.pathname.slice(base.pathname.length));
  } catch {
    return;
  }
  if (path === '' || path.endsWith('/')) path += 'index.html';
  if (!Object.hasOwn(FILES, path)) return;
  event.respondWith((async () => {
    const hit = await (await caches.open(CACHE)).match(keyOf(path));
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok) {
      const copy = keep(path, response.clone());
      keeping.add(copy);
      const drop = () => keeping.delete(copy);
      copy.then(drop, drop);
      event.waitUntil(copy);
    }
    return response;
  })());
});

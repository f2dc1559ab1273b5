// SPDX-License-Identifier: GPL-3.0-or-later
// The page's offline copy. The page registers this worker (web/offline.js); it keeps every
// file of one build in one cache and serves them from it, so the game starts without a network.
//
// - BUILD and FILES are stamped in by web/stamp_service_worker.mjs: the build's name (from
//   its files' contents) and each file's SHA-256. A changed build is a changed worker, which
//   the browser installs beside the running one.
// - Installing fetches every file past the HTTP cache and checks it against its hash into a
//   cache of its own build; one missing or different file (a server half way through an
//   update) fails the install whole, and the build before goes on serving.
// - Activating deletes every other build's cache. A waiting worker activates when the last
//   page of the build before closes, or when a running page, fully loaded, asks it to
//   ('take-over'); a page still loading then reloads itself (web/offline.js), so no page ever
//   runs pieces of two builds.
// - The store is in IndexedDB, which no cache change touches.
const BUILD = '@BUILD@';
const FILES = /* @FILES@ */ {};
const PREFIX = 'quillabee-';
const CACHE = PREFIX + BUILD;

const scope = () => new URL(self.registration.scope);
const keyOf = (path) => new URL(path, scope()).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(path, hash) {
  const response = await fetch(keyOf(path), { cache: 'no-store' });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== hash) throw new Error(`${path} is not build ${BUILD}'s`);
  return new Response(bytes, { headers: response.headers });
}

async function fill() {
  await caches.delete(CACHE);  // what an interrupted install may have left
  try {
    const responses = await Promise.all(Object.entries(FILES).map(([path, hash]) => fetchChecked(path, hash)));
    const cache = await caches.open(CACHE);
    await Promise.all(Object.keys(FILES).map((path, i) => cache.put(keyOf(path), responses[i])));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The build's own files come from its cache; anything else goes to the network as usual.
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
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(keyOf(path))).then((hit) => hit || fetch(request)));
});

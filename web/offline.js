// SPDX-License-Identifier: GPL-3.0-or-later
// The page's offline copy (web/service_worker.js): registered on every visit (by
// web/page_loader.js, before the page downloads), so that the build is kept in the browser and
// the page starts without a network; and the store and that copy asked to be kept when the
// device runs short of space. Once the page runs it names the packs it plays with to the
// worker, which then keeps them and fetches what it still lacks (again after each pack the
// page fetches later: Module.quillKeepPacks()).
//
// A new build installs beside the running one and waits. Once this page has everything it
// runs on (the runtime is up, the wasm and the data file loaded), it asks the waiting build
// to take over: the next start is the new build's, whole. A page that is still loading when
// another build takes over, or that the worker finds downloading files of another build,
// reloads, so that it never runs pieces of two builds.
// Module.quillOffline says how far it is: {worker: "none" | "registering" | "active" |
// "failed", waiting} (read by tests/web).
(function () {
  var loaded = false, registration = null;
  Module['quillOffline'] = { worker: 'none', waiting: false };
  if (!('serviceWorker' in navigator)) return;  // an insecure address, or an old browser
  var container = navigator.serviceWorker;
  var startedUnder = container.controller;

  function takeOver() {
    var waiting = registration && registration.waiting;
    Module['quillOffline'].waiting = !!waiting;
    if (loaded && waiting && container.controller) waiting.postMessage('take-over');
  }

  container.addEventListener('controllerchange', function () {
    if (!loaded && startedUnder) location.reload();
  });
  container.addEventListener('message', function (event) {
    if (loaded || !event.data || !event.data.stale) return;
    // Twice at most in a row: a server that keeps answering so is past what a reload mends.
    var tries = Number(sessionStorage.getItem('quill-stale-reloads') || 0);
    console.error('quillabee: ' + event.data.stale + ' is of another build' + (tries < 2 ? ': reloading' : ''));
    if (tries >= 2) return;
    sessionStorage.setItem('quill-stale-reloads', String(tries + 1));
    (registration ? registration.update() : Promise.resolve()).catch(function () {}).then(function () { location.reload(); });
  });

  function keepPacks() {
    var assets = Module['quillAssets'];
    container.ready.then(function (r) {
      if (assets && r.active) r.active.postMessage({ keep: assets.loaded.slice() });
    });
  }
  Module['quillKeepPacks'] = keepPacks;

  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    loaded = true;
    sessionStorage.removeItem('quill-stale-reloads');
    takeOver();
    keepPacks();
    if (initialized) initialized();
  };

  Module['quillOffline'].worker = 'registering';
  (Module['quillWorker'] || container.register('sw.js')).then(function (r) {
    registration = r;
    r.addEventListener('updatefound', function () {
      var installing = r.installing;
      if (installing) installing.addEventListener('statechange', takeOver);
    });
    takeOver();
    return container.ready;
  }).then(function () {
    Module['quillOffline'].worker = 'active';
  }, function (e) {
    Module['quillOffline'].worker = 'failed';
    console.error('quillabee: the page cannot be kept for offline play: ' + e);
  });

  // A tablet app is seldom started afresh: look for a new build each time it comes back.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && registration) registration.update().catch(function () {});
  });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
})();

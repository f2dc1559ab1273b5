// SPDX-License-Identifier: GPL-3.0-or-later
// The page's loader, written into index.html by web/make_page.mjs (QUILL_SITE: the build's
// packs, languages, the sizes of index.js and index.wasm, and the loading screen's words).
//
// - It downloads what this device plays with and nothing else: the program, the common pack,
//   the picture set of the canvas's pixel density (1× or 2×, by the engine's own rule) and
//   the voices of the language the game will speak (the one last spoken on this device, else
//   the first of the browser's languages that has voices, else English). Another language's
//   voices come when the game is switched to it, the other set when the density changes: the
//   canvas keeps a size drawn from the set it has until the other is in (the engine would
//   otherwise draw missing pictures, and keep them missing).
// - The title's packs come first, and the game starts on them; the rest comes after while the
//   title plays, a thin bar over it, and until it is there the child's touches and keys are
//   held back from the game (which would otherwise open a screen whose pictures are not there
//   yet). Scripted touches (web/page_player.h) are not the child's and pass.
//   Module.quillHoldRest set before the page loads keeps the rest back until
//   Module.quillAssets.fetchRest() (for a test of the title on its own).
// - On a first visit it waits (a few seconds at most) for the service worker to control the
//   page, so that the worker keeps what the page downloads instead of fetching it again.
// - The loading screen shows the bytes come and gone in the page's language.
// Module.quillAssets hands the runtime its packs (web/asset_unpacker.js): {ready: a promise of
// the title's packs, rest: of the others, complete: whether they are in, language(code),
// loaded: the pack names fetched, ...}.
(function () {
  var site = QUILL_SITE;
  var canvas = document.getElementById('canvas');
  var screen = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var fill = document.getElementById('loading-fill');
  var said = document.getElementById('loading-words');
  var amount = document.getElementById('loading-amount');

  function has(list, x) { return list.indexOf(x) >= 0; }
  // The language the page opens in: the one the game last spoke here, else the browser's.
  function pageLanguage() {
    var kept = null;
    try { kept = localStorage.getItem('quillabee-language'); } catch (e) {}
    if (kept && has(site.languages, kept)) return kept;
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < wanted.length; i++) {
      var code = String(wanted[i]).toLowerCase().split(/[-_.@]/)[0];
      if (has(site.languages, code)) return code;
    }
    return 'en';
  }
  var language = pageLanguage();
  var words = site.words[language] || site.words.en;
  document.documentElement.lang = language;
  said.textContent = words[0];
  bar.setAttribute('aria-label', words[0]);

  // The picture set the engine draws at the canvas's size (engine/base/pixel_density.h).
  function scaleOf(cssWidth, cssHeight) {
    var ratio = window.devicePixelRatio || 1;
    var perPoint = Math.min(cssWidth * ratio / 768, cssHeight * ratio / 1024);
    return perPoint <= 1.25 ? 1 : 2;
  }
  var scale = scaleOf(canvas.clientWidth, canvas.clientHeight);
  var scales = [scale];  // the picture sets asked for

  // Progress: every byte of this start's downloads, against their sum.
  var total = 0, done = 0;
  function megabytes(n) { return (n / 1e6).toLocaleString(language.replace('_', '-'), { minimumFractionDigits: 1, maximumFractionDigits: 1 }); }
  function show() {
    fill.style.width = (total ? 100 * done / total : 0).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(total ? 100 * done / total : 0)));
    amount.textContent = words[1].replace('{done}', megabytes(done)).replace('{total}', megabytes(total));
  }
  function failed(why) {
    console.error('quillabee: the game could not be loaded: ' + why);
    screen.style.display = '';
    said.textContent = words[2];
  }

  // `path`'s bytes, `size` of them expected, counted as they come.
  function download(path, size) {
    total += size;
    show();
    return fetch(path).then(function (response) {
      if (!response.ok) throw new Error(path + ': ' + response.status);
      var reader = response.body.getReader(), bytes = new Uint8Array(size), at = 0;
      function next() {
        return reader.read().then(function (chunk) {
          if (chunk.done) return at === size ? bytes : bytes.slice(0, at);
          if (at + chunk.value.length > bytes.length) {
            var more = new Uint8Array(Math.max(bytes.length * 2, at + chunk.value.length));
            more.set(bytes.subarray(0, at));
            bytes = more;
          }
          bytes.set(chunk.value, at);
          at += chunk.value.length;
          done += chunk.value.length;
          show();
          return next();
        });
      }
      return next();
    });
  }

  var asked = {}, loaded = [];  // the pack names this page has asked for, and has
  function pack(name) {
    var entry = site.packs[name];
    asked[name] = true;
    return download(entry.file, entry.bytes).then(function (bytes) {
      loaded.push(name);
      return bytes;
    });
  }

  // The worker first, when the page is not yet its: it then keeps what the page downloads.
  function controlled() {
    if (!('serviceWorker' in navigator)) return Promise.resolve();
    var container = navigator.serviceWorker;
    Module['quillWorker'] = container.register('sw.js');
    if (container.controller) return Promise.resolve();
    return new Promise(function (go) {
      container.addEventListener('controllerchange', go);
      Module['quillWorker'].then(function (r) { if (!r.installing && !r.waiting && !r.active) go(); }, go);
      setTimeout(go, 4000);  // a worker that does not take over in time: download all the same
    });
  }

  // The child's input, held back from the game until the rest is there: touches and the
  // mouse on the canvas (this listener comes before the game's, on the canvas itself, so the
  // page's own, such as the first touch's fullscreen in web/tablet.js, still hear them), and
  // keys anywhere.
  var complete = false;
  function holdBack(e) {
    if (complete || !e.isTrusted) return;
    e.stopImmediatePropagation();
    if (e.cancelable) e.preventDefault();
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mouseup', 'mousemove', 'click'].forEach(function (type) {
    canvas.addEventListener(type, holdBack, { passive: false });
  });
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    window.addEventListener(type, holdBack, { capture: true });
  });

  var program = site.program;
  var start = controlled().then(function () {
    var wanted = ['title', 'title-pictures-' + scale + 'x', 'voices-' + language];
    var packs = Promise.all(wanted.map(pack));
    var wasm = download('index.wasm', program['index.wasm']);
    total += program['index.js'];
    show();
    var script = document.createElement('script');
    script.src = 'index.js';
    script.onload = function () { done += program['index.js']; show(); };
    script.onerror = function () { failed('index.js'); };
    document.body.appendChild(script);
    return { packs: packs, wasm: wasm };
  });
  start.then(null, function (e) { failed(e); });

  // The rest, once the title's are in (so that they have the link to themselves).
  var restAsked = null;
  function fetchRest() {
    if (!restAsked) {
      restAsked = Promise.all(['common'].concat(scales.map(function (s) { return 'pictures-' + s + 'x'; })).map(pack));
      restAsked.then(function () {
        complete = true;
        Module['quillAssets'].complete = true;
      }, function (e) { failed(e); });
    }
    return restAsked;
  }
  var rest = start.then(function (s) { return Promise.all([s.packs, s.wasm]); }).then(function () {
    return Module['quillHoldRest'] ? new Promise(function (go) { Module['quillAssets'].fetchRest = function () { go(fetchRest()); }; }) : fetchRest();
  });

  Module['instantiateWasm'] = function (imports, receive) {
    start.then(function (s) { return s.wasm; }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (r) { receive(r.instance, r.module); }, function (e) { failed(e); });
    return {};
  };

  Module['quillAssets'] = {
    languages: site.languages,
    loaded: loaded,
    ready: start.then(function (s) { return s.packs; }),
    rest: rest,
    early: [],
    complete: false,
    // The packs to write in when the game speaks `code` (null: it has them, or has no such voices).
    language: function (code) {
      try { localStorage.setItem('quillabee-language', code); } catch (e) {}
      if (asked['voices-' + code] || !site.packs['voices-' + code]) return null;
      return pack('voices-' + code).then(function (bytes) { return [bytes]; });
    },
    // The width (CSS pixels) the canvas takes for `width`: the same, when the engine draws
    // it from a set the page has; else, while that set is fetched, the nearest width drawn
    // from the set it has (the canvas refits once the other set is in).
    widthWithPictures: function (width) {
      var now = scaleOf(width, width * 4 / 3);
      // (Until the rest is in, only the title shows, which needs only its share of the set.)
      if (has(loaded, 'title-pictures-' + now + 'x') && (!complete || has(loaded, 'pictures-' + now + 'x'))) return width;
      if (!has(scales, now)) {
        scales.push(now);
        // (The rest, not yet asked for, will bring this set's share of it.)
        var coming = [pack('title-pictures-' + now + 'x')].concat(restAsked ? [pack('pictures-' + now + 'x')] : []);
        Promise.all(coming).then(function (packs) {
          if (Module['quillPutPacks']) Module['quillPutPacks'](packs);
          else Module['quillAssets'].early = Module['quillAssets'].early.concat(packs);  // before the runtime
          window.dispatchEvent(new Event('resize'));
        }, function (e) { console.error('quillabee: the pictures did not come: ' + e); });
      }
      var edge = 1.25 * 768 / (window.devicePixelRatio || 1);  // the widest drawn from the 1× set
      return scale === 1 ? Math.min(width, Math.floor(edge)) : Math.max(width, Math.floor(edge) + 1);
    },
    // The title is up: the loading screen becomes a thin bar over it until the rest is in.
    hide: function () {
      if (complete) screen.style.display = 'none';
      else screen.className = 'over';
      rest.then(function () { screen.style.display = 'none'; });
    },
    failed: failed
  };
  show();
})();

// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a tablet, while the game is shown:
// - the screen is kept awake (the Wake Lock API, where the browser has it) while the game wants
//   it (Module.quillStayAwake: a few minutes after the last touch, not while the play time's
//   rest shows); the lock is let go when the page is hidden, and taken again when it is shown;
// - sound and music pause when the page is hidden (its audio context is suspended, so every
//   sound stops where it is) and go on from there when it is shown;
// - the display mode a grown-up chose (below); installed to the home screen, the first touch
//   puts the page in fullscreen, held in portrait where the browser lets a page hold it.
// Module.quillTablet says what holds: {awake, fullscreen, keysLocked} (read by tests/web).
// What each browser lets a page do is in docs/browser-display.md.
(function () {
  var state = Module['quillTablet'] = { awake: false, fullscreen: false, keysLocked: false };
  var lock = null, asking = false, wanted = true;

  function keepAwake() {
    if (!navigator.wakeLock || !wanted || document.hidden || lock || asking) return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (l) {
      asking = false;
      lock = l;
      state.awake = true;
      l.addEventListener('release', function () {
        if (lock === l) { lock = null; state.awake = false; }
      });
      if (document.hidden || !wanted) letSleep();
    }, function () {
      asking = false;  // refused (no permission, say): the screen sleeps as it would
    });
  }
  function letSleep() {
    if (!lock) return;
    var l = lock;
    lock = null;
    state.awake = false;
    l.release().catch(function () {});
  }

  Module['quillStayAwake'] = function (on) {
    wanted = on;
    if (on) keepAwake(); else letSleep();
  };

  function audio() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }

  document.addEventListener('visibilitychange', function () {
    var context = audio();
    if (document.hidden) {
      letSleep();
      if (context && context.state === 'running') context.suspend();
    } else {
      keepAwake();
      if (context && context.state === 'suspended') context.resume().catch(function () {});
    }
  });

  function installed() {
    return navigator.standalone === true || ['standalone', 'fullscreen', 'minimal-ui'].some(function (mode) {
      return window.matchMedia('(display-mode: ' + mode + ')').matches;
    });
  }
  // The grown-ups' display mode (Module.quillDisplay, from the settings): "windowed" leaves
  // a tab as it is; "fullscreen" enters fullscreen at the next touch, and again at the touch
  // after the browser left it; "kiosk" also holds portrait and takes the Escape key (Keyboard
  // Lock, where the browser has it), which then reaches the game, whose gate asks before it
  // lets go. Installed to the home screen, the first touch enters fullscreen in every mode.
  var display = 'windowed', touched = false;
  Module['quillDisplay'] = function (mode) {
    display = mode;
    if (mode !== 'kiosk' && state.keysLocked) {
      navigator.keyboard.unlock();
      state.keysLocked = false;
    }
  };
  function holdKiosk() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
    if (display === 'kiosk' && navigator.keyboard && navigator.keyboard.lock)
      navigator.keyboard.lock(['Escape']).then(function () { state.keysLocked = true; }, function () {});
  }
  // A pointer's release is a user activation, which fullscreen needs.
  function onTouch() {
    keepAwake();  // in case the browser wanted a touch first
    var first = !touched;
    touched = true;
    var root = document.documentElement;
    if (!(display === 'fullscreen' || display === 'kiosk' || (first && installed()))) return;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      state.fullscreen = true;
      if (display !== 'fullscreen') holdKiosk();
    }, function () {});
  }
  document.addEventListener('pointerup', onTouch, true);
  document.addEventListener('fullscreenchange', function () {
    state.fullscreen = !!document.fullscreenElement;
    if (!state.fullscreen) state.keysLocked = false;  // the browser lets the keys go with it
  });

  // Pinch-zoom for the grown-ups' page only (Module.quillZoomable, while it shows): the
  // viewport lets the page be zoomed and the canvas lets a pinch through. Closed, the viewport
  // fixes the scale again, which takes the page back to its own.
  var viewport = document.querySelector('meta[name=viewport]');
  var fixedViewport = viewport ? viewport.content : '';
  Module['quillZoomable'] = function (on) {
    window.quillZoom = on;  // read by the page's Safari gesture guard (web/shell.html)
    if (viewport) viewport.content = on ? 'width=device-width, initial-scale=1, viewport-fit=cover' : fixedViewport;
    var action = on ? 'pan-x pan-y pinch-zoom' : '';
    [document.documentElement, document.body, Module['canvas']].forEach(function (e) { e.style.touchAction = action; });
  };

  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    keepAwake();
    if (initialized) initialized();
  };
})();

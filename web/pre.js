// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the game: mounts the data folder kept in the browser's storage (IndexedDB) and
// loads it, so the store and the settings file (/data/quillabee.conf) find what an earlier
// visit saved; and gives the game its sync. Module.quillStoreKept is false while the storage
// refuses (no IndexedDB in a private window, a full quota): the grown-ups' page says so.
Module['quillStoreKept'] = true;
var quillStorage = typeof indexedDB !== 'undefined' && !!indexedDB;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  if (!quillStorage) {  // the folder lives in memory only
    console.error('quillabee: this browser keeps nothing (no IndexedDB)');
    Module['quillStoreKept'] = false;
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quill-data');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('quillabee: cannot load the saved progress: ' + err);
      Module['quillStoreKept'] = false;
    }
    removeRunDependency('quill-data');
  });
});

// Copies the data folder to the browser's storage. One sync at a time; a request that comes
// while one runs is kept and run after it. Module.quillDataSaved is false from a request
// until the storage has the last write.
(function () {
  var running = false, again = false;
  Module['quillDataSaved'] = true;
  function sync() {
    if (!quillStorage) return;
    Module['quillDataSaved'] = false;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('quillabee: cannot save the progress: ' + err);
      Module['quillStoreKept'] = !err;
      if (again) { again = false; sync(); } else Module['quillDataSaved'] = !err;
    });
  }
  Module['quillSyncData'] = sync;
})();

// Scripts to play on the page (web/page_player.h): handed over here, or listed in
// Module.quillScripts before the page loads; each starts at the frame the game takes it.
Module['quillScripts'] = Module['quillScripts'] || [];
Module['quillPlayer'] = { playing: false, played: 0, error: null };
Module['quillPlay'] = function (text) {
  Module['quillPlayer'].error = null;  // the last script's, if any
  Module['quillScripts'].push(text);
};
Module['quillReportPlay'] = function (playing, played, error) {
  Module['quillPlayer'] = { playing: !!playing, played: played, error: error };
  if (error) console.error('quillabee: the script was not played: ' + error);
};

// The player's input, through the browser's own events. A touch is at (fx, fy), fractions
// of the canvas's width and height from its top left corner; phase 0 begins it, 1 moves it,
// 2 ends it.
Module['quillTouch'] = function (phase, fx, fy) {
  var canvas = Module['canvas'], r = canvas.getBoundingClientRect();
  var x = r.left + fx * r.width, y = r.top + fy * r.height;
  var touch = new Touch({ identifier: 1, target: canvas, clientX: x, clientY: y, pageX: x + window.scrollX,
                          pageY: y + window.scrollY, screenX: x, screenY: y, radiusX: 1, radiusY: 1, force: 1 });
  var held = phase === 2 ? [] : [touch];
  canvas.dispatchEvent(new TouchEvent(['touchstart', 'touchmove', 'touchend'][phase], {
    touches: held, targetTouches: held, changedTouches: [touch], bubbles: true, cancelable: true }));
};
Module['quillBackKey'] = function () {
  ['keydown', 'keyup'].forEach(function (type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
  });
};

// Shares the PNG at `path` (in the game's file system) as `name`: to the browser's share sheet
// where it takes files, else as a download. Says which ("share" or "download"), or "" when
// the file cannot be read.
Module['quillSharePicture'] = function (path, name) {
  var bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    return '';
  }
  var file = new File([bytes], name, { type: 'image/png' });
  function download() {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }
  if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
    navigator.share({ files: [file] }).catch(function (e) {
      // Closed by the grown-up: nothing more. Refused (no longer within the tap's grace,
      // say): the download instead.
      if (e && e.name !== 'AbortError') download();
    });
    return 'share';
  }
  download();
  return 'download';
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the game: writes the packs the page downloaded (web/page_loader.js, the format in
// web/pack_assets.mjs) into /assets, and every language's voice folder, so the game lists
// every language while holding one language's voices. The runtime waits for the title's packs.
// While the game runs:
// - the rest of the packs are written in as they come;
// - the game switched to a language (it reads that language's catalogue, locale/CODE.mo)
//   whose voices the page has not fetched: they are fetched and written in, ahead of its
//   first voice (the language is kept for the loading screen of the next visit);
// - the other picture set, fetched when the canvas's density calls for it, is written in.
(function () {
  var assets = Module['quillAssets'];
  if (!assets) return;

  function put(pack) {
    var view = new DataView(pack.buffer, pack.byteOffset, pack.byteLength);
    var n = view.getUint32(0, true);
    var table = JSON.parse(new TextDecoder().decode(pack.subarray(4, 4 + n)));
    var at = 4 + n;
    table.forEach(function (entry) {
      var path = '/assets/' + entry[0], slash = path.lastIndexOf('/');
      FS.mkdirTree(path.slice(0, slash));
      // The file keeps a view of the pack (the memory file system owns it): nothing is copied.
      FS.createDataFile(path.slice(0, slash), path.slice(slash + 1), pack.subarray(at, at + entry[1]), true, false, true);
      at += entry[1];
    });
  }
  function putAll(packs) {
    packs.forEach(put);
  }
  // A pack fetched while the game runs: written in, and kept by the service worker.
  function putLater(what) {
    return function (coming) {
      coming.then(function (packs) {
        putAll(packs);
        if (Module['quillKeepPacks']) Module['quillKeepPacks']();
      }, function (e) { console.error('quillabee: the ' + what + ' did not come: ' + e); });
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('quill-assets');
    assets.ready.then(function (packs) {
      putAll(packs.concat(assets.early));
      assets.languages.forEach(function (code) { FS.mkdirTree('/assets/voices/' + code); });
      removeRunDependency('quill-assets');
      putLater('assets')(assets.rest);
    }, function (e) {
      assets.failed(e);
    });

    var catalogue = /^\/assets\/locale\/([A-Za-z_]+)\.mo$/;
    var stat = FS.stat;
    FS.stat = function (path) {
      var code = catalogue.exec(path);
      var coming = code && assets.language(code[1]);
      if (coming) putLater('voices')(coming);
      return stat.apply(this, arguments);
    };
  });

  Module['quillPutPacks'] = function (packs) {
    putAll(packs);
    if (Module['quillKeepPacks']) Module['quillKeepPacks']();
  };
})();

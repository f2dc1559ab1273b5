// Runs before the game: mounts the data folder kept in the browser's storage (IndexedDB) and
// loads it, so the store finds what an earlier visit saved; and gives the game its sync.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mkdir('/pictures');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quill-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('quillabee: cannot load the saved progress: ' + err);
    removeRunDependency('quill-data');
  });
});

// Copies the data folder to the browser's storage. One sync at a time; a request that comes
// while one runs is kept and run after it.
(function () {
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('quillabee: cannot save the progress: ' + err);
      if (Module['onDataSynced']) Module['onDataSynced'](!err);
      if (again) { again = false; sync(); }
    });
  }
  Module['quillSyncData'] = sync;
})();

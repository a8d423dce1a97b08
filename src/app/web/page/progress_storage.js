// The saved progress of the browser build, in IndexedDB: database "ampfield", object store
// "preferences", one record per key ({key, type, value}). Before the game starts the page takes
// the lock on the progress (a second tab of the game finds it taken and is refused, as a second
// copy of the program is) and reads every record; the game's store (BrowserPreferenceStore)
// checks them and commits the changed ones once per frame, each commit one IndexedDB
// transaction, so that a closed tab or a killed browser keeps everything up to the last
// committed frame and never half of one. A script run (?script=) plays on a store of its own in
// memory, as a headless run plays on a fresh data folder: it neither reads nor touches the saves.
Module["ampfieldProgress"] = (function () {
  var kDatabase = "ampfield";
  var kStore = "preferences";
  var kLock = "ampfield-progress";
  var database = null;
  var records = null;
  var problem = "the saved progress was not read";
  // Records whose transaction failed, written again with the next commit, and the number of the
  // last commit that wrote each key (a failed commit's record is not retried over a newer one).
  var retry = new Map();
  var lastWrite = new Map();
  var commits = 0;

  function request(action) {
    return new Promise(function (resolve, reject) {
      action.onsuccess = function () { resolve(action.result); };
      action.onerror = function () { reject(action.error); };
    });
  }

  // Holds the lock for as long as the page lives. A reload may find the old page's lock not yet
  // given back, so a taken lock is asked for a few more times before the tab is refused.
  function holdLock() {
    if (!navigator.locks) return Promise.resolve(true);
    var tries = 0;
    function attempt() {
      return new Promise(function (resolve) {
        navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
          resolve(lock !== null);
          return lock ? new Promise(function () {}) : undefined;
        });
      }).then(function (held) {
        if (held || ++tries >= 8) return held;
        return new Promise(function (wait) { setTimeout(wait, 250); }).then(attempt);
      });
    }
    return attempt();
  }

  function openDatabase() {
    var opening = indexedDB.open(kDatabase, 1);
    opening.onupgradeneeded = function () {
      opening.result.createObjectStore(kStore, { keyPath: "key" });
    };
    return request(opening);
  }

  function load() {
    return holdLock().then(function (held) {
      if (!held) {
        throw new Error("The game is already open in another tab or window of this browser. " +
                        "Play it there, or close it and reload this page.");
      }
      // Asks the browser not to clear the saves when it runs short of room.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
      return openDatabase();
    }).then(function (opened) {
      database = opened;
      database.onversionchange = function () { database.close(); };
      return request(database.transaction(kStore, "readonly").objectStore(kStore).getAll());
    }).then(function (all) {
      records = all;
    });
  }

  function commit(text) {
    if (!database) return false;
    var changed = JSON.parse(text);
    var written = Array.from(retry.values()).filter(function (old) {
      return !changed.some(function (record) { return record.key === old.key; });
    }).concat(changed);
    retry.clear();
    var number = ++commits;
    written.forEach(function (record) { lastWrite.set(record.key, number); });
    var transaction;
    try {
      transaction = database.transaction(kStore, "readwrite");
      var store = transaction.objectStore(kStore);
      written.forEach(function (record) { store.put(record); });
    } catch (error) {
      console.error("ampfield: the progress cannot be saved: " + error);
      written.forEach(function (record) { retry.set(record.key, record); });
      return false;
    }
    function failed() {
      console.error("ampfield: a save of the progress failed (" + transaction.error +
                    "); it is written again with the next one");
      written.forEach(function (record) {
        if (lastWrite.get(record.key) === number) retry.set(record.key, record);
      });
    }
    transaction.onerror = failed;
    transaction.onabort = failed;
    return true;
  }

  var scriptRun = new URLSearchParams(location.search).has("script");
  if (scriptRun) {
    records = [];
  } else {
    Module["preRun"] = [].concat(Module["preRun"] || [], function () {
      addRunDependency("progress");
      load().then(function () {
        removeRunDependency("progress");
      }, function (error) {
        problem = error.message || String(error);
        Module["showProblem"](problem);
      });
    });
  }

  return {
    recordsText: function () { return records === null ? null : JSON.stringify(records); },
    problem: function () { return problem; },
    commit: scriptRun ? function () { return true; } : commit,
  };
})();

// A copy of a JS string on the C heap, for the game to free.
Module["newCString"] = function (text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
};

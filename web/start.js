// Runs inside snackbox.js, where the file system and the runtime are in reach:
// turns the page's URL into the game's command line, fetches the files the
// URL names, reads the saves from IndexedDB and then starts the game.
'use strict';

(function () {
  const params = Module.params;

  function fail(text) {
    Module.printErr(text);
    if (params.has('scenario')) document.title = 'scenario: error';
    Module.showMessage(text);
  }

  // At most `limit` bytes: a file that is larger is refused before it is all read.
  async function fetchText(url, limit = Infinity) {
    const response = await fetch(new URL(url, location.href));
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const tooLarge = () => new Error(url + ' is larger than ' + limit + ' bytes');
    if (Number(response.headers.get('Content-Length')) > limit) throw tooLarge();
    if (limit === Infinity || !response.body) return response.text();
    const reader = response.body.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw tooLarge();
      }
      chunks.push(value);
    }
    return new TextDecoder().decode(await new Blob(chunks).arrayBuffer());
  }

  // Far above any real script or configuration, far below what stalls a tab.
  const scenarioLimit = 1 << 20;
  const remoteConfigLimit = 64 << 10;

  // A scenario is plain text lines; a page or a binary file is not one.
  async function fetchScenario(url) {
    if (url.trim() === '') throw new Error('scenario= names no file');
    const script = await fetchText(url, scenarioLimit);
    if (/^\s*</.test(script) || script.includes('\0')) throw new Error(url + ' is not a scenario script');
    return script;
  }

  // The configuration can change what is stored (RemoveAds): in real play only
  // the page's own origin may serve it. A missing one is not needed to play.
  async function fetchRemoteConfig(url) {
    const from = new URL(url, location.href);
    if (from.origin !== location.origin && params.get('dev') !== '1') {
      Module.printErr('error: remote-config from another origin (' + from.origin + ') is not used');
      return null;
    }
    try {
      return await fetchText(url, remoteConfigLimit);
    } catch (e) {
      Module.printErr('error: remote-config not used: ' + e.message);
      return null;
    }
  }

  // ?scene= and ?seed= by the command line's own rules: a bad one is one line,
  // and the game starts without it.
  function startOption(name, args) {
    if (!params.has(name)) return;
    const value = params.get(name);
    const why = ccall('snackbox_start_option_error', 'string', ['string', 'string'], [name, value]);
    if (why) Module.printErr('error: ' + why + '; starting without it');
    else args.push('--' + name, value);
  }

  // A path the page may create: relative, inside the game's folder.
  function isPlainRelativePath(path) {
    return path !== '' && !path.startsWith('/') && !path.split('/').includes('..') && !/^[a-z]+:/i.test(path);
  }

  function writeFile(path, text) {
    const slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.slice(0, slash));
    FS.writeFile(path, text);
  }

  // Scene files a scenario loads by path are fetched from beside the page,
  // where the game's folder would be, and so are the asset files they list
  // that the site does not ship; one that is not there stays missing, and the
  // scenario sees the same error line as natively.
  async function fetchFile(path) {
    if (!isPlainRelativePath(path) || FS.analyzePath('/' + path).exists) return null;
    try {
      const text = await fetchText(path);
      writeFile('/' + path, text);
      return text;
    } catch (e) {
      console.warn('file not fetched: ' + e.message);
      return null;
    }
  }

  async function fetchSceneFiles(script) {
    for (const line of script.split('\n')) {
      const m = /^\s*scene-file\s+("([^"]*)"|(\S+))/.exec(line);
      if (!m) continue;
      const text = await fetchFile(m[2] !== undefined ? m[2] : m[3]);
      let assets = [];
      try {
        assets = (text && JSON.parse(text).assets) || [];
      } catch (e) {
        // A broken scene file is the game's to report.
      }
      for (const asset of Array.isArray(assets) ? assets : []) {
        if (typeof asset === 'string') await fetchFile(asset);
      }
    }
  }

  // The saves: each setting is its own IndexedDB record, so a tab stores only
  // the keys it changed and never writes its whole picture over another tab's.
  // A tab that stored says which keys on a broadcast channel; the others read
  // those keys back. The game reads `values` (app/web/IndexedDbSettings.cpp).
  const saves = Module.saves = {
    values: new Map(),  // what is stored, with this tab's unstored changes over it
    unstored: new Map(),  // key -> value, or null for a deletion
    changedElsewhere: 0,  // counts reads of other tabs' keys: the game reads again when it moves
    trouble: 0,  // 0: stored; 1: a store failed, tried again with the next change; 2: nothing is kept
    db: null,
  };
  const savesChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('snackbox-saves') : null;
  const INT_MIN = -2147483648, INT_MAX = 2147483647;
  const isStoredInt = (v) => Number.isInteger(v) && v >= INT_MIN && v <= INT_MAX;

  function savesNotKept(why) {
    saves.trouble = 2;
    Module.printErr('error: ' + why + '; progress is kept for this session only');
  }

  // Null when this browser has no IndexedDB or will not open it (private
  // modes, storage turned off): the game then plays on without it.
  function openSavesDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
        request = indexedDB.open('snackbox-saves', 1);
      } catch (e) {
        resolve(null);
        savesNotKept('cannot open the saves: ' + e.message);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('settings');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => {
        savesNotKept('cannot open the saves: ' + (request.error ? request.error.message : 'unknown error'));
        resolve(null);
      };
      request.onblocked = () => {
        savesNotKept('cannot open the saves: another tab holds an older version open');
        resolve(null);
      };
    });
  }

  // Reads `keys` (all of them when not given) into `values`; a key this tab
  // changed and has not stored yet keeps this tab's value.
  function readSaves(keys) {
    return new Promise((resolve) => {
      const tx = saves.db.transaction('settings', 'readonly');
      const store = tx.objectStore('settings');
      const found = new Map();
      if (keys) {
        for (const key of keys) {
          const request = store.get(key);
          request.onsuccess = () => found.set(key, request.result);
        }
      } else {
        const request = store.openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return;
          found.set(String(cursor.key), cursor.value);
          cursor.continue();
        };
      }
      tx.oncomplete = () => {
        found.forEach((value, key) => {
          if (saves.unstored.has(key)) return;
          if (value === undefined) {
            saves.values.delete(key);
          } else if (isStoredInt(value)) {
            saves.values.set(key, value);
          } else {
            Module.printErr('error: stored setting "' + key + '" holds ' + JSON.stringify(value) +
                            ', not a whole number from ' + INT_MIN + ' to ' + INT_MAX + '; it reads as its default');
          }
        });
        resolve(true);
      };
      tx.onabort = tx.onerror = () => {
        Module.printErr('error: cannot read the saves: ' + (tx.error ? tx.error.message : 'unknown error'));
        resolve(false);
      };
    });
  }

  // Stores what this tab changed, one transaction at a time; a change made
  // meanwhile goes in the next. A failed store (the storage quota reached)
  // keeps the changes and is tried again with the next change.
  let storing = false;
  function storeSaves() {
    if (storing || !saves.db || !saves.unstored.size) return;
    storing = true;
    const batch = new Map(saves.unstored);
    let tx;
    try {
      tx = saves.db.transaction('settings', 'readwrite');
      const store = tx.objectStore('settings');
      batch.forEach((value, key) => (value === null ? store.delete(key) : store.put(value, key)));
    } catch (e) {
      storeFailed(e);
      return;
    }
    tx.oncomplete = () => {
      storing = false;
      batch.forEach((value, key) => {
        if (saves.unstored.get(key) === value) saves.unstored.delete(key);
      });
      if (saves.trouble === 1) {
        saves.trouble = 0;
        console.log('saves stored again');
      }
      if (savesChannel) savesChannel.postMessage({keys: [...batch.keys()]});
      storeSaves();
    };
    tx.onabort = () => storeFailed(tx.error);
  }
  function storeFailed(error) {
    storing = false;
    if (saves.trouble === 0) {
      saves.trouble = 1;
      Module.printErr('error: could not store the saves: ' + (error ? error.name + ': ' + error.message : 'aborted') +
                      '; they are kept and stored with the next change');
    }
  }

  // Called by the game for each change: `value` null deletes the key.
  saves.change = function (key, value) {
    if (value === null) saves.values.delete(key);
    else saves.values.set(key, value);
    saves.unstored.set(key, value);
    storeSaves();
  };

  async function loadSaves() {
    saves.db = await openSavesDatabase();
    if (!saves.db) return;
    // Another tab that upgrades the database asks this one to step aside.
    saves.db.onversionchange = () => saves.db.close();
    if (!(await readSaves())) {
      saves.db = null;
      savesNotKept('cannot read the saves');
      return;
    }
    if (savesChannel) {
      savesChannel.onmessage = async (event) => {
        const keys = event.data && Array.isArray(event.data.keys) ? event.data.keys.map(String) : null;
        if (keys && (await readSaves(keys))) saves.changedElsewhere++;
      };
    }
  }

  function audioContexts() {
    const all = [];
    for (const id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) all.push(AL.contexts[id].audioCtx);
    return all;
  }
  // "running" once a gesture has let the sound out, "suspended" before, "none" without sound.
  Module.soundState = () => (audioContexts()[0] || {state: 'none'}).state;

  // Sound starts with the player's first touch, click or key press. The Safari
  // family lets an audio context start only inside such a handler; every
  // browser is held to the same rule, so the game sounds alike everywhere.
  function startAudioOnGesture() {
    const gestures = ['touchend', 'click', 'keydown'];
    for (const ctx of audioContexts()) ctx.suspend();
    const start = () => {
      Module.audioStarted = true;
      for (const ctx of audioContexts()) if (!document.hidden) ctx.resume();
      for (const type of gestures) document.removeEventListener(type, start, true);
    };
    for (const type of gestures) document.addEventListener(type, start, true);
  }

  // A hidden tab makes no sound and spends nothing on mixing it.
  function silenceWhileHidden() {
    document.addEventListener('visibilitychange', () => {
      if (!Module.audioStarted) return;
      for (const ctx of audioContexts()) document.hidden ? ctx.suspend() : ctx.resume();
    });
  }

  async function commandLine() {
    const args = [];
    startOption('seed', args);
    if (params.get('dev') === '1') args.push('--dev');
    if (params.has('ad-pacing')) args.push('--ad-pacing', params.get('ad-pacing'));
    // ?quality=low|medium|high fixes the picture's quality; otherwise it follows the frame rate.
    if (params.has('quality')) {
      const quality = params.get('quality');
      if (['low', 'medium', 'high', 'auto'].includes(quality)) args.push('--quality', quality);
      else Module.printErr('quality=' + quality + ' is not low, medium, high or auto: auto is used');
    }
    const remoteConfig = params.has('remote-config') ? await fetchRemoteConfig(params.get('remote-config')) : null;
    if (remoteConfig !== null) {
      writeFile('/remote-config.json', remoteConfig);
      args.push('--remote-config', '/remote-config.json');
    }
    if (params.has('scenario')) {
      const url = params.get('scenario');
      const script = await fetchScenario(url);
      const name = '/scenarios/' + (url.split('/').pop().split('?')[0] || 'scenario.scn');
      writeFile(name, script);
      await fetchSceneFiles(script);
      args.push('--headless', '--scenario', name);
    } else {
      startOption('scene', args);
    }
    return args;
  }

  async function start() {
    let args;
    try {
      args = await commandLine();
      if (!params.has('scenario')) await loadSaves();
    } catch (e) {
      fail('Could not start: ' + e.message);
      return;
    }
    if (params.has('scenario')) {
      // The run is synchronous, as natively: the page is busy for this long.
      const started = performance.now();
      const code = callMain(args);
      Module.scenarioMs = performance.now() - started;
      document.title = code === 0 ? 'scenario: pass' : code === 1 ? 'scenario: fail' : 'scenario: error';
      return;
    }
    Module.hideLoading();
    // Once the page runs the frames, main hands back no code; a code is a failed
    // start, and so is a throw: where a browser has no WebGL at all, the
    // runtime's own context code throws before the game can say so.
    let failed;
    try {
      failed = callMain(args);
    } catch (e) {
      Module.printErr('error: the game could not start: ' + e);
      failed = true;
    }
    if (failed) {
      Module.showMessage(Module.noWebGL2() ? Module.noWebGL2Message : 'The game could not start; the console says why.');
    }
    startAudioOnGesture();
    silenceWhileHidden();
  }

  Module.onRuntimeInitialized = start;
})();

// Runs inside snackbox.js, where the file system and the runtime are in reach:
// turns the page's URL into the game's command line, fetches the files the
// URL names, loads the saves from IndexedDB and then starts the game.
'use strict';

(function () {
  const params = Module.params;
  // Saves live here, mirrored to IndexedDB.
  const savesDir = '/saves';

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

  // Copies the saves folder to IndexedDB: the writes of one frame together,
  // one copy at a time, started at once so that a tab closed soon after keeps them.
  let storeTimer = null, storing = false, storeAgain = false;
  function storeSaves() {
    if (storeTimer !== null) {
      clearTimeout(storeTimer);
      storeTimer = null;
    }
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, (error) => {
      storing = false;
      if (error) Module.printErr('error: could not store the saves: ' + error);
      if (storeAgain) {
        storeAgain = false;
        storeSaves();
      }
    });
  }
  Module.storeSavesSoon = function () {
    if (storeTimer === null) storeTimer = setTimeout(storeSaves, 0);
  };

  function loadSaves() {
    FS.mkdir(savesDir);
    FS.mount(IDBFS, {}, savesDir);
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) Module.printErr('error: could not load the saves: ' + error);
        resolve();
      });
    });
  }

  function audioContexts() {
    const all = [];
    for (const id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) all.push(AL.contexts[id].audioCtx);
    return all;
  }
  // "running" once a gesture has let the sound out, "suspended" before, "none" without sound.
  Module.soundState = () => (audioContexts()[0] || {state: 'none'}).state;

  // Browsers keep sound off until a gesture; touchend and pointerup count as
  // one where touchstart does not.
  function unlockAudioOnGesture() {
    const gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    const unlock = () => {
      const suspended = audioContexts().filter((ctx) => ctx.state === 'suspended');
      for (const ctx of suspended) ctx.resume();
      if (!suspended.length) for (const type of gestures) document.removeEventListener(type, unlock, true);
    };
    for (const type of gestures) document.addEventListener(type, unlock, true);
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
      args.push('--data-dir', savesDir);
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
    // A tab that goes away takes no unsaved progress with it.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') storeSaves();
    });
    window.addEventListener('pagehide', storeSaves);
    unlockAudioOnGesture();
    Module.hideLoading();
    // Once the page runs the frames, main hands back no code; a code is a failed start.
    if (callMain(args)) {
      Module.showMessage(Module.noWebGL2() ? Module.noWebGL2Message : 'The game could not start; the console says why.');
    }
  }

  Module.onRuntimeInitialized = start;
})();

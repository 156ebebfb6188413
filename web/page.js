// The page around the game: loading bar, the WebGL 2 message, console output,
// the end-of-scenario title, outside links, and the offline cache and its
// updates. The start itself (URL, files, saves, main) is in start.js, which
// runs inside snackbox.js.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar > div');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const announcer = document.getElementById('announcer');
  const params = new URLSearchParams(location.search);
  // The build writes the content-hashed names of the wasm and the data here.
  const builtFiles = {};

  function showMessage(text) {
    loading.hidden = false;
    message.textContent = text;
  }

  // Every line the game prints, for the console and for tests that read them.
  // Only error lines are console errors: the rest is the engine's normal talk.
  const output = [];
  window.snackboxOutput = output;

  window.Module = {
    canvas: canvas,
    params: params,
    noInitialRun: true,
    locateFile: (path, prefix) => prefix + (builtFiles[path] || path),
    print(text) {
      output.push(text);
      console.log(text);
    },
    printErr(text) {
      output.push(text);
      if (/^(error|Aborted)\b/i.test(text)) console.error(text);
      else if (/^warning\b/i.test(text)) console.warn(text);
      else console.log(text);
    },
    // Emscripten reports downloads as "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    showMessage: showMessage,
    // What the screen says that matters, read out by screen readers: the
    // canvas itself is only a picture to them.
    announce(text) { announcer.textContent = text; },
    hideLoading() { loading.hidden = true; },
    onAbort(what) {
      if (params.has('scenario')) document.title = 'scenario: error';
      showMessage('The game stopped: ' + what);
    },
    // Outside links (the store, other games) open in a tab that cannot reach
    // back into this page, and only to web addresses. Such a tab gives no
    // handle back, so a blocked one cannot be told apart: true when asked for.
    openOutsideLink(url) {
      let parsed;
      try {
        parsed = new URL(url, location.href);
      } catch (e) {
        return false;
      }
      if (parsed.protocol !== 'https:' && parsed.protocol !== 'http:') {
        Module.printErr('error: not a web address, not opened: ' + url);
        return false;
      }
      window.open(parsed.href, '_blank', 'noopener,noreferrer');
      return true;
    },
  };

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // Taps and drags on the canvas belong to the game: no scrolling, zooming,
  // long-press menu or mouse events made up from touches.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  // The splash is painted before anything heavy: the game's downloads wait for
  // its first paint. WebGL 2 is not tried up front, as a throwaway context
  // costs as much as the game's own: when the game cannot make one,
  // noWebGL2() says why.
  let begun = false;
  function begin() {
    if (begun) return;
    begun = true;
    const game = document.createElement('script');
    game.src = 'snackbox.js';
    document.body.appendChild(game);
  }
  Module.noWebGL2 = () => !document.createElement('canvas').getContext('webgl2');
  Module.noWebGL2Message = 'This browser cannot show the game: it has no WebGL 2. ' +
      'Try an up-to-date browser, or turn on hardware acceleration in its settings.';
  // A hidden tab paints nothing: it starts at once. Where the browser reports
  // its first paint, the start waits for that; elsewhere for the first frame.
  const reportsPaint = window.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).includes('paint');
  if (document.visibilityState === 'hidden' || performance.getEntriesByName('first-contentful-paint').length) {
    begin();
  } else if (reportsPaint) {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      begin();
    }).observe({type: 'paint', buffered: true});
    // A browser that lists paint entries but never reports this one still starts.
    setTimeout(begin, 3000);
  } else {
    requestAnimationFrame(() => setTimeout(begin, 0));
  }

  // A new build takes over from the old one's service worker: before the game
  // runs the page simply reloads into it; once it runs, nothing changes under
  // the player, who is told and reloads when it suits.
  function offerUpdate() {
    if (!Module.frameCount) {
      location.reload();
      return;
    }
    const button = document.getElementById('update');
    button.hidden = false;
    button.addEventListener('click', () => location.reload());
  }

  if ('serviceWorker' in navigator && !params.has('scenario')) {
    const hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      // The first visit's worker takes over the build already shown.
      if (hadWorker) offerUpdate();
    });
    // The offline copy downloads the whole site again: not while the game's own downloads run.
    Module.onFirstFrame = () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline cache: ' + e));
    };
  }
})();

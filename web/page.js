// The page around the game: loading bar, the WebGL 2 check, console output,
// the end-of-scenario title, and the offline cache. The start itself (URL,
// files, saves, main) is in start.js, which runs inside snackbox.js.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar > div');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const announcer = document.getElementById('announcer');
  const params = new URLSearchParams(location.search);

  function showMessage(text) {
    loading.hidden = false;
    message.textContent = text;
  }

  // Every line the game prints, for the console and for tests that read them.
  const output = [];
  window.snackboxOutput = output;

  window.Module = {
    canvas: canvas,
    params: params,
    noInitialRun: true,
    print(text) {
      output.push(text);
      console.log(text);
    },
    printErr(text) {
      output.push(text);
      console.error(text);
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
  };

  // Playing needs WebGL 2; a scenario runs headless and does not.
  if (!params.has('scenario') && !document.createElement('canvas').getContext('webgl2')) {
    showMessage('This browser cannot show the game: it has no WebGL 2. ' +
                'Try an up-to-date browser, or turn on hardware acceleration in its settings.');
    window.Module.noWebGL = true;
  }

  // Taps and drags on the canvas belong to the game: no scrolling, zooming,
  // long-press menu or mouse events made up from touches.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  if ('serviceWorker' in navigator && !params.has('scenario')) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline cache: ' + e));
    });
  }
})();

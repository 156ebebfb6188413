"""The browser suite's tools: the site on a local server, a phone's browser in
one of three engines, touch, and the game's picture in reference pixels
(720x1280, origin top-left).

A test is written once against Browser; the engine the run plays in
(use_engine, set by run.py) decides which of engine_*.py opens the page."""
import functools
import importlib
import http.server
import os
import threading
import time

REFERENCE = (720, 1280)
# The advert banner along the bottom of the screen, in reference pixels: from the
# moment it is asked for, the game's 720x1280 layout is squeezed into the screen
# above it. The launcher asks for it on its first frame.
BANNER_HEIGHT = 100
BANNER_COLOUR = (242, 242, 230)

ENGINES = ('chromium', 'webkit', 'firefox')
_engine = 'chromium'


def use_engine(name):
    global _engine
    if name not in ENGINES:
        raise ValueError('no engine %r: the engines are %s' % (name, ', '.join(ENGINES)))
    _engine = name


def current_engine():
    return _engine


# The keys a test presses (Browser.key), as WebDriver's key actions name them.
KEYS = {'Tab': '\ue004', 'Enter': '\ue007', 'Space': ' ', 'Shift': '\ue008',
        'ArrowLeft': '\ue012', 'ArrowUp': '\ue013', 'ArrowRight': '\ue014', 'ArrowDown': '\ue015'}


class EngineUnsupported(Exception):
    """What a test asked for has no equivalent in this engine: the test is skipped
    here, with this as the reason."""


def needs_engines(*names, why):
    """Marks a test that runs only in the engines named, saying why; elsewhere it is
    skipped with that reason."""
    def mark(test):
        test.engines, test.engines_why = frozenset(names), why
        return test
    return mark


class Site:
    """Serves the built site on 127.0.0.1, with the repository's tests/ folder
    beside it: scenarios load their fixture scene files from there, as the
    native runs do from the source folder."""

    def __init__(self, dist, repo):
        dist, tests = os.path.abspath(dist), os.path.join(os.path.abspath(repo), 'tests')

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                local = super().translate_path(path)
                relative = os.path.relpath(local, dist)
                if relative == 'tests' or relative.startswith('tests' + os.sep):
                    return os.path.join(tests, relative[len('tests') + 1:])
                return local

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=dist))
        self.dist, self.repo = dist, repo
        self.url = 'http://127.0.0.1:%d/' % self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Browser:
    """One browser with its own fresh profile, as a phone would be: portrait,
    touch, a high-density screen. Its screen is 9:16 unless told, the shape the
    reference points of the tests are written in; a taller phone's screen is
    filled by a layout of its own shape (run.py's TallPhone).

    Browser(...) opens the current engine's kind. Each kind provides `driver`
    (get, refresh, title, execute_script, execute_async_script), resize, close,
    touch_page, mouse_page, page_pixel, key, the tabs (current_tab, new_tab,
    switch_to_tab) and, where the engine has it, add_init_script; `extra_args`
    are Chromium's command-line switches, and `webgl2=False` opens a browser
    without WebGL 2 in any engine."""

    engine = None
    # Whether a tap sent here lets the page's sound out, as a phone's first tap does.
    tap_starts_sound = True

    def __new__(cls, *args, **kwargs):
        if cls is Browser:  # each engine's module needs only its own packages
            module, kind = {'chromium': ('engine_chromium', 'ChromiumBrowser'), 'webkit': ('engine_webkit', 'WebKitBrowser'),
                            'firefox': ('engine_firefox', 'FirefoxBrowser')}[_engine]
            cls = getattr(importlib.import_module(module), kind)
        return super().__new__(cls)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, params=None):
        raise EngineUnsupported('%s is a Chromium DevTools command; %s has no such thing' % (command, self.engine))

    def add_init_script(self, script):
        """Runs `script` in every page this browser opens from now on, before the page's own."""
        raise EngineUnsupported("%s's WebDriver has no way to run a script before the page's own" % self.engine)

    def press_key(self, name, times=1):
        """A key of KEYS pressed and let go, `times` over, each taken in by the game."""
        for _ in range(times):
            self.key(name, True)
            self.wait_frames()
            self.key(name, False)
            self.wait_frames()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def output(self):
        return self.js('return window.snackboxOutput || []')

    def wait(self, what, condition, timeout=60):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError('timed out waiting for ' + what)
            time.sleep(0.05)

    # The game's frames.
    def frames(self):
        return self.js('return (window.Module && Module.frameCount) || 0')

    def wait_frames(self, n=2):
        """Until the game has drawn n more frames (and so taken in what came before)."""
        target = self.frames() + n
        self.wait('%d frames' % n, lambda: self.frames() >= target)

    # Reference pixels to page pixels, through the same letterbox as the game.
    def to_page(self, x, y):
        w, h = self.size
        scale = min(w / REFERENCE[0], h / REFERENCE[1])
        return ((w - REFERENCE[0] * scale) / 2 + x * scale, (h - REFERENCE[1] * scale) / 2 + y * scale)

    def banner_showing(self):
        return near(self.pixel(20, REFERENCE[1] - BANNER_HEIGHT / 2), BANNER_COLOUR, 6)

    def on_screen(self, x, y):
        """Where a point of the game's layout shows: squeezed into the screen above the banner's place."""
        return x, y * (REFERENCE[1] - BANNER_HEIGHT) / REFERENCE[1]

    def tap_layout(self, x, y):
        self.tap(*self.on_screen(x, y))

    def layout_pixel(self, x, y):
        return self.pixel(*self.on_screen(x, y))

    def touch(self, kind, x=None, y=None):
        """One finger's 'touchStart', 'touchMove' or 'touchEnd' at a reference point
        (touchEnd lifts it where it last was)."""
        self.touch_page(kind, *((None, None) if kind == 'touchEnd' else self.to_page(x, y)))

    def tap(self, x, y):
        self.touch('touchStart', x, y)
        self.wait_frames()
        self.touch('touchEnd')
        self.wait_frames()

    def swipe(self, x, y, dx, dy, steps=10):
        self.touch('touchStart', x, y)
        self.wait_frames()
        for i in range(1, steps + 1):
            self.touch('touchMove', x + dx * i / steps, y + dy * i / steps)
            self.wait_frames(1)
        self.touch('touchEnd')
        self.wait_frames()

    def click(self, x, y):
        """The left mouse button pressed and let go at a reference point: input of the
        browser's own, so a gesture in every engine (a made-up touch may not be)."""
        px, py = self.to_page(x, y)
        for kind in ('press', 'release'):
            self.mouse_page(kind, px, py)
            self.wait_frames()

    def pixel(self, x, y):
        """The colour shown at a reference point."""
        return self.page_pixel(*(int(v) for v in self.to_page(x, y)))


# What a test does with a page, in any engine.
def open_launcher(browser, site, query=''):
    browser.driver.get(site.url + query)
    browser.wait('the launcher', lambda: browser.frames() >= 3)


def stored_settings(browser):
    """What IndexedDB holds for the page, read apart from the game."""
    return browser.driver.execute_async_script('''
        const done = arguments[arguments.length - 1];
        const request = indexedDB.open('snackbox-saves');
        request.onerror = () => done({});
        request.onsuccess = () => {
            const db = request.result, found = {};
            if (!db.objectStoreNames.contains('settings')) { db.close(); return done({}); }
            const cursor = db.transaction('settings').objectStore('settings').openCursor();
            cursor.onsuccess = () => {
                const c = cursor.result;
                if (!c) { db.close(); return done(found); }
                found[c.key] = c.value;
                c.continue();
            };
            cursor.onerror = () => { db.close(); done(found); };
        };''')


def near(colour, expected, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))

"""The browser suite's tools: the site on a local server, headless Chromium with
touch, and the game's picture in reference pixels (720x1280, origin top-left)."""
import base64
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import png

REFERENCE = (720, 1280)
# The advert banner along the bottom of the screen, in reference pixels: from the
# moment it is asked for, the game's 720x1280 layout is squeezed into the screen
# above it. The launcher asks for it on its first frame.
BANNER_HEIGHT = 100
BANNER_COLOUR = (242, 242, 230)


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
        self.url = 'http://127.0.0.1:%d/' % self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class Browser:
    """One headless Chromium with its own fresh profile, as a phone would be:
    portrait, touch, a high-density screen. Its screen is 9:16 unless told, the
    shape the reference points of the tests are written in; a taller phone's
    screen is filled by a layout of its own shape (run.py's TallPhone)."""

    def __init__(self, width=405, height=720, pixel_ratio=2, extra_args=()):
        self._profile = tempfile.mkdtemp(prefix='snackbox-chromium-')
        options = webdriver.ChromeOptions()
        for arg in ('--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--no-first-run', '--autoplay-policy=user-gesture-required',
                    '--user-data-dir=' + self._profile, *extra_args):
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.pixel_ratio = pixel_ratio
        self.resize(width, height)
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def resize(self, width, height):
        """The screen's size in page pixels, as when a phone is turned."""
        self.size = (width, height)
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': self.pixel_ratio, 'mobile': True})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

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
        points = [] if kind == 'touchEnd' else [dict(zip(('x', 'y'), self.to_page(x, y)))]
        self.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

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

    def pixel(self, x, y):
        """The colour shown at a reference point."""
        return self.page_pixel(*(int(v) for v in self.to_page(x, y)))

    def page_pixel(self, px, py):
        """The colour at a point of the page, in page pixels."""
        shot = self.cdp('Page.captureScreenshot',
                        {'format': 'png', 'clip': {'x': px, 'y': py, 'width': 1, 'height': 1, 'scale': 1}})
        return png.read(base64.b64decode(shot['data'])).pixel(0, 0)


def near(colour, expected, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))

"""Headless Chromium through Selenium, with its DevTools protocol for the phone's
screen (size, density, touch) and for one-pixel screenshots."""
import base64
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import png
from engine_webdriver import WebDriverBrowser


class ChromiumBrowser(WebDriverBrowser):
    engine = 'chromium'

    def __init__(self, width=405, height=720, pixel_ratio=2, extra_args=(), webgl2=True):
        self._profile = tempfile.mkdtemp(prefix='snackbox-chromium-')
        options = webdriver.ChromeOptions()
        for arg in ('--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--no-first-run', '--autoplay-policy=user-gesture-required',
                    '--user-data-dir=' + self._profile, *(() if webgl2 else ('--disable-webgl2',)), *extra_args):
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

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def add_init_script(self, script):
        self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': script})

    def new_tab(self):
        """Another tab, shaped and touched as the first, in front; the tab."""
        self.driver.switch_to.new_window('tab')
        self._to_front()
        return self.current_tab()

    def switch_to_tab(self, tab):
        self.driver.switch_to.window(tab)
        self._to_front()

    def _to_front(self):
        # Only the tab in front draws frames; the screen's emulation is each tab's own.
        self.cdp('Page.bringToFront')
        self.resize(*self.size)
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def touch_page(self, kind, px=None, py=None):
        points = [] if kind == 'touchEnd' else [{'x': px, 'y': py}]
        self.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def mouse_page(self, kind, px, py):
        """The left button's 'press' or 'release', as a mouse: the touch screen off meanwhile."""
        if kind == 'press':
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.cdp('Input.dispatchMouseEvent', {'type': {'press': 'mousePressed', 'release': 'mouseReleased'}[kind],
                                              'x': px, 'y': py, 'button': 'left', 'clickCount': 1})
        if kind == 'release':
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def page_pixel(self, px, py):
        """The colour at a point of the page, in page pixels."""
        shot = self.cdp('Page.captureScreenshot',
                        {'format': 'png', 'clip': {'x': px, 'y': py, 'width': 1, 'height': 1, 'scale': 1}})
        return png.read(base64.b64decode(shot['data'])).pixel(0, 0)

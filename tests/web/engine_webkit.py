"""WebKitGTK's MiniBrowser through its WebDriver, in a window on a virtual display.

WebDriver's touch actions reach a WebKitGTK page as a mouse, so touches are made
in the page: TouchEvents built with document.createTouch, sent to the element
under the finger, as the game's handlers would receive them from a screen."""
import io
import os
import shutil
import tempfile
import threading

from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.webkitgtk.options import Options

from browser import EngineUnsupported
from engine_webdriver import WebDriverBrowser

MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
# The browser's toolbar is wider than a phone's screen; shrunk to nothing it lets
# the window, and so the page, be as narrow as a phone.
SLIM_TOOLBAR = ('* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; '
                '-gtk-icon-transform: scale(0.01); }\n')

# The driver hands the browser its environment as it starts it: one start at a time.
_starting = threading.Lock()

TOUCH = '''
const [kind, x, y] = arguments;
const target = kind === 'touchstart' ? document.elementFromPoint(x, y) || document.body : window.snackboxFinger.target;
const at = kind === 'touchend' ? window.snackboxFinger : {x: x, y: y};
window.snackboxFinger = {target: target, x: at.x, y: at.y};
const finger = document.createTouch(window, target, 1, at.x + scrollX, at.y + scrollY, at.x, at.y);
const down = kind === 'touchend' ? document.createTouchList() : document.createTouchList(finger);
target.dispatchEvent(new TouchEvent(kind, {bubbles: true, cancelable: true, composed: true, view: window,
    touches: down, targetTouches: down, changedTouches: document.createTouchList(finger)}));
'''


class WebKitBrowser(WebDriverBrowser):
    engine = 'webkit'
    tap_starts_sound = False  # the page's own touch events are no user's gesture

    def __init__(self, width=405, height=720, pixel_ratio=2, extra_args=(), webgl2=True):
        if extra_args:
            raise EngineUnsupported('Chromium switches %s have no WebKitGTK equivalent here' % ' '.join(extra_args))
        if pixel_ratio != int(pixel_ratio):
            raise EngineUnsupported('WebKitGTK scales its windows by whole numbers only, not %s' % pixel_ratio)
        self._config = tempfile.mkdtemp(prefix='snackbox-webkit-')
        os.makedirs(os.path.join(self._config, 'gtk-3.0'))
        with open(os.path.join(self._config, 'gtk-3.0', 'gtk.css'), 'w') as f:
            f.write(SLIM_TOOLBAR)
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        if not webgl2:
            # WebKitGTK turns WebGL on or off as a whole: without it there is no WebGL 2 either.
            options.add_argument('--enable-webgl=false')
        # The browser process reads these when the driver starts it.
        environment = {'GDK_SCALE': str(int(pixel_ratio)), 'XDG_CONFIG_HOME': self._config}
        with _starting:
            saved = {name: os.environ.get(name) for name in environment}
            os.environ.update(environment)
            try:
                # The browser's own warnings (no session bus, no video sink) would drown the suite's lines.
                self.driver = webdriver.WebKitGTK(options=options, executable_path='/usr/bin/WebKitWebDriver',
                                                  service_log_path=os.devnull)
            finally:
                for name, value in saved.items():
                    if value is None:
                        os.environ.pop(name)
                    else:
                        os.environ[name] = value
        self.pixel_ratio = pixel_ratio
        self.resize(width, height)

    def resize(self, width, height):
        """The page's size in page pixels: the window's, less what the toolbar takes."""
        self.size = (width, height)
        self.driver.set_window_rect(0, 0, width, height)
        inner = self.js('return [innerWidth, innerHeight]')
        self.driver.set_window_rect(0, 0, width + width - inner[0], height + height - inner[1])
        self.wait('the page at %dx%d' % (width, height),
                  lambda: self.js('return [innerWidth, innerHeight]') == [width, height], timeout=10)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self._config, ignore_errors=True)

    def new_tab(self):
        """Another window (the browser has no tabs), shaped as the first, in front; the tab."""
        self.driver.switch_to.new_window('window')
        self.resize(*self.size)
        return self.current_tab()

    def switch_to_tab(self, tab):
        self.driver.switch_to.window(tab)

    def touch_page(self, kind, px=None, py=None):
        self.js(TOUCH, kind.lower(), px, py)

    def mouse_page(self, kind, px, py):
        """The left button's 'press' or 'release' at a point of the page."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(round(px), round(py))
        if kind == 'press':
            actions.pointer_action.pointer_down()
        else:
            actions.pointer_action.pointer_up()
        actions.perform()

    def page_pixel(self, px, py):
        """The colour at a point of the page, in page pixels, from a shot of the whole page."""
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert('RGB')
        scale = shot.width / self.size[0]
        return shot.getpixel((int(px * scale), int(py * scale)))

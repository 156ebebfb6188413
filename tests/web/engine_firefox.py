"""Firefox ESR driven through its own WebDriver BiDi, in a window on a virtual
display: headless Firefox has no WebGL 2 on a machine without a GPU, a window
with WebGL forced on draws it in software."""
import base64
import os
import shutil
import socket
import subprocess
import tempfile
import time

import bidi
import png
from browser import KEYS, Browser, EngineUnsupported

PREFERENCES = {
    # The software driver is on the block list; the game needs WebGL 2 all the same.
    'webgl.force-enabled': True,
    'dom.w3c_touch_events.enabled': 1,
    # No sound device on a virtual display: without a stand-in output an audio
    # context's resume never settles.
    'media.cubeb.force_mock_context': True,
}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class FirefoxDriver:
    """What tests reach through browser.driver, as Selenium's driver offers it;
    `context` is the tab it speaks to."""

    def __init__(self, session, context):
        self._session, self.context = session, context

    def get(self, url):
        self._session.command('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'complete'})

    def refresh(self):
        self._session.command('browsingContext.reload', {'context': self.context, 'wait': 'complete'})

    @property
    def title(self):
        return self.execute_script('return document.title')

    @property
    def current_window_handle(self):
        return self.context

    def execute_script(self, script, *args):
        """The script as a function's body, `arguments` its arguments; a promise it returns is awaited."""
        return self._call('function () {\n%s\n}' % script, args)

    def execute_async_script(self, script, *args):
        """The script as a function's body, its last argument the callback that gives its result."""
        return self._call('function () {\n  const args = [...arguments];\n'
                          '  return new Promise((done) => (function () {\n%s\n}).apply(this, [...args, done]));\n}'
                          % script, args)

    def _call(self, declaration, args):
        result = self._session.command('script.callFunction', {
            'functionDeclaration': declaration, 'arguments': [bidi.from_python(a) for a in args],
            'target': {'context': self.context}, 'awaitPromise': True, 'resultOwnership': 'none'})
        if result['type'] == 'exception':
            details = result['exceptionDetails']
            raise RuntimeError('the page\'s script threw: %s' % details.get('text'))
        return bidi.to_python(result['result'])


class FirefoxBrowser(Browser):
    engine = 'firefox'

    def __init__(self, width=405, height=720, pixel_ratio=2, extra_args=(), webgl2=True):
        if extra_args:
            raise EngineUnsupported('Chromium switches %s have no Firefox equivalent here' % ' '.join(extra_args))
        self._profile = tempfile.mkdtemp(prefix='snackbox-firefox-')
        preferences = dict(PREFERENCES, **({} if webgl2 else {'webgl.enable-webgl2': False}))
        with open(os.path.join(self._profile, 'user.js'), 'w') as f:
            for name, value in preferences.items():
                f.write('user_pref("%s", %s);\n' % (name, str(value).lower() if isinstance(value, bool) else value))
        port = free_port()
        self._process = subprocess.Popen(
            ['firefox-esr', '--no-remote', '--profile', self._profile, '--remote-debugging-port', str(port),
             'about:blank'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self._session = self._connect('ws://127.0.0.1:%d/session' % port)
            self._session.command('session.new', {'capabilities': {}})
            context = self._session.command('browsingContext.getTree', {})['contexts'][0]['context']
        except Exception:
            self._process.kill()
            self._process.wait()
            shutil.rmtree(self._profile, ignore_errors=True)
            raise
        self.driver = FirefoxDriver(self._session, context)
        self.pixel_ratio = pixel_ratio
        self.resize(width, height)

    def _connect(self, url, timeout=60):
        end = time.monotonic() + timeout
        while True:
            try:
                return bidi.Bidi(url)
            except bidi.ConnectFailed:
                if self._process.poll() is not None or time.monotonic() > end:
                    raise RuntimeError('Firefox did not open its WebDriver BiDi port')
                time.sleep(0.1)

    def resize(self, width, height):
        """The screen's size in page pixels, as when a phone is turned."""
        self.size = (width, height)
        self._session.command('browsingContext.setViewport', {
            'context': self.driver.context, 'viewport': {'width': width, 'height': height},
            'devicePixelRatio': self.pixel_ratio})

    def close(self):
        try:
            self._session.command('browser.close')
        except Exception:
            pass  # already going: the process is ended below all the same
        self._session.close()
        try:
            self._process.wait(20)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def add_init_script(self, script):
        self._session.command('script.addPreloadScript', {'functionDeclaration': '() => {\n%s\n}' % script})

    def key(self, name, down):
        self._session.command('input.performActions', {'context': self.driver.context, 'actions': [
            {'type': 'key', 'id': 'keyboard', 'actions': [{'type': 'keyDown' if down else 'keyUp', 'value': KEYS[name]}]}]})

    def current_tab(self):
        return self.driver.context

    def new_tab(self):
        """Another tab, shaped as the first, in front; the tab."""
        tab = self._session.command('browsingContext.create', {'type': 'tab'})['context']
        self.switch_to_tab(tab)
        self.resize(*self.size)
        return tab

    def switch_to_tab(self, tab):
        self._session.command('browsingContext.activate', {'context': tab})
        self.driver.context = tab

    def touch_page(self, kind, px=None, py=None):
        """A finger of WebDriver's actions: Firefox turns it into touch events the page trusts."""
        if kind == 'touchEnd':
            steps = [{'type': 'pointerUp', 'button': 0}]
        else:
            steps = [{'type': 'pointerMove', 'x': round(px), 'y': round(py)}]
            if kind == 'touchStart':
                steps.append({'type': 'pointerDown', 'button': 0})
        self._session.command('input.performActions', {'context': self.driver.context, 'actions': [
            {'type': 'pointer', 'id': 'finger', 'parameters': {'pointerType': 'touch'}, 'actions': steps}]})

    def mouse_page(self, kind, px, py):
        """The left button's 'press' or 'release' at a point of the page."""
        steps = [{'type': 'pointerMove', 'x': round(px), 'y': round(py)},
                 {'type': 'pointerDown' if kind == 'press' else 'pointerUp', 'button': 0}]
        self._session.command('input.performActions', {'context': self.driver.context, 'actions': [
            {'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'}, 'actions': steps}]})

    def page_pixel(self, px, py):
        """The colour at a point of the page, in page pixels."""
        shot = self._session.command('browsingContext.captureScreenshot', {
            'context': self.driver.context, 'clip': {'type': 'box', 'x': px, 'y': py, 'width': 1, 'height': 1}})
        return png.read(base64.b64decode(shot['data'])).pixel(0, 0)

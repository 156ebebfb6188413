#!/usr/bin/python3
"""The browser suite: the built site played in headless Chromium.

Usage: tests/web/run.py SITE_DIR   (scripts/test.sh web builds the site and runs this)

- every tests/scenarios/*.scn (the dev/ ones with ?dev=1) runs inside the page
  through ?scenario= and must pass as it does natively;
- by touch: the launcher's Sandwich button, a swipe that wins level 1, the next
  level; after a reload the stored progress is level 2; a mouse works too;
- the launcher's picture has its known colours in their known places, upright
  and turned; without WebGL 2 the page says so; after the first visit the
  launcher starts offline.
"""
import base64
import glob
import os
import queue
import sqlite3
import sys
import tempfile
import threading
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site, near  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SCENARIO_BROWSERS = 3  # scenarios run in parallel, each browser navigating from one to the next


def scenario_pages():
    pages = []
    for path in sorted(glob.glob(os.path.join(REPO, 'tests', 'scenarios', '*.scn'))):
        pages.append('?scenario=tests/scenarios/' + os.path.basename(path))
    for path in sorted(glob.glob(os.path.join(REPO, 'tests', 'scenarios', 'dev', '*.scn'))):
        pages.append('?dev=1&scenario=tests/scenarios/dev/' + os.path.basename(path))
    return pages


def run_scenario(browser, url):
    """'pass', 'fail' or 'error' as the page's title says, and what it printed."""
    browser.driver.get(url)
    title = browser.wait('the scenario to finish', lambda: browser.driver.title.startswith('scenario: ')
                         and browser.driver.title, timeout=120)
    return title[len('scenario: '):], browser.output(), browser.js('return Module.scenarioMs') / 1000


def test_scenarios(site):
    pages = scenario_pages()
    work, failures, durations, lock = queue.Queue(), [], [], threading.Lock()
    for page in pages:
        work.put(page)

    def worker():
        with Browser() as browser:
            while True:
                try:
                    page = work.get_nowait()
                except queue.Empty:
                    return
                try:
                    outcome, output, seconds = run_scenario(browser, site.url + page)
                except Exception as e:  # a hung or crashed page fails its scenario, not the others
                    outcome, output, seconds = 'error', [str(e)], 0
                with lock:
                    durations.append((seconds, page))
                    if outcome != 'pass':
                        failures.append((page, outcome, output))

    threads = [threading.Thread(target=worker) for _ in range(min(SCENARIO_BROWSERS, len(pages)))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for page, outcome, output in failures:
        print('  %s: %s\n    %s' % (page, outcome, '\n    '.join(output[-20:])))
    assert not failures, '%d of %d scenarios did not pass in the page' % (len(failures), len(pages))
    # Each runs synchronously in one task of the page; the slowest shows how long the page is busy.
    slowest = max(durations)
    print('  %d scenarios passed in the page; the slowest ran %.2f s (%s)' % (len(pages), slowest[0], slowest[1]))


def open_launcher(browser, site):
    browser.driver.get(site.url)
    browser.wait('the launcher', lambda: browser.frames() >= 3)


def stored_settings(browser):
    """The settings database as the page's file system holds it, read here with SQLite."""
    data = browser.js('''
        const bytes = Module.FS.readFile('/saves/settings.sqlite');
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return btoa(text);''')
    with tempfile.NamedTemporaryFile(suffix='.sqlite') as f:
        f.write(base64.b64decode(data))
        f.flush()
        with sqlite3.connect(f.name) as db:
            return dict(db.execute('SELECT key, value FROM settings'))


# Reference points (720x1280, origin top-left) on the launcher, the sandwich
# scene and the advert overlay.
SANDWICH_BUTTON = (360, 638)
PLAY_BUTTON = (360, 1025)
LEVEL_1_TOP_BREAD = (360, 560)
NEXT_BUTTON = (489, 1045)
ADVERT_CLOSE = (645, 85)
ORANGE_BUTTON = (249, 156, 58)


def advert_showing(browser):
    """The full-screen advert: its light close box over the dimmed game."""
    return near(browser.pixel(620, 60), (233, 233, 233), 10) and max(browser.pixel(20, 1200)) < 60


def test_touch_win_and_reload(site):
    with Browser() as browser:
        # Headless Chromium has no motor: the page's vibrations are written down instead.
        browser.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': (
            'navigator.vibrate = (pattern) => { (window.vibrations = window.vibrations || []).push(pattern); return true; };')})
        open_launcher(browser, site)
        browser.tap(*SANDWICH_BUTTON)
        # (Headless Chromium lets sound start before any gesture; a phone waits for this touch.)
        assert browser.js('return Module.soundState()') == 'running', 'no sound after the first touch'
        # The sandwich scene's start menu: its Play button sits low on the board.
        browser.wait('the sandwich start menu', lambda: near(browser.pixel(250, 1025), ORANGE_BUTTON, 40))
        browser.tap(*PLAY_BUTTON)
        browser.wait('the start menu to close', lambda: not near(browser.pixel(250, 1025), ORANGE_BUTTON, 40))
        # Level 1: the top bread folds down onto the cheese on the bottom bread.
        browser.swipe(*LEVEL_1_TOP_BREAD, 0, 150)
        browser.wait('the win', lambda: any(line.endswith('GameComplete baby') for line in browser.output()))
        # The fold's plain vibration and the win's success pattern.
        vibrations = browser.js('return window.vibrations || []')
        assert [40] in vibrations and [15, 60, 30] in vibrations, vibrations
        # The complete panel comes with an interstitial, closed by its close button.
        browser.wait('the advert after the win', lambda: advert_showing(browser), timeout=10)
        browser.tap(*ADVERT_CLOSE)
        browser.wait('the advert to close', lambda: not advert_showing(browser))
        assert 'LevelNumber' not in stored_settings(browser), 'progress is stored before Next'
        browser.tap(*NEXT_BUTTON)
        browser.wait('level 2 stored', lambda: stored_settings(browser).get('LevelNumber') == 1, timeout=5)

        # A second later, as a player closing the tab soon after might.
        time.sleep(1)
        browser.driver.refresh()
        open_launcher(browser, site)
        assert stored_settings(browser).get('LevelNumber') == 1, 'level 2 did not survive the reload'


def test_mouse_opens_a_game(site):
    with Browser() as browser:
        browser.cdp('Emulation.setTouchEmulationEnabled', {'enabled': False})
        open_launcher(browser, site)
        x, y = browser.to_page(*SANDWICH_BUTTON)
        for kind in ('mousePressed', 'mouseReleased'):
            browser.cdp('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})
            browser.wait_frames()
        browser.wait('the sandwich start menu', lambda: near(browser.pixel(250, 1025), ORANGE_BUTTON, 40))


def test_offline_after_first_visit(site):
    with Browser() as browser:
        open_launcher(browser, site)
        browser.wait('the offline cache', lambda: browser.js(
            'return !!(navigator.serviceWorker && navigator.serviceWorker.controller)') or browser.js(
            'return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))'), timeout=30)
        browser.cdp('Network.enable')
        browser.cdp('Network.emulateNetworkConditions',
                    {'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        browser.driver.refresh()
        open_launcher(browser, site)
        sky = browser.pixel(20, 300)
        assert near(sky, (245, 161, 187)), 'offline launcher shows %s' % (sky,)


def test_message_without_webgl2(site):
    with Browser(extra_args=['--disable-webgl2']) as browser:
        browser.driver.get(site.url)
        text = browser.wait('the message', lambda: browser.js(
            'const m = document.getElementById("message"); return m && m.textContent.includes("WebGL 2") && m.textContent'))
        assert browser.frames() == 0, 'the game started without WebGL 2'
        print('  ' + text)


def check_launcher_picture(browser, bar_at):
    bar = browser.page_pixel(*bar_at)
    assert near(bar, (0, 0, 0), 2), 'letterbox bar at %s is %s' % (bar_at, bar)
    for point, colour, what in (((20, 300), (245, 161, 187), 'sky'),
                                ((150, 640), ORANGE_BUTTON, 'Sandwich button'),
                                ((520, 40), (64, 128, 230), 'More games button')):
        shown = browser.pixel(*point)
        assert near(shown, colour), '%s at %s is %s, not %s' % (what, point, shown, colour)


def test_launcher_picture(site):
    with Browser() as browser:
        open_launcher(browser, site)
        # Portrait phone, narrower than 9:16: bars above and below the picture.
        check_launcher_picture(browser, (browser.size[0] // 2, 2))
        # Turned to landscape: the canvas follows, bars left and right.
        browser.resize(844, 390)
        browser.wait_frames(3)
        assert browser.js('return [canvas.width, canvas.height]') == [1688, 780], 'canvas not sharp after turning'
        check_launcher_picture(browser, (10, 195))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    site = Site(sys.argv[1], REPO)
    tests = [test_launcher_picture, test_touch_win_and_reload, test_mouse_opens_a_game, test_offline_after_first_visit,
             test_message_without_webgl2, test_scenarios]
    if os.environ.get('SNACKBOX_WEB_TESTS'):
        tests = [t for t in tests if t.__name__ in os.environ['SNACKBOX_WEB_TESTS'].split(',')]
    failed = 0
    try:
        for test in tests:
            start = time.monotonic()
            print('%s ...' % test.__name__, flush=True)
            try:
                test(site)
                print('%s passed (%.1f s)' % (test.__name__, time.monotonic() - start), flush=True)
            except Exception:
                failed += 1
                traceback.print_exc()
                print('%s FAILED' % test.__name__, flush=True)
    finally:
        site.close()
    print('browser suite: %d of %d passed' % (len(tests) - failed, len(tests)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())

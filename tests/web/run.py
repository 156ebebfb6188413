#!/usr/bin/python3
"""The browser suite: the built site played in Chromium, WebKitGTK and Firefox.

Usage: tests/web/run.py SITE_DIR   (scripts/test.sh web builds the site and runs this)
  SNACKBOX_WEB_ENGINES=chromium,webkit,firefox  the engines to play in (all three unless
                                                told), side by side, each with its own
                                                server, profiles and virtual display
  SNACKBOX_WEB_TESTS=name1,name2                the tests to run (all unless told)

The tests are this file's and those listed in `TESTS = [...]` by every
tests/web/suite_*.py: functions taking the site. A test that needs certain
engines says so with @needs_engines(...); elsewhere it is skipped with its reason.

- every tests/scenarios/*.scn (the dev/ ones with ?dev=1) runs inside the page
  through ?scenario= and must pass as it does natively;
- by touch: the launcher's Sandwich button, a swipe that wins level 1, the next
  level; after a reload the stored progress is level 2; a mouse works too;
- by touch, each other game from its launcher button: the stack runner steered
  into a lose and retried, the coffee runner the same (paused on leaving the
  page mid-run and resumed), a tower block placed on
  top, the snake grown and the launcher again;
- the launcher's music is fetched after its first frame and plays after a tap, and the
  sandwich game's music follows it into the game;
- the launcher's picture has its known colours in their known places, upright
  and turned, and keeps clear of a notch and a home bar; on a 390x844 phone it
  fills the screen, and a settings switch turned off stays off after a reload; without WebGL 2 the
  page says so; after the first visit the launcher starts offline.
"""
import glob
import importlib
import os
import queue
import subprocess
import sys
import threading
import time
import traceback

sys.dont_write_bytecode = True  # no __pycache__ in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import (BANNER_COLOUR, BANNER_HEIGHT, ENGINES, Browser, EngineUnsupported, Site,  # noqa: E402
                     current_engine, near, needs_engines, open_launcher, stored_settings, use_engine)
from display import Display  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, '..', '..'))
# Scenarios run in parallel, each browser navigating from one to the next: up to
# three, fewer where the engines side by side share the processors (set by run_engine).
scenario_browsers = 3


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

    def finished_title():
        try:
            title = browser.driver.title
        except Exception:  # WebKit's driver now and then cannot read a title while the page loads
            return None
        return title.startswith('scenario: ') and title

    try:
        title = browser.wait('the scenario to finish', finished_title, timeout=120)
    except AssertionError:
        state = browser.js('return [document.readyState, document.title, !!(window.Module && Module.calledRun)]')
        raise AssertionError('timed out waiting for the scenario to finish; the page is %r, titled %r, its runtime '
                             'started: %s; it printed %r' % (*state, browser.output()[-20:]))
    return title[len('scenario: '):], browser.output(), browser.js('return Module.scenarioMs') / 1000


def test_scenarios(site):
    pages = scenario_pages()
    work, failures, durations, failed_once, lock = queue.Queue(), [], [], [], threading.Lock()
    for page in pages:
        work.put(page)

    def attempt(browser, page):
        try:
            return run_scenario(browser, site.url + page)
        except Exception:  # a hung or crashed page fails its scenario, not the others
            return 'error', traceback.format_exc().splitlines()[-6:], 0

    def worker():
        browser = Browser()
        try:
            while True:
                try:
                    page = work.get_nowait()
                except queue.Empty:
                    return
                outcome, output, seconds = attempt(browser, page)
                if outcome == 'error':
                    # A scenario is deterministic, so a page that hangs or loses its browser
                    # once and passes in a fresh browser met the browser's fault (seen in
                    # WebKit on busy cores); it is said below, and a second time fails it.
                    browser.close()
                    browser = Browser()
                    first = output
                    outcome, output, seconds = attempt(browser, page)
                    if outcome == 'pass':
                        with lock:
                            failed_once.append((page, first))
                with lock:
                    durations.append((seconds, page))
                    if outcome != 'pass':
                        failures.append((page, outcome, output))
        finally:
            browser.close()

    threads = [threading.Thread(target=worker) for _ in range(min(scenario_browsers, len(pages)))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for page, output in failed_once:
        print('  %s: did not finish once (the page hung or its browser stopped) and passed in a fresh browser;'
              ' the first try:\n    %s' % (page, '\n    '.join(output)))
    for page, outcome, output in failures:
        print('  %s: %s\n    %s' % (page, outcome, '\n    '.join(output[-20:])))
    assert not failures, '%d of %d scenarios did not pass in the page' % (len(failures), len(pages))
    # Each runs synchronously in one task of the page; the slowest shows how long the page is busy.
    slowest = max(durations)
    print('  %d scenarios passed in the page; the slowest ran %.2f s (%s)' % (len(pages), slowest[0], slowest[1]))


# A page whose adverts are due at once, as they are after a session's first minute,
# so a test meets them where a longer session would.
ADVERTS_DUE = '?ad-pacing=0'


# Reference points (720x1280, origin top-left) on the launcher and the sandwich
# scene: the buttons are points of the layout (Browser.on_screen); the bread and
# the advert's close button are where they show, the banner squeezing neither.
SANDWICH_BUTTON = (360, 638)
PLAY_BUTTON = (360, 1025)
LEVEL_1_TOP_BREAD = (360, 560)
NEXT_BUTTON = (489, 1045)
ADVERT_CLOSE = (645, 85)
ORANGE_BUTTON = (249, 156, 58)

# The launcher's buttons in the game's layout, which the banner squeezes (Browser.on_screen).
LAUNCHER_BUTTONS = {'stack': (360, 752), 'coffee': (360, 864), 'tower': (360, 976), 'toys': (360, 1088)}


def advert_showing(browser):
    """The full-screen advert: its light close box over the dimmed game."""
    return near(browser.pixel(620, 60), (233, 233, 233), 10) and max(browser.pixel(20, 1200)) < 60


def close_advert(browser, timeout=10):
    browser.wait('the advert', lambda: advert_showing(browser), timeout=timeout)
    browser.tap(*ADVERT_CLOSE)
    browser.wait('the advert to close', lambda: not advert_showing(browser))
    # The game ignores presses for a moment after an advert closes (the rest of a
    # double tap on the close button); a test that taps on at once would lose its tap.
    time.sleep(0.5)


def wait_past_adverts(browser, what, condition, timeout=60):
    """Until `condition`, closing an interstitial that comes on the way: a result panel
    or a retry shows one when one is due, and on a slow machine 60 s may have passed
    since the one before."""

    def seen():
        if advert_showing(browser):
            close_advert(browser)
        return condition()
    browser.wait(what, seen, timeout)


def enter_game(browser, site, game):
    """A game opened from the launcher by a tap on its button, once the launcher's
    adverts are in (the banner, and an interstitial to show on the way in), and
    that interstitial closed: as a player who looks before tapping meets it."""
    open_launcher(browser, site, ADVERTS_DUE)
    browser.wait("the launcher's adverts",
                 lambda: 'Interstitial loaded' in browser.output() and browser.banner_showing())
    browser.tap_layout(*LAUNCHER_BUTTONS[game])
    close_advert(browser)


def test_touch_win_and_reload(site):
    with Browser() as browser:
        open_launcher(browser, site, ADVERTS_DUE)
        # No motor here: the page's vibrations are written down instead (the game
        # looks for navigator.vibrate as it vibrates, so this takes from now on).
        browser.js('navigator.vibrate = (pattern) => { (window.vibrations = window.vibrations || []).push(pattern); return true; };')
        browser.tap_layout(*SANDWICH_BUTTON)
        if browser.tap_starts_sound:
            browser.wait('sound after the first touch',
                         lambda: browser.js('return Module.soundState()') == 'running', timeout=5)
        # The sandwich scene's start menu: its Play button sits low on the board.
        browser.wait('the sandwich start menu', lambda: near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))
        browser.tap_layout(*PLAY_BUTTON)
        browser.wait('the start menu to close', lambda: not near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))
        # Level 1: the top bread folds down onto the cheese on the bottom bread.
        browser.swipe(*LEVEL_1_TOP_BREAD, 0, 150)
        browser.wait('the win', lambda: any(line.endswith('GameComplete baby') for line in browser.output()))
        # The fold's plain vibration and the win's success pattern.
        vibrations = browser.js('return window.vibrations || []')
        assert [40] in vibrations and [15, 60, 30] in vibrations, vibrations
        # The complete panel comes with an interstitial, closed by its close button.
        close_advert(browser)
        # The win itself stores the next level, so leaving the won level loses nothing.
        browser.wait('level 2 stored', lambda: stored_settings(browser).get('LevelNumber') == 1, timeout=5)
        browser.tap_layout(*NEXT_BUTTON)
        time.sleep(1)
        assert stored_settings(browser).get('LevelNumber') == 1, 'Next advanced a won level again'

        # A second later, as a player closing the tab soon after might.
        time.sleep(1)
        browser.driver.refresh()
        open_launcher(browser, site)
        assert stored_settings(browser).get('LevelNumber') == 1, 'level 2 did not survive the reload'


# The stack runner's screens, in its layout.
STACK_SKIP = (60, 80)  # shows with the in-run HUD
STACK_TAP_TO_START = (200, 720)
STACK_RETRY = (250, 700)
# A fifth of the slider's width moves its value by one: at 2, the right lane, its knob is here.
SLIDER_KNOB_AT_2 = (608, 1105)


SLIDER_KNOB_AT_0 = (360, 1105)


def stack_start_screen(browser):
    # The run's HUD, its slider among it, shows only once the run starts (Home on the
    # start screen stands where the run's Skip will, in the same blue).
    return (near(browser.layout_pixel(*STACK_TAP_TO_START), (255, 255, 255), 8)
            and not near(browser.layout_pixel(*SLIDER_KNOB_AT_0), (255, 255, 255), 8))


def test_touch_stack_runner(site):
    with Browser() as browser:
        enter_game(browser, site, 'stack')
        # The loading screen gives way to the first level's start screen.
        browser.wait('the start screen', lambda: stack_start_screen(browser))
        browser.tap_layout(360, 640)
        browser.wait('the run and its HUD', lambda: near(browser.layout_pixel(*STACK_SKIP), (76, 146, 242), 30))
        # A drag anywhere on the road steers through the slider: its knob follows the finger.
        pickups = len(browser.output())
        browser.swipe(*browser.on_screen(360, 800), 248, 0, steps=2)
        assert near(browser.layout_pixel(*SLIDER_KNOB_AT_2), (255, 255, 255), 8), 'the knob did not follow the drag'
        # The right lane runs through pickups into a post that takes the whole pile
        # (8 s in; the middle one ends sooner): the lose panel, then Retry.
        wait_past_adverts(browser, 'the lose panel',
                          lambda: near(browser.layout_pixel(*STACK_RETRY), (76, 190, 95), 30))
        assert any(line.startswith('Player.transform.childCount') for line in browser.output()[pickups:]), \
            'no pickup on the way'
        browser.tap_layout(*STACK_RETRY)
        wait_past_adverts(browser, 'the start screen again', lambda: stack_start_screen(browser))


# The coffee runner's buttons, in its layout: each one's left end, clear of its label.
COFFEE_PLAY = (170, 1090)
COFFEE_SKIP = (225, 1200)  # shows while the run is under way
COFFEE_RETRY = (200, 760)
COFFEE_ORANGE = (236, 85, 11)
# The pause panel over any game, in its layout.
PAUSE_PANEL = (360, 560)
PAUSE_PANEL_CREAM = (255, 247, 235)
PAUSE_RESUME = (360, 630)


def coffee_start_panel(browser):
    return near(browser.layout_pixel(*COFFEE_PLAY), COFFEE_ORANGE, 30)


def test_touch_coffee_runner(site):
    with Browser() as browser:
        enter_game(browser, site, 'coffee')
        browser.wait('the start panel', lambda: coffee_start_panel(browser))
        browser.tap_layout(*COFFEE_PLAY)
        browser.wait('the run', lambda: near(browser.layout_pixel(*COFFEE_SKIP), (74, 93, 54), 20))
        # Switching to another app mid-run pauses it; Resume carries on.
        browser.js("window.dispatchEvent(new Event('blur'))")
        browser.wait('the pause panel', lambda: near(browser.layout_pixel(*PAUSE_PANEL), PAUSE_PANEL_CREAM, 8))
        browser.tap_layout(*PAUSE_RESUME)
        browser.wait('the run again', lambda: not near(browser.layout_pixel(*PAUSE_PANEL), PAUSE_PANEL_CREAM, 8)
                     and near(browser.layout_pixel(*COFFEE_SKIP), (74, 93, 54), 20))
        # Dragged to the right edge, the line meets what stands beside the first
        # choice's station: spilled, and tried again.
        browser.swipe(*browser.on_screen(360, 700), 200, 0)
        wait_past_adverts(browser, 'the lose panel',
                          lambda: near(browser.layout_pixel(*COFFEE_RETRY), COFFEE_ORANGE, 30))
        browser.tap_layout(*COFFEE_RETRY)
        wait_past_adverts(browser, 'the start panel again', lambda: coffee_start_panel(browser))


# The 3D pictures' points are where they show above the banner, which narrows the
# camera's view; the buttons are points of the layout.
TOWER_TOP_LEFT_BLOCK = (272, 601)  # the end of the left block of the highest lengthwise layer
ABOVE_MIDDLE_COLUMN = (360, 523)
ABOVE_RIGHT_COLUMN = (450, 523)
PICKED_GLOW = (255, 209, 69)
PLACE_ON_TOP = (360, 1140)


def wait_settled(browser, what, condition, seconds=2, timeout=20):
    """Until `condition` has held for `seconds` on end: where a moving thing comes to rest."""
    since = [None]

    def held():
        now = time.monotonic()
        if not condition():
            since[0] = None
        elif since[0] is None:
            since[0] = now
        return since[0] is not None and now - since[0] >= seconds
    browser.wait(what, held, timeout)


def test_touch_block_tower(site):
    with Browser() as browser:
        enter_game(browser, site, 'tower')

        def sky(point):
            return near(browser.pixel(*point), (160, 198, 238), 20)

        assert not sky(TOWER_TOP_LEFT_BLOCK) and sky(ABOVE_MIDDLE_COLUMN), 'not the tower of eight layers'
        # The block tapped slides out aglow; Place on top moves it onto the middle of the
        # top, once, though tapped again while the block waits a second to move.
        browser.tap(*TOWER_TOP_LEFT_BLOCK)
        browser.wait('the picked block aglow', lambda: near(browser.pixel(*TOWER_TOP_LEFT_BLOCK), PICKED_GLOW, 40))
        browser.tap_layout(*PLACE_ON_TOP)
        browser.tap_layout(*PLACE_ON_TOP)
        wait_settled(browser, 'the block at rest on the middle of the top',
                     lambda: not sky(ABOVE_MIDDLE_COLUMN) and sky(ABOVE_RIGHT_COLUMN))


SNAKE_BEHIND_HEAD = (213, 484)
GROW = (360, 1140)
TOYS_HOME = (130, 75)


def test_touch_toys(site):
    with Browser() as browser:
        enter_game(browser, site, 'toys')

        def green():
            return near(browser.pixel(*SNAKE_BEHIND_HEAD), (99, 183, 83), 30)

        assert not green(), 'a body before any Grow'
        for _ in range(3):
            browser.tap_layout(*GROW)
        browser.wait('the snake to grow', green, timeout=5)
        browser.tap_layout(*TOYS_HOME)
        browser.wait('the launcher', lambda: near(browser.layout_pixel(20, 300), (245, 161, 187), 20), timeout=10)


def test_first_tap_opens_the_game_not_an_advert(site):
    """No interstitial in a session's first minute: the first game tapped is seen first."""
    with Browser() as browser:
        open_launcher(browser, site)
        browser.wait("the launcher's interstitial", lambda: 'Interstitial loaded' in browser.output())
        browser.tap_layout(*SANDWICH_BUTTON)
        browser.wait('the sandwich start menu', lambda: near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))
        browser.wait_frames()
        assert not advert_showing(browser), 'an advert before the game was seen'


def test_mouse_opens_a_game(site):
    with Browser() as browser:
        open_launcher(browser, site)
        x, y = browser.to_page(*browser.on_screen(*SANDWICH_BUTTON))
        for kind in ('press', 'release'):
            browser.mouse_page(kind, x, y)
            browser.wait_frames()
        browser.wait('the sandwich start menu', lambda: near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))


def playing_music(browser):
    """Seconds of the looping voice the page plays, or None: the music."""
    return browser.js('''
        for (const c in AL.contexts) {
            const ctx = AL.contexts[c];
            if (!ctx) continue;
            for (const s in ctx.sources) {
                const src = ctx.sources[s];
                if (src.state === 0x1012 && src.looping && src.bufQueue[0].channels === 2)
                    return src.bufQueue[0].length / src.bufQueue[0].frequency;
            }
        }
        return null;''')


def test_music_comes_with_its_scene(site):
    with Browser() as browser:
        open_launcher(browser, site, ADVERTS_DUE)
        # Fetched by the game once its scene plays it, not part of the first download.
        fetched = browser.js('''
            const began = Module.firstFrameAt - Module.frameWork[0];
            return performance.getEntriesByType('resource').filter((e) => e.name.endsWith('/music_launcher.ogg'))
                .map((e) => e.startTime >= began);''')
        assert fetched == [True], 'the launcher music was fetched %s' % fetched
        browser.tap_layout(360, 1150)  # a tap on nothing lets the sound out
        seconds = browser.wait('the launcher music', lambda: playing_music(browser), timeout=20)
        assert abs(seconds - 38.4) < 0.01, 'the launcher music lasts %s s' % seconds
        # Leaving for a game shows an interstitial: the music holds while it shows.
        browser.wait('an interstitial', lambda: 'Interstitial loaded' in browser.output())
        browser.tap_layout(*SANDWICH_BUTTON)
        browser.wait('the advert', lambda: advert_showing(browser), timeout=10)
        browser.wait('the music to hold', lambda: playing_music(browser) is None, timeout=5)
        close_advert(browser)
        browser.wait('the sandwich music', lambda: playing_music(browser) == 40, timeout=20)
        assert not [line for line in browser.output() if 'music' in line], browser.output()


def test_offline_after_first_visit(site):
    # A server of its own, stopped after the first visit: the network gone for this origin alone.
    with Browser() as browser, Site(site.dist, site.repo) as own:
        open_launcher(browser, own)
        if not browser.js('return !!navigator.serviceWorker'):
            raise EngineUnsupported('this engine has no service workers on this page')
        browser.wait('the offline cache', lambda: browser.js(
            'return !!navigator.serviceWorker.controller') or browser.js(
            'return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))'), timeout=30)
        own.close()
        browser.driver.refresh()
        open_launcher(browser, own)
        sky = browser.pixel(20, 300)
        assert near(sky, (245, 161, 187)), 'offline launcher shows %s' % (sky,)


def test_message_without_webgl2(site):
    with Browser(webgl2=False) as browser:
        browser.driver.get(site.url)
        text = browser.wait('the message', lambda: browser.js(
            'const m = document.getElementById("message"); return m && m.textContent.includes("WebGL 2") && m.textContent'))
        assert browser.frames() == 0, 'the game started without WebGL 2'
        print('  ' + text)


def check_launcher_picture(browser, bar_at=None):
    if bar_at:
        bar = browser.page_pixel(*bar_at)
        assert near(bar, (0, 0, 0), 2), 'letterbox bar at %s is %s' % (bar_at, bar)
    for point, colour, what in (((20, 300), (245, 161, 187), 'sky'),
                                ((150, 640), ORANGE_BUTTON, 'Sandwich button'),
                                ((520, 40), (64, 128, 230), 'More games button')):
        shown = browser.layout_pixel(*point)
        assert near(shown, colour), '%s at %s is %s, not %s' % (what, point, shown, colour)


def test_launcher_picture(site):
    with Browser() as browser:
        open_launcher(browser, site)
        check_launcher_picture(browser)
        # Turned to landscape: the canvas follows, and the portrait picture has bars left and right.
        browser.resize(720, 405)
        browser.wait_frames(3)
        assert browser.js('return [canvas.width, canvas.height]') == [1440, 810], 'canvas not sharp after turning'
        check_launcher_picture(browser, (10, 200))


class TallPhone:
    """A 390x844 phone (19.5:9): the layout keeps 720 reference pixels across and
    grows in height to the screen's shape, above the banner's place."""

    def __init__(self, browser):
        self.browser = browser
        width, height = browser.size
        self.scale = width / 720
        self.height = 720 * height / width  # the reference height

    def to_page(self, x, y):
        """A point of the layout (reference pixels, origin bottom-left) where it shows, in page pixels."""
        shown = (BANNER_HEIGHT + y * (self.height - BANNER_HEIGHT) / self.height) * self.scale
        return x * self.scale, self.browser.size[1] - shown

    def pixel(self, x, y):
        return self.browser.page_pixel(*(int(v) for v in self.to_page(x, y)))

    def banner_showing(self):
        return near(self.browser.page_pixel(10, int(self.browser.size[1] - BANNER_HEIGHT / 2 * self.scale)),
                    BANNER_COLOUR, 6)

    def tap(self, x, y):
        self.browser.touch_page('touchStart', *self.to_page(x, y))
        self.browser.wait_frames()
        self.browser.touch_page('touchEnd')
        self.browser.wait_frames()


SETTINGS_CREAM = (255, 247, 235)
SWITCH_OFF_GREY = (153, 153, 163)


def test_whole_screen_on_a_tall_phone(site):
    """On a 390x844 phone the game fills the screen: no black bars, the corner buttons
    in the corners, the game buttons along the bottom; the settings gear opens the
    panel and a switch turned off stays off after a reload."""
    with Browser(390, 844) as browser:
        open_launcher(browser, site)
        phone = TallPhone(browser)
        # The banner sits on the screen's bottom edge, not above a bar.
        browser.wait("the launcher's banner", phone.banner_showing)
        width, height = browser.size
        for at in ((width // 2, 1), (1, height // 2), (width - 2, height // 2), (1, height - 80)):
            shown = browser.page_pixel(*at)
            assert max(shown) > 40, 'black at %s: %s' % (at, shown)
        top = phone.height
        for point, colour, what in (((520, top - 40), (64, 128, 230), 'More games button, top right'),
                                    ((150, 640), ORANGE_BUTTON, 'Sandwich button, from the bottom')):
            shown = phone.pixel(*point)
            assert near(shown, colour), '%s at %s is %s, not %s' % (what, point, shown, colour)

        sound_switch = (505, top / 2 + 150)
        phone.tap(78, top - 78)  # the gear, top left
        browser.wait('the settings panel', lambda: near(phone.pixel(110, top / 2 + 300), SETTINGS_CREAM, 8))
        phone.tap(*sound_switch)
        browser.wait('Sound stored off', lambda: stored_settings(browser).get('Sound') == 0, timeout=5)
        browser.driver.refresh()
        open_launcher(browser, site)
        assert stored_settings(browser).get('Sound') == 0, 'the switch did not survive the reload'
        phone.tap(78, top - 78)
        browser.wait('the settings panel again', lambda: near(phone.pixel(110, top / 2 + 300), SETTINGS_CREAM, 8))
        # The track's bare corner, clear of the knob and the word.
        track = phone.pixel(sound_switch[0] + 78, sound_switch[1] - 32)
        assert near(track, SWITCH_OFF_GREY, 12), 'the switch shows %s, not off' % (track,)


@needs_engines('chromium', why='only the DevTools protocol makes up a notch and a home bar')
def test_picture_inside_the_safe_area(site):
    """A phone with a notch and a home bar: the canvas keeps clear of both, still sharp,
    so no button sits under the notch."""
    with Browser() as browser:
        top, bottom = 47, 34
        browser.cdp('Emulation.setSafeAreaInsetsOverride', {'insets': {'top': top, 'bottom': bottom}})
        open_launcher(browser, site)
        width, height = browser.size
        shown = browser.js('const r = canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]')
        assert shown == [0, top, width, height - top - bottom], shown
        drawable = browser.js('return [canvas.width, canvas.height]')
        assert drawable == [width * 2, (height - top - bottom) * 2], drawable


TESTS = [test_launcher_picture, test_whole_screen_on_a_tall_phone, test_picture_inside_the_safe_area,
         test_touch_win_and_reload, test_touch_stack_runner, test_touch_coffee_runner, test_touch_block_tower,
         test_touch_toys, test_first_tap_opens_the_game_not_an_advert, test_mouse_opens_a_game,
         test_music_comes_with_its_scene, test_offline_after_first_visit, test_message_without_webgl2,
         test_scenarios]


def gather_tests():
    """This file's tests, then each suite_*.py's TESTS; SNACKBOX_WEB_TESTS picks some by name."""
    tests = list(TESTS)
    for path in sorted(glob.glob(os.path.join(HERE, 'suite_*.py'))):
        tests += getattr(importlib.import_module(os.path.basename(path)[:-3]), 'TESTS', [])
    chosen = [name for name in os.environ.get('SNACKBOX_WEB_TESTS', '').split(',') if name]
    if chosen:
        unknown = sorted(set(chosen) - {t.__name__ for t in tests})
        if unknown:
            raise SystemExit('no browser test named %s' % ', '.join(unknown))
        tests = [t for t in tests if t.__name__ in chosen]
    return tests


def run_test(test, site):
    """'passed', 'skipped' or 'FAILED', and why it was skipped."""
    engine = current_engine()
    if engine not in getattr(test, 'engines', ENGINES):
        return 'skipped', 'only in %s: %s' % (', '.join(sorted(test.engines)), test.engines_why)
    try:
        test(site)
        return 'passed', ''
    except EngineUnsupported as e:
        return 'skipped', str(e)
    except Exception:
        traceback.print_exc()
        return 'FAILED', ''


def run_engine(engine, site_dir, side_by_side):
    """The suite in one engine; 0 when nothing failed."""
    global scenario_browsers
    use_engine(engine)
    processors = len(os.sched_getaffinity(0))
    scenario_browsers = max(1, min(3, processors // side_by_side))
    tests = gather_tests()
    display = None if engine == 'chromium' else Display()  # Chromium runs headless
    if display:
        os.environ['DISPLAY'] = display.name
    site = Site(site_dir, REPO)
    results = []
    try:
        for test in tests:
            start = time.monotonic()
            print('%s ...' % test.__name__, flush=True)
            outcome, why = run_test(test, site)
            seconds = time.monotonic() - start
            print('%s %s (%.1f s)%s' % (test.__name__, outcome, seconds, ': ' + why if why else ''), flush=True)
            results.append((test.__name__, outcome, seconds, why))
    finally:
        site.close()
        if display:
            display.close()
    counts = {kind: sum(1 for r in results if r[1] == kind) for kind in ('passed', 'skipped', 'FAILED')}
    print(SUMMARY_MARK + ' %s: %d passed, %d skipped, %d failed' % (engine, counts['passed'], counts['skipped'],
                                                                   counts['FAILED']))
    for name, outcome, seconds, why in results:
        print('  %-44s %-8s %6.1f s%s' % (name, outcome, seconds, '  ' + why if why else ''))
    return 1 if counts['FAILED'] else 0


SUMMARY_MARK = 'browser suite in'


def run_side_by_side(names, site_dir):
    """Each engine in a process of its own, their lines interleaved as they come, each
    engine's summary at the end."""
    children, lock, summaries = {}, threading.Lock(), {name: [] for name in names}
    for name in names:
        children[name] = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), '--engine', name, '--side-by-side', str(len(names)),
             site_dir], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)

    def relay(name):
        in_summary = False
        for line in children[name].stdout:
            in_summary = in_summary or line.startswith(SUMMARY_MARK)
            with lock:
                if in_summary:
                    summaries[name].append(line)
                else:
                    print('[%s] %s' % (name, line), end='', flush=True)

    readers = [threading.Thread(target=relay, args=(name,)) for name in names]
    for reader in readers:
        reader.start()
    for reader in readers:
        reader.join()
    failed = [name for name in names if children[name].wait() != 0]
    for name in names:
        print(''.join(summaries[name]) or '%s %s: ended without a summary\n' % (SUMMARY_MARK, name), end='')
    print('browser suite: %s' % ('failed in ' + ', '.join(failed) if failed else 'passed in ' + ', '.join(names)))
    return 1 if failed else 0


def main():
    args = sys.argv[1:]
    if len(args) == 5 and args[0] == '--engine' and args[2] == '--side-by-side':
        return run_engine(args[1], args[4], int(args[3]))
    if len(args) != 1:
        print(__doc__)
        return 2
    names = [name for name in os.environ.get('SNACKBOX_WEB_ENGINES', ','.join(ENGINES)).split(',') if name]
    unknown = [name for name in names if name not in ENGINES]
    if unknown or not names:
        print('SNACKBOX_WEB_ENGINES: %s is not among %s' % (','.join(unknown) or '(none)', ','.join(ENGINES)))
        return 2
    gather_tests()  # a test name that is not there stops the run before any browser opens
    if len(names) == 1:
        return run_engine(names[0], args[0], 1)
    return run_side_by_side(names, args[0])


if __name__ == '__main__':
    sys.exit(main())

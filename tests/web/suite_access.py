"""The page for everyone: sound that waits for a gesture and rests while the tab
is hidden, no vibration where the browser has none, the canvas and its live
region for screen readers, every game played by keyboard alone, and motion
held still while the system asks for less."""
import time

from browser import Browser, near, needs_engines, open_launcher, stored_settings

# Reference points of the layout (720x1280, origin top-left).
NOTHING = (360, 1150)  # the launcher's empty lower edge
SLIDER_KNOB_AT_RIGHT_END = (670, 1105)  # the stack's knob at the slider's right end


def press(browser, name, times=1, shift=False):
    # The game follows Shift by its own key events, as a keyboard sends them.
    if shift:
        browser.key('Shift', True)
    browser.press_key(name, times)
    if shift:
        browser.key('Shift', False)


def hold(browser, name, frames):
    # Counted in the game's frames: a held arrow moves a runner a step a frame,
    # so a busy machine's slower frames must not steer it less.
    browser.key(name, True)
    browser.wait_frames(frames)
    browser.key(name, False)
    browser.wait_frames()


def logged(browser, text):
    return any(line.endswith(text) for line in browser.output())


def announced(browser):
    return browser.js("return document.getElementById('announcer').textContent")


def sound(browser):
    return browser.js('return Module.soundState()')


def first_gesture(browser):
    """The player's first touch; a click where the engine does not count the touch
    a test makes up as the player's own."""
    if browser.tap_starts_sound:
        browser.tap_layout(*NOTHING)
    else:
        browser.click(*browser.on_screen(*NOTHING))


def test_sound_waits_for_a_gesture(site):
    with Browser() as browser:
        open_launcher(browser, site)
        time.sleep(1)
        assert sound(browser) == 'suspended', 'sound before any gesture: ' + sound(browser)
        first_gesture(browser)
        browser.wait('sound after the gesture', lambda: sound(browser) == 'running', timeout=5)


def test_sound_rests_while_the_tab_is_hidden(site):
    with Browser() as browser:
        open_launcher(browser, site)
        first_gesture(browser)
        browser.wait('sound after the gesture', lambda: sound(browser) == 'running', timeout=5)
        for hidden, state in ((True, 'suspended'), (False, 'running')):
            browser.js('''
                const hidden = arguments[0];
                Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
                Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                                    get: () => hidden ? 'hidden' : 'visible'});
                document.dispatchEvent(new Event('visibilitychange'));''', hidden)
            browser.wait('sound %s' % state, lambda: sound(browser) == state, timeout=5)


def test_no_vibration_api_is_no_error(site):
    with Browser() as browser:
        open_launcher(browser, site)
        if browser.js("return 'vibrate' in navigator"):
            # As in the Safari family (and WebKitGTK as it is): no navigator.vibrate at all.
            browser.add_init_script('delete Navigator.prototype.vibrate;')
            open_launcher(browser, site)
        assert browser.js('return typeof navigator.vibrate') == 'undefined'
        # The game vibrates only once played: errors are kept from here on.
        browser.js("window.pageErrors = []; window.addEventListener('error', (e) => pageErrors.push(String(e.message)));")
        # The sandwich's first level by keyboard: its fold vibrates, its win vibrates again.
        press(browser, 'Tab')
        press(browser, 'Enter')
        play_sandwich_level(browser)
        browser.wait('the win told', lambda: announced(browser) == 'Level complete!', timeout=10)
        assert browser.js('return pageErrors') == [], browser.js('return pageErrors')
        assert not [line for line in browser.output() if 'vibrate' in line.lower() or 'TypeError' in line]


def start_sandwich_level(browser):
    # Play is the menu's first button.
    time.sleep(1)
    press(browser, 'Tab')
    press(browser, 'Space')
    browser.wait('the level', lambda: announced(browser) == 'Level 1', timeout=10)


def play_sandwich_level(browser):
    # The down arrow folds the top bread onto the bottom one.
    start_sandwich_level(browser)
    press(browser, 'ArrowDown')
    browser.wait('the win', lambda: logged(browser, 'GameComplete baby'), timeout=10)


def test_canvas_and_live_region(site):
    with Browser() as browser:
        open_launcher(browser, site)
        canvas = browser.js("const c = document.getElementById('canvas');"
                            "return [c.getAttribute('role'), c.getAttribute('aria-label'), c.tabIndex]")
        assert canvas[0] == 'application' and canvas[1].startswith('Snackbox') and canvas[2] == 0, canvas
        region = browser.js("const r = document.getElementById('announcer');"
                            "return [r.getAttribute('aria-live'), r.getBoundingClientRect().width]")
        assert region == ['polite', 1], region
        browser.wait('the title told', lambda: announced(browser) == 'Snackbox', timeout=5)
        press(browser, 'Tab')
        press(browser, 'Enter')
        start_sandwich_level(browser)
        # Leaving the page pauses the game.
        browser.js("window.dispatchEvent(new Event('blur'))")
        browser.wait('the pause told', lambda: announced(browser) == 'Paused', timeout=5)


def test_keyboard_play_of_every_game(site):
    with Browser() as browser:
        # Sandwich: its first level.
        open_launcher(browser, site)
        press(browser, 'Tab')
        press(browser, 'Enter')
        play_sandwich_level(browser)

        # Stack runner (the launcher's second button): Enter starts the run, the
        # right arrow held steers the knob to the slider's end.
        open_launcher(browser, site)
        press(browser, 'Tab', 2)
        press(browser, 'Enter')
        browser.wait('the level', lambda: announced(browser) == 'LEVEL 1', timeout=15)
        press(browser, 'Tab')
        press(browser, 'Enter')
        # Held until the knob is there: a slow machine's frames move it later, not less.
        browser.key('ArrowRight', True)
        browser.wait('the knob at the right end',
                     lambda: near(browser.layout_pixel(*SLIDER_KNOB_AT_RIGHT_END), (255, 255, 255), 8), timeout=15)
        browser.key('ArrowRight', False)
        browser.wait('the run to end', lambda: announced(browser).startswith(('OOPS!', 'DELICIOUS!')), timeout=60)

        # Coffee runner (the fifth from the other end: Shift+Tab goes backwards):
        # steered into the right lane as the run starts, the cups reach its lid station.
        open_launcher(browser, site)
        press(browser, 'Tab', 5, shift=True)
        press(browser, 'Enter')
        browser.wait('the level', lambda: announced(browser) == 'Level 1', timeout=10)
        press(browser, 'Tab')
        press(browser, 'Enter')
        browser.wait('the run', lambda: logged(browser, 'Child1'), timeout=10)
        time.sleep(1)
        hold(browser, 'ArrowRight', 21)  # from the middle to a station's lane
        browser.wait('the lid station', lambda: logged(browser, 'aaaaaaaa'), timeout=15)

        # Block tower: its first level, as the tower scenario by keys plays it.
        open_launcher(browser, site)
        press(browser, 'Tab', 4)
        press(browser, 'Enter')
        browser.wait('the tower', lambda: announced(browser) == 'Level 1', timeout=10)
        time.sleep(1)
        for rights in (1, 2, 1, 2, 1, 2, 1):
            press(browser, 'ArrowRight', rights)
            press(browser, 'Space')
            time.sleep(3.5)
        browser.wait('the level cleared', lambda: logged(browser, 'Tower level cleared'), timeout=10)
        assert not logged(browser, 'Tower fell')

        # Toys: Enter on Grow until the snake's first goal.
        open_launcher(browser, site)
        press(browser, 'Tab', 5)
        press(browser, 'Enter')
        time.sleep(1)
        press(browser, 'Tab')
        press(browser, 'Enter', 10)
        browser.wait('the snake goal told', lambda: announced(browser) == 'Snake goal reached: 10!', timeout=5)


@needs_engines('chromium', why="only the DevTools protocol changes what the page's media queries answer")
def test_reduced_motion_follows_the_system(site):
    with Browser() as browser:
        open_launcher(browser, site)
        # Turned on and off mid-game, as a phone's accessibility switch is.
        for wish, stored in (('reduce', 1), ('no-preference', 0)):
            browser.cdp('Emulation.setEmulatedMedia', {'features': [{'name': 'prefers-reduced-motion', 'value': wish}]})
            browser.wait('ReducedMotion %d stored' % stored,
                         lambda: stored_settings(browser).get('ReducedMotion') == stored, timeout=5)


TESTS = [test_sound_waits_for_a_gesture, test_sound_rests_while_the_tab_is_hidden, test_no_vibration_api_is_no_error,
         test_canvas_and_live_region, test_keyboard_play_of_every_game, test_reduced_motion_follows_the_system]

"""The page's saves: every setting its own IndexedDB record, so two tabs keep
each other's progress; a store refused at the quota is said once on screen,
kept and stored once there is room; a page without IndexedDB (or one that
will not open it) plays, keeps the session's settings and says once that
progress will not be kept."""
import time

from browser import Browser, near, needs_engines, open_launcher, stored_settings

# The launcher's buttons and the sandwich's first level, in the game's layout
# (the banner squeezes it: Browser.on_screen).
SANDWICH_BUTTON = (360, 638)
COFFEE_BUTTON = (360, 864)
PLAY_BUTTON = (360, 1025)
LEVEL_1_TOP_BREAD = (360, 560)
ORANGE_BUTTON = (249, 156, 58)
# The settings panel of the launcher: the gear, and two of its switches.
GEAR = (78, 78)
SETTINGS_CREAM = (255, 247, 235)
SOUND_SWITCH = (505, 490)
MUSIC_SWITCH = (505, 610)

NOT_SAVED = 'On screen: progress could not be saved'
NOT_KEPT = 'On screen: progress will not be kept'


def win_sandwich_level(browser):
    """From the launcher: the sandwich game's first level, won by a fold."""
    browser.tap_layout(*SANDWICH_BUTTON)
    browser.wait('the sandwich start menu', lambda: near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))
    browser.tap_layout(*PLAY_BUTTON)
    browser.wait('the start menu to close', lambda: not near(browser.layout_pixel(250, 1025), ORANGE_BUTTON, 40))
    browser.swipe(*LEVEL_1_TOP_BREAD, 0, 150)
    browser.wait('the win', lambda: any(line.endswith('GameComplete baby') for line in browser.output()))


def open_settings_panel(browser):
    browser.tap_layout(*GEAR)
    browser.wait('the settings panel', lambda: near(browser.layout_pixel(110, 340), SETTINGS_CREAM, 8))


def said(browser, line):
    return browser.output().count(line)


def test_two_tabs_keep_each_others_progress(site):
    with Browser() as browser:
        open_launcher(browser, site)
        tab_b = browser.current_tab()  # read the saves before tab A won anything
        browser.new_tab()
        open_launcher(browser, site)
        win_sandwich_level(browser)
        browser.wait('the won level stored', lambda: stored_settings(browser).get('LevelNumber') == 1, timeout=5)

        browser.switch_to_tab(tab_b)
        # The coffee runner stores its own starting values as it opens.
        browser.tap_layout(*COFFEE_BUTTON)
        browser.wait("the coffee runner's values stored", lambda: 'coin' in stored_settings(browser), timeout=10)
        time.sleep(0.5)
        assert browser.js("return Module.saves.values.get('LevelNumber')") == 1, \
            "tab B did not read tab A's level"

        browser.new_tab()
        open_launcher(browser, site)
        stored = stored_settings(browser)
        assert stored.get('LevelNumber') == 1 and 'coin' in stored, stored
        assert browser.js("return Module.saves.values.get('LevelNumber')") == 1, 'a new tab did not read the level'


@needs_engines('chromium', why="only the DevTools protocol shrinks an origin's storage quota")
def test_full_storage_is_said_once_and_stored_when_room_returns(site):
    with Browser() as browser:
        origin = site.url.rstrip('/')
        # Less room than the site's own cached files take: no store fits. (The
        # browser weighs the quota as the page first opens its database.)
        browser.cdp('Storage.overrideQuotaForOrigin', {'origin': origin, 'quotaSize': 1})
        open_launcher(browser, site)
        open_settings_panel(browser)
        browser.tap_layout(*SOUND_SWITCH)
        browser.wait('the notice', lambda: said(browser, NOT_SAVED) == 1, timeout=10)
        assert browser.js('return Module.saves.trouble') == 1
        browser.tap_layout(*MUSIC_SWITCH)
        time.sleep(0.5)
        assert said(browser, NOT_SAVED) == 1, 'told more than once'
        assert browser.js("return Module.saves.values.get('Sound')") == 0, 'the session lost the change'
        assert 'Sound' not in stored_settings(browser)

        browser.cdp('Storage.overrideQuotaForOrigin', {'origin': origin})  # room again
        browser.tap_layout(*MUSIC_SWITCH)  # the next change stores what waited too
        browser.wait('the changes stored', lambda: stored_settings(browser).get('Sound') == 0, timeout=10)
        assert stored_settings(browser).get('Music') == 1
        assert browser.js('return Module.saves.trouble') == 0
        browser.driver.refresh()
        open_launcher(browser, site)
        assert browser.js("return Module.saves.values.get('Sound')") == 0, 'the change did not survive a reload'
        assert said(browser, NOT_SAVED) == 0


# Pages that cannot keep saves: IndexedDB gone before the page starts, or
# opening it refused (thrown, or a request that fails).
WITHOUT_SAVES = {
    'no IndexedDB': 'delete window.indexedDB;',
    'open throws': "IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };",
    'open fails': '''IDBFactory.prototype.open = function () {
        const request = {error: new DOMException('refused', 'UnknownError')};
        setTimeout(() => request.onerror && request.onerror(new Event('error')), 0);
        return request;
    };''',
}


def test_page_without_saves_plays_and_says_so_once(site):
    for what, script in WITHOUT_SAVES.items():
        with Browser() as browser:
            browser.add_init_script(script)
            open_launcher(browser, site)
            browser.wait('the notice (%s)' % what, lambda: said(browser, NOT_KEPT) == 1, timeout=10)
            open_settings_panel(browser)
            browser.tap_layout(*SOUND_SWITCH)
            browser.tap_layout(*SOUND_SWITCH)
            browser.tap_layout(*SOUND_SWITCH)
            assert browser.js("return Module.saves.values.get('Sound')") == 0, '%s: the session lost the change' % what
            assert said(browser, NOT_KEPT) == 1, '%s: told more than once' % what
            assert not any('Aborted' in line for line in browser.output()), what


TESTS = [test_two_tabs_keep_each_others_progress, test_full_storage_is_said_once_and_stored_when_room_returns,
         test_page_without_saves_plays_and_says_so_once]

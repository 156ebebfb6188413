"""How the site is delivered and what its URL may ask: compression and cache
headers (scripts/serve.py), the page's tags and install manifest, the splash
painted before the downloads, a new build reaching a returning visitor, and
the URL's outside inputs (?scene=, ?seed=, ?remote-config=, ?scenario=), the
Content-Security-Policy and outside links.

Every test serves the built site itself, as scripts/serve.py does, with the
repository's tests/ folder beside it and a folder of its own fixtures."""
import contextlib
import gzip
import html.parser
import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.request

import brotli

from browser import Browser, near

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'scripts'))
import serve  # noqa: E402

SKY = (245, 161, 187)
# Records what the page sends to console.error and what its policy blocks, from before its first script.
WATCH_PAGE = """
window.consoleErrors = [];
const error = console.error.bind(console);
console.error = (...args) => { window.consoleErrors.push(args.join(' ')); error(...args); };
window.policyViolations = [];
document.addEventListener('securitypolicyviolation', (e) => window.policyViolations.push(e.violatedDirective + ' ' + e.blockedURI));
"""


def dist_of(site):
    """The folder the suite's site serves (run.py's argument)."""
    return os.path.abspath(getattr(site, 'dist', None) or sys.argv[1])


@contextlib.contextmanager
def served(site, fixtures=None, folder=None):
    mounts = {'tests': os.path.join(REPO, 'tests')}
    if fixtures:
        mounts['fixtures'] = fixtures
    server = serve.Site(folder or dist_of(site), mounts=mounts).serve_in_background()
    try:
        yield server
    finally:
        server.close()


def watched_browser(**kwargs):
    browser = Browser(**kwargs)
    try:
        browser.add_init_script(WATCH_PAGE)
    except BaseException:
        browser.close()
        raise
    return browser


def open_launcher(browser, url):
    browser.driver.get(url)
    browser.wait('the launcher', lambda: browser.frames() >= 3)
    sky = browser.layout_pixel(20, 300)
    assert near(sky, SKY), '%s: the launcher is not showing (sky %s)' % (url, sky)


def get(url, accept_encoding=None):
    request = urllib.request.Request(url, headers={'Accept-Encoding': accept_encoding} if accept_encoding else {})
    try:
        with urllib.request.urlopen(request) as response:
            return response.status, dict(response.headers), response.read()
    except urllib.error.HTTPError as e:
        return e.code, dict(e.headers), b''


def built_files(dist):
    with open(os.path.join(dist, 'page.js'), encoding='utf-8') as f:
        return json.loads(re.search(r'const builtFiles = (\{.*?\});', f.read()).group(1))


def test_compressed_and_cached_delivery(site):
    dist = dist_of(site)
    hashed = built_files(dist)
    wasm, data = hashed['snackbox.wasm'], hashed['snackbox.data']
    assert re.fullmatch(r'snackbox\.[0-9a-f]{16}\.wasm', wasm), wasm
    for folder, _, names in os.walk(dist):
        for name in names:
            if os.path.splitext(name)[1] in ('.html', '.js', '.webmanifest', '.wasm', '.data'):
                for suffix in ('.br', '.gz'):
                    assert os.path.exists(os.path.join(folder, name + suffix)), 'no %s%s' % (name, suffix)
    with served(site) as server:
        # (path, Accept-Encoding, the encoding sent, its cache rule)
        for path, accepts, encoding, cache in (
                ('', 'gzip, deflate, br', 'br', 'no-cache'),
                ('page.js', 'gzip', 'gzip', 'no-cache'),
                ('sw.js', None, None, 'no-cache'),
                ('manifest.webmanifest', 'br;q=0, gzip', 'gzip', 'no-cache'),
                (wasm, 'br', 'br', 'immutable'),
                (data, 'gzip, br', 'br', 'immutable'),
                ('icons/icon-192.png', 'br', None, 'no-cache')):
            status, headers, body = get(server.url + path, accepts)
            assert status == 200, (path, status)
            assert headers.get('Content-Encoding') == encoding, (path, accepts, headers.get('Content-Encoding'))
            assert cache in headers['Cache-Control'], (path, headers['Cache-Control'])
            plain = {'br': brotli.decompress, 'gzip': gzip.decompress, None: bytes}[encoding](body)
            with open(os.path.join(dist, path or 'index.html'), 'rb') as f:
                assert plain == f.read(), '%s sent as %s is not the file' % (path, encoding)
        assert get(server.url + wasm)[1]['Content-Type'] == 'application/wasm'
        status, headers, _ = get(server.url + 'no-such-file.js', 'br')
        assert status == 404 and headers['Cache-Control'] == 'no-cache', (status, headers)


class Tags(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))

    def find(self, tag, **wanted):
        return [a for t, a in self.tags if t == tag and all(a.get(k) == v for k, v in wanted.items())]


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], 'big'), int.from_bytes(head[20:24], 'big')


def test_page_tags_and_install(site):
    dist = dist_of(site)
    with open(os.path.join(dist, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    tags = Tags()
    tags.feed(page)
    viewport = tags.find('meta', name='viewport')[0]['content']
    assert 'user-scalable=no' not in viewport and 'maximum-scale' not in viewport, viewport
    assert 'viewport-fit=cover' in viewport, viewport
    assert len(tags.find('meta', name='description')[0]['content']) > 50
    assert tags.find('meta', name='apple-mobile-web-app-status-bar-style')
    assert tags.find('meta', name='apple-mobile-web-app-capable', content='yes')
    sizes = set()
    for link in tags.find('link', rel='apple-touch-icon'):
        w, h = png_size(os.path.join(dist, link['href']))
        assert w == h and (not link.get('sizes') or link['sizes'] == '%dx%d' % (w, h)), link
        sizes.add(w)
    assert {120, 152, 167, 180} <= sizes, sizes
    assert not re.search(r'\son[a-z]+=', page), 'an inline event handler, which the policy forbids'

    with open(os.path.join(dist, 'manifest.webmanifest'), encoding='utf-8') as f:
        manifest = json.load(f)
    assert manifest['id']
    purposes = [icon.get('purpose', 'any') for icon in manifest['icons']]
    assert 'any' in purposes and 'maskable' in purposes and all(' ' not in p for p in purposes), purposes
    splash_top = re.search(r'#loading \{[^}]*linear-gradient\((#[0-9a-f]{6})', page).group(1)
    assert manifest['background_color'] == splash_top, (manifest['background_color'], splash_top)
    for shot in manifest['screenshots']:
        assert png_size(os.path.join(dist, shot['src'])) == tuple(map(int, shot['sizes'].split('x'))), shot
    for icon in manifest['icons']:
        assert png_size(os.path.join(dist, icon['src'])) == tuple(map(int, icon['sizes'].split('x'))), icon

    with served(site) as server, Browser() as browser:
        open_launcher(browser, server.url)
        browser.wait('the offline cache', lambda: browser.js(
            'return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))'), timeout=30)
        errors = browser.cdp('Page.getInstallabilityErrors')['installabilityErrors']
        assert errors == [], errors


def test_splash_paints_before_the_downloads(site):
    with served(site) as server, watched_browser() as browser:
        open_launcher(browser, server.url)
        paint, game = browser.js("""
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const game = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/snackbox.js'));
            return [paint && paint.startTime, game && game.startTime];""")
        assert paint is not None and game is not None, (paint, game)
        assert paint <= game, 'the game began downloading at %.0f ms, before the first paint at %.0f ms' % (game, paint)
        # The engine's normal lines are not console errors; and the packed scenes are minified.
        normal = browser.wait('a normal engine line', lambda: [
            line for line in browser.output() if not re.match(r'(error|Aborted)\b', line, re.I)], timeout=20)
        errors = browser.js('return window.consoleErrors')
        leaked = [line for line in normal if line in errors]
        assert not leaked, 'normal lines sent to console.error: %s' % leaked
        scene = browser.js("return FS.readFile('/scenes/launcher.json', {encoding: 'utf8'})")
        assert '\n' not in scene and ': ' not in scene[:2000], scene[:200]


def test_new_build_reaches_a_returning_visitor(site):
    """Build A served with old file dates by a bare static server (the worst
    case: the browser may keep A's files for days), then build B in its place."""
    with tempfile.TemporaryDirectory(prefix='snackbox-builds-') as work:
        a, b = os.path.join(work, 'a'), os.path.join(work, 'b')
        shutil.copytree(dist_of(site), a)
        shutil.copytree(dist_of(site), b)
        # B: another page script and so another service worker version, as a real build gives.
        with open(os.path.join(b, 'page.js'), 'a', encoding='utf-8') as f:
            f.write("\nwindow.snackboxBuild = 'B';\n")
        with open(os.path.join(b, 'sw.js'), encoding='utf-8') as f:
            worker = f.read()
        with open(os.path.join(b, 'sw.js'), 'w', encoding='utf-8') as f:
            f.write(re.sub(r"snackbox-[0-9a-f]+", 'snackbox-build-b', worker))
        old = time.time() - 30 * 86400
        for folder, _, names in os.walk(a):
            for name in names:
                os.utime(os.path.join(folder, name), (old, old))

        server = PlainSite(a)
        try:
            with Browser() as browser:
                open_launcher(browser, server.url)
                browser.wait('the offline cache', lambda: browser.js(
                    'return !!navigator.serviceWorker.controller'), timeout=30)
                server.directory = b
                shown = None
                for reload in range(2):
                    browser.driver.refresh()
                    browser.wait('the game', lambda: browser.frames() >= 1)
                    shown = browser.wait('the new build or its notice', lambda: browser.js(
                        "const notice = document.getElementById('update'); return window.snackboxBuild || (notice && !notice.hidden && 'notice')"),
                        timeout=30)
                    if shown == 'B':
                        break
                assert shown == 'B', 'after two reloads the old build still runs (%s)' % shown
        finally:
            server.close()


class PlainSite(serve.Site):
    """A bare static server: no cache headers, so the browser guesses from the file dates."""

    def __init__(self, folder):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        self.directory = os.path.abspath(folder)
        self._server = http.server.ThreadingHTTPServer(
            ('127.0.0.1', 0), lambda *a: Handler(*a, directory=self.directory))
        self.url = 'http://127.0.0.1:%d/' % self._server.server_address[1]
        self.serve_in_background()


def new_error_lines(output, baseline):
    return [line for line in output if re.match(r'error\b', line) and line not in baseline]


def test_bad_start_options_start_the_launcher(site):
    with served(site) as server, Browser() as browser:
        open_launcher(browser, server.url)
        baseline = set(browser.output())
        for query, says in (('scene=abc', 'no scene named "abc"'), ('scene=-1', 'no scene named "-1"'),
                            ('scene=1e99', 'no scene named "1e99"'), ('scene=', '--scene: expected'),
                            ('scene=99999999999', '--scene: build index'),
                            ('seed=abc', '--seed: expected a whole number'), ('seed=-1', '--seed: expected'),
                            ('seed=1e99', '--seed: expected'), ('seed=', '--seed: expected'),
                            ('remote-config=fixtures/missing.json', 'remote-config not used')):
            open_launcher(browser, server.url + '?' + query)
            lines = new_error_lines(browser.output(), baseline)
            assert len(lines) == 1 and says in lines[0], '?%s said %s' % (query, lines)


def test_remote_config_only_from_the_page_origin(site):
    with tempfile.TemporaryDirectory(prefix='snackbox-config-') as fixtures:
        with open(os.path.join(fixtures, 'hide.json'), 'w') as f:
            json.dump({'hide_cross_promo': True}, f)
        with served(site, fixtures) as server, served(site, fixtures) as other, Browser() as browser:
            # The same file from the page's origin is taken; from another one (localhost is not 127.0.0.1), not.
            open_launcher(browser, server.url + '?remote-config=fixtures/hide.json')
            assert any('Adbool True' in line for line in browser.output()), browser.output()
            elsewhere = 'http://localhost:%d/fixtures/hide.json' % other.port
            open_launcher(browser, server.url + '?remote-config=' + elsewhere)
            output = browser.output()
            assert not any('Adbool True' in line for line in output) and any('another origin' in line for line in output), output


def run_scenario_page(browser, url):
    browser.driver.get(url)
    title = browser.wait('the scenario to finish', lambda: browser.driver.title.startswith('scenario: ')
                         and browser.driver.title, timeout=60)
    return title[len('scenario: '):], browser.output()


def test_scenario_size_and_kind(site):
    with tempfile.TemporaryDirectory(prefix='snackbox-scenarios-') as fixtures:
        with open(os.path.join(fixtures, 'huge.scn'), 'w') as f:
            f.write('wait 1\n' * 300000)  # 2.1 MB
        with open(os.path.join(fixtures, 'page.scn'), 'w') as f:
            f.write('<!doctype html><title>not a script</title>\n')
        with served(site, fixtures) as server, Browser() as browser:
            for query, says in (('scenario=', 'names no file'), ('scenario=fixtures/huge.scn', 'larger than'),
                                ('scenario=fixtures/page.scn', 'not a scenario'), ('scenario=./', 'not a scenario')):
                outcome, output = run_scenario_page(browser, server.url + '?' + query)
                assert outcome == 'error' and len(output) == 1 and says in output[0], (query, outcome, output)
            outcome, output = run_scenario_page(browser, server.url + '?scenario=tests/scenarios/shell_settings.scn')
            assert outcome == 'pass', output


def test_policy_allows_only_the_page_itself(site):
    with served(site) as server, watched_browser() as browser:
        open_launcher(browser, server.url)
        assert browser.js('return window.policyViolations') == [], browser.js('return window.policyViolations')
        ran = browser.js("""
            const s = document.createElement('script');
            s.textContent = 'window.injected = true';
            document.body.appendChild(s);
            return new Promise((done) => setTimeout(() => done(!!window.injected), 100));""")
        assert not ran, 'an injected inline script ran'
        assert browser.js('return window.policyViolations.length') == 1


def test_outside_links_open_apart(site):
    with served(site) as server, Browser() as browser:
        open_launcher(browser, server.url)
        browser.js("window.opened = []; window.open = (...args) => { window.opened.push(args); return null; };")
        answers = browser.js("""return ['javascript:alert(1)', 'data:text/html,hi', 'file:///etc/passwd', 'https://example.com/x']
            .map((url) => Module.openOutsideLink(url));""")
        assert answers == [False, False, False, True], answers
        assert browser.js('return window.opened') == [['https://example.com/x', '_blank', 'noopener,noreferrer']]
        # The launcher's cross-promotion goes through the same door.
        browser.tap_layout(520, 40)
        browser.wait('the link', lambda: len(browser.js('return window.opened')) == 2, timeout=10)
        url, _, features = browser.js('return window.opened')[1]
        assert url.startswith(('https:', 'http:')) and features == 'noopener,noreferrer', (url, features)


TESTS = [test_compressed_and_cached_delivery, test_page_tags_and_install, test_splash_paints_before_the_downloads,
         test_new_build_reaches_a_returning_visitor, test_bad_start_options_start_the_launcher,
         test_remote_config_only_from_the_page_origin, test_scenario_size_and_kind,
         test_policy_allows_only_the_page_itself, test_outside_links_open_apart]

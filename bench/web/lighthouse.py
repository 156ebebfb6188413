#!/usr/bin/python3
"""The web's own yardsticks for the browser build: Lighthouse, mobile and
desktop, in Debian's Chromium, against the site as scripts/serve.py serves it.
Prints the four category scores, the largest contentful paint, the time to
interactive and the bytes transferred.

Usage: bench/web/lighthouse.py [SITE_DIR] [--plain] [--runs N]
  SITE_DIR  default build-web/dist (scripts/web.sh build writes it)
  --plain   serve it as a bare static server would: no compression, no cache headers
  --runs N  runs per form factor (default 1); the median run by performance is printed

Lighthouse comes from the npm registry, for this benchmark only: it is installed
into ~/.cache/snackbox-lighthouse the first time (or set LIGHTHOUSE to its binary).
"""
import argparse
import functools
import http.server
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / 'scripts'))
import serve  # noqa: E402

LIGHTHOUSE_VERSION = '12.2.3'  # 13 wants a newer Node.js than Debian's
TOOL_DIR = pathlib.Path.home() / '.cache' / 'snackbox-lighthouse'
CHROME_FLAGS = '--headless=new --no-sandbox --enable-unsafe-swiftshader --use-angle=swiftshader'
CATEGORIES = ('performance', 'accessibility', 'best-practices', 'seo')


def lighthouse_binary():
    if os.environ.get('LIGHTHOUSE'):
        return os.environ['LIGHTHOUSE']
    binary = TOOL_DIR / 'node_modules' / '.bin' / 'lighthouse'
    if not binary.exists():
        TOOL_DIR.mkdir(parents=True, exist_ok=True)
        subprocess.run(['npm', 'install', '--no-audit', '--no-fund', '-E', 'lighthouse@' + LIGHTHOUSE_VERSION],
                       cwd=TOOL_DIR, check=True, stdout=subprocess.DEVNULL)
    return str(binary)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PlainSite:
    """The site as a bare static server gives it."""

    def __init__(self, site):
        handler = functools.partial(QuietHandler, directory=site)
        self._server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def run(binary, url, form_factor):
    with tempfile.TemporaryDirectory(prefix='snackbox-lighthouse-') as work:
        report = os.path.join(work, 'report.json')
        command = [binary, url, '--quiet', '--output=json', '--output-path=' + report,
                   '--chrome-flags=' + CHROME_FLAGS]
        if form_factor == 'desktop':
            command.append('--preset=desktop')
        subprocess.run(command, check=True, env={**os.environ, 'CHROME_PATH': '/usr/bin/chromium'})
        with open(report) as f:
            result = json.load(f)
    audits = result['audits']
    return {
        'scores': {c: round(100 * (result['categories'][c]['score'] or 0)) for c in CATEGORIES},
        'lcp': audits['largest-contentful-paint']['numericValue'] / 1000,
        'tti': audits['interactive']['numericValue'] / 1000,
        'bytes': audits['total-byte-weight']['numericValue'],
        'failed': sorted(k for k, a in audits.items()
                         if a.get('score') is not None and a['score'] < 0.9 and a.get('scoreDisplayMode') == 'binary'),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site', nargs='?', default=str(REPO / 'build-web' / 'dist'))
    parser.add_argument('--plain', action='store_true')
    parser.add_argument('--runs', type=int, default=1)
    args = parser.parse_args()
    binary = lighthouse_binary()
    site = PlainSite(args.site) if args.plain else serve.Site(args.site).serve_in_background()
    try:
        print('%-8s %5s %5s %5s %5s %7s %7s %9s' % ('form', 'perf', 'a11y', 'best', 'seo', 'LCP s', 'TTI s', 'KB'))
        for form_factor in ('mobile', 'desktop'):
            runs = sorted((run(binary, site.url, form_factor) for _ in range(args.runs)),
                          key=lambda r: r['scores']['performance'])
            r = runs[len(runs) // 2]
            s = r['scores']
            print('%-8s %5d %5d %5d %5d %7.2f %7.2f %9.0f' % (
                form_factor, s['performance'], s['accessibility'], s['best-practices'], s['seo'],
                r['lcp'], r['tti'], r['bytes'] / 1024), flush=True)
            if r['failed']:
                print('         failed: ' + ', '.join(r['failed']))
            if args.runs > 1:
                print('         performance of the runs: %s (median %g)' % (
                    [x['scores']['performance'] for x in runs],
                    statistics.median(x['scores']['performance'] for x in runs)))
    finally:
        site.close()


if __name__ == '__main__':
    main()

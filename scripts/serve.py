#!/usr/bin/python3
"""Serves the built site as it should be served anywhere: each file in the
smallest encoding the browser accepts (the build writes .br and .gz beside
every text, wasm and data file), the page and its scripts revalidated on every
visit, and the content-hashed wasm and data kept for good.

Usage: scripts/serve.py SITE_DIR [--bind ADDRESS] [--port PORT]
Other scripts import it: make_server(site, mounts={'tests': folder}) also serves
a folder under a path of the site (the browser suite's scenario fixtures).
"""
import argparse
import http.server
import os
import re
import threading

# Content-hashed names (snackbox.0123456789abcdef.wasm) never change their bytes.
HASHED = re.compile(r'\.[0-9a-f]{16}\.[a-z]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
TYPES = {
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.js': 'text/javascript',
    '.json': 'application/json',
    '.data': 'application/octet-stream',
    '.scn': 'text/plain; charset=utf-8',
}


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    names = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = re.search(r'q=([0-9.]+)', params)
        if name and not (q and float(q.group(1)) == 0):
            names.add(name.strip().lower())
    return names


def cache_control(path):
    return 'public, max-age=31536000, immutable' if HASHED.search(path) else 'no-cache'


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files with their encodings and cache headers; `site` may be
    changed while serving (a test serves one build, then the next)."""
    mounts = {}
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def translate_path(self, path):
        local = super().translate_path(path)
        relative = os.path.relpath(local, self.directory)
        for prefix, folder in self.mounts.items():
            if relative == prefix or relative.startswith(prefix + os.sep):
                return os.path.join(folder, relative[len(prefix) + 1:])
        return local

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's slash
            path = os.path.join(path, 'index.html')
        wanted = accepted(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(path + suffix):
                return self._send_file(path, path + suffix, name)
        if not os.path.isfile(path):
            self.send_error(404, 'File not found')
            return None
        return self._send_file(path, path, None)

    def _send_file(self, path, stored, encoding):
        f = open(stored, 'rb')
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
        self.send_header('Cache-Control', cache_control(path))
        self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.end_headers()
        return f

    # Redirects and errors are not cached either.
    def send_response(self, *args):
        self._cache_control_sent = False
        super().send_response(*args)

    def send_header(self, keyword, value):
        if keyword.lower() == 'cache-control':
            self._cache_control_sent = True
        super().send_header(keyword, value)

    def end_headers(self):
        if not getattr(self, '_cache_control_sent', True):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


class Site:
    """A served folder whose contents may be swapped for another build's."""

    def __init__(self, site, mounts=None, bind='127.0.0.1', port=0):
        handler = type('Handler', (SiteHandler,), {'mounts': dict(mounts or {})})
        self.directory = os.path.abspath(site)
        self._server = http.server.ThreadingHTTPServer(
            (bind, port), lambda *a: handler(*a, directory=self.directory))
        self.port = self._server.server_address[1]
        self.url = 'http://127.0.0.1:%d/' % self.port

    def serve_in_background(self):
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        return self

    def serve_forever(self):
        self._server.serve_forever()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    site = Site(args.site, bind=args.bind, port=args.port)
    try:
        site.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

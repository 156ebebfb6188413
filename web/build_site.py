#!/usr/bin/python3
"""The browser build's two steps around the link.

  build_site.py data REPO OUT
      The data the page packs, in OUT/{scenes,prefabs,assets}: scene and
      template JSON minified (the pretty-printed files are for people), assets
      as they are, music left out (the game fetches it with its scene).
  build_site.py site --link DIR --source web --repo REPO --site DIST
                     --page FILE... [--later FILE...] [--cache DIR]
      The served site in DIST, written anew: the page's files, the linked
      snackbox.js, the wasm and data under content-hashed names (served as
      immutable), a service worker listing them all, and a .br and .gz beside
      every file that compresses (compressions are kept in --cache by content).
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import sys

import brotli

COMPRESSED_SUFFIXES = {'.html', '.js', '.webmanifest', '.json', '.wasm', '.data', '.txt', '.svg', '.css'}
# Only for installing: not fetched by a visit, so not kept offline either.
NOT_OFFLINE = ('screenshots/',)


def sha256(path):
    return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()


def copy_if_changed(source, target):
    if target.exists() and target.stat().st_size == source.stat().st_size and sha256(target) == sha256(source):
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)


def write_if_changed(target, data):
    if target.exists() and target.read_bytes() == data:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


def stage_data(repo, out):
    repo, out = pathlib.Path(repo), pathlib.Path(out)
    wanted = set()
    for folder in ('scenes', 'prefabs', 'assets'):
        for source in sorted((repo / folder).rglob('*')):
            if not source.is_file() or source.name.startswith('music_'):
                continue
            target = out / source.relative_to(repo)
            wanted.add(target)
            if folder != 'assets' and source.suffix == '.json':
                # A broken file goes in as it is: the game names it and the field when it loads.
                try:
                    text = json.dumps(json.loads(source.read_text(encoding='utf-8')), ensure_ascii=False,
                                      separators=(',', ':'))
                    write_if_changed(target, text.encode('utf-8'))
                    continue
                except ValueError:
                    pass
            copy_if_changed(source, target)
    for stale in [p for p in out.rglob('*') if p.is_file() and p not in wanted]:
        stale.unlink()


def compress(path, cache):
    data = path.read_bytes()
    digest = hashlib.sha256(data).hexdigest()
    for suffix, pack in (('.br', lambda d: brotli.compress(d, quality=11)), ('.gz', lambda d: gzip.compress(d, 9, mtime=0))):
        kept = cache / (digest + suffix)
        if not kept.exists():
            kept.write_bytes(pack(data))
        if kept.stat().st_size < len(data):
            shutil.copyfile(kept, path.with_name(path.name + suffix))


def write_site(args):
    source, repo, link, site = (pathlib.Path(p) for p in (args.source, args.repo, args.link, args.site))
    cache = pathlib.Path(args.cache or site.parent / 'compressed')
    cache.mkdir(parents=True, exist_ok=True)
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    hashed = {}
    for name in ('snackbox.wasm', 'snackbox.data'):
        stem, suffix = name.rsplit('.', 1)
        hashed[name] = '%s.%s.%s' % (stem, sha256(link / name)[:16], suffix)
        shutil.copyfile(link / name, site / hashed[name])
    shutil.copyfile(link / 'snackbox.js', site / 'snackbox.js')
    for name in args.page:
        (site / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source / name, site / name)
    for name in args.later:
        (site / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(repo / name, site / name)

    page = site / 'page.js'
    text = page.read_text(encoding='utf-8')
    placeholder = 'const builtFiles = {};'
    if placeholder not in text:
        sys.exit('web/page.js has no "%s" for the content-hashed names' % placeholder)
    page.write_text(text.replace(placeholder, 'const builtFiles = %s;' % json.dumps(hashed)), encoding='utf-8')

    served = ['snackbox.js', *hashed.values(), *args.page, *args.later]
    offline = [name for name in served if not name.startswith(NOT_OFFLINE)]
    version = hashlib.sha256(''.join(sha256(site / name) for name in served).encode()).hexdigest()[:16]
    worker = (source / 'sw.js').read_text(encoding='utf-8')
    worker = worker.replace('@SNACKBOX_VERSION@', version).replace(
        '@SNACKBOX_FILES@', ', '.join("'./%s'" % name for name in ['', *offline]))
    (site / 'sw.js').write_text(worker, encoding='utf-8')

    for path in sorted(site.rglob('*')):
        if path.is_file() and path.suffix in COMPRESSED_SUFFIXES:
            compress(path, cache)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    steps = parser.add_subparsers(dest='step', required=True)
    data = steps.add_parser('data')
    data.add_argument('repo')
    data.add_argument('out')
    site = steps.add_parser('site')
    for option in ('--link', '--source', '--repo', '--site'):
        site.add_argument(option, required=True)
    site.add_argument('--page', nargs='+', required=True)
    site.add_argument('--later', nargs='*', default=[])
    site.add_argument('--cache')
    args = parser.parse_args()
    if args.step == 'data':
        stage_data(args.repo, args.out)
    else:
        write_site(args)


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""Figures of the browser build: the site's transfer size (raw and gzip), what
of it the launcher's first frame needs (the files fetched before that frame
began: not the music, which comes with its scene), the
time from navigation to the launcher's first frame in headless Chromium, and
the median engine frame (the game's work per frame in the page) of every
shipped scene, the heaviest one beside its native figure when the desktop
benchmark is built.

Usage: bench/web/site_bench.py [SITE_DIR] [NATIVE_BUILD_DIR]
       (defaults build-web/dist and build; scripts/web.sh build writes the site)
"""
import gzip
import json
import os
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'tests', 'web'))
from browser import Browser, Site  # noqa: E402

STARTS = 3          # fresh browsers timed to the first frame
SCENE_FRAMES = 240  # frames measured per scene, after it has settled


def site_size(dist):
    raw = packed = 0
    for folder, _, files in os.walk(dist):
        for name in files:
            if name.endswith(('.br', '.gz')):
                continue  # the build's own compressed copies of the files counted here
            with open(os.path.join(folder, name), 'rb') as f:
                data = f.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def first_frame_ms(site):
    with Browser() as browser:
        browser.driver.get(site.url)
        browser.wait('the first frame', lambda: browser.frames() >= 1)
        return browser.js('return Module.firstFrameAt')


def first_frame_files(site):
    """Site paths of the files fetched before the launcher's first frame began."""
    with Browser() as browser:
        browser.driver.get(site.url)
        browser.wait('the first frame', lambda: browser.frames() >= 1)
        return browser.js("""
            const began = Module.firstFrameAt - Module.frameWork[0];
            return performance.getEntriesByType('resource').filter((e) => e.startTime < began)
                .map((e) => new URL(e.name).pathname);""") + ['/']


def files_size(dist, paths):
    raw = packed = 0
    for path in set(paths):
        local = os.path.join(dist, path.lstrip('/') or 'index.html')
        with open(local, 'rb') as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def scene_frame_ms(browser, site, scene):
    browser.driver.get('%s?scene=%d' % (site.url, scene))
    browser.wait('the scene to settle', lambda: browser.frames() >= 60)
    target = browser.frames() + SCENE_FRAMES
    browser.wait('%d frames' % SCENE_FRAMES, lambda: browser.frames() >= target, timeout=120)
    work = browser.js('return Array.from(Module.frameWork)')
    # The page's clock counts in steps of 0.1 ms: the mean resolves what the median cannot.
    return statistics.median(work), statistics.mean(work)


def scene_count():
    with open(os.path.join(REPO, 'scenes', 'build.json')) as f:
        return len(json.load(f)['scenes'])


def native_frame_ms(build, scene):
    """CPU time of one frame of that scene in the desktop's render benchmark."""
    program = os.path.join(build, 'bench', 'bench_render_bench')
    if not os.access(program, os.X_OK):
        return None
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get('SDL_VIDEODRIVER', 'offscreen'), ALSOFT_DRIVERS='null')
    result = subprocess.run([program, '--benchmark_filter=BM_RenderScene/%d/' % scene, '--benchmark_format=json'],
                            env=env, capture_output=True, text=True)
    if result.returncode != 0:
        return None
    runs = json.loads(result.stdout)['benchmarks']
    return runs[0]['cpu_time'] if runs else None


def main():
    dist = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, 'build-web', 'dist')
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, 'build')
    raw, packed = site_size(dist)
    print('site: %.2f MB raw, %.2f MB gzip' % (raw / 1e6, packed / 1e6))
    site = Site(dist, REPO)
    try:
        needed = sorted(set(first_frame_files(site)))
        first_raw, first_packed = files_size(dist, needed)
        print('launcher first frame needs: %.2f MB raw, %.2f MB gzip (%s)'
              % (first_raw / 1e6, first_packed / 1e6, ', '.join(p.lstrip('/') or 'index.html' for p in needed)))
        starts = [first_frame_ms(site) for _ in range(STARTS)]
        print('launcher first frame: %.0f ms after navigation (median of %d fresh starts: %s)'
              % (statistics.median(starts), STARTS, ', '.join('%.0f' % s for s in starts)))
        with Browser() as browser:
            frames = {scene: scene_frame_ms(browser, site, scene) for scene in range(scene_count())}
    finally:
        site.close()
    for scene, (median, mean) in frames.items():
        print('scene %d: engine frame %.2f ms median, %.2f ms mean (%d frames)' % (scene, median, mean, SCENE_FRAMES))
    heaviest = max(frames, key=lambda scene: frames[scene][1])
    native = native_frame_ms(build, heaviest)
    line = 'heaviest scene %d: %.2f ms median in the page' % (heaviest, frames[heaviest][0])
    if native:
        line += '; natively %.2f ms CPU with drawing (%.1fx)' % (native, frames[heaviest][0] / native)
    print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())

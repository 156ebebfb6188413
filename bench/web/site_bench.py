#!/usr/bin/python3
"""Figures of the browser build: the site's transfer size (raw and gzip), what
of it the launcher's first frame needs (the files fetched before that frame
began: not the music, which comes with its scene), the
time from navigation to the launcher's first frame in headless Chromium, and
per shipped scene: its WebGL calls and draw calls per frame at each fixed
quality level (counted by a wrapped context that only this benchmark puts in
the page), and the page's own
work per frame (the engine and its WebGL calls on the main thread, as the page
measures it) beside the browser's frame intervals, median and 95th percentile,
as it runs and with the CPU throttled 4x as on a mid-range phone. The heaviest
scene is shown beside its native figure when the desktop benchmark is built.

The frame interval is set here by the software GPU in the browser's GPU
process, which the throttling does not slow: it is printed, not judged.

Usage: bench/web/site_bench.py [--calls-only] [SITE_DIR] [NATIVE_BUILD_DIR]
       (defaults build-web/dist and build; scripts/web.sh build writes the site;
       --calls-only prints only the WebGL calls)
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
SCENE_FRAMES = 240  # frames measured per scene, after it has settled (the page keeps the last 240's work)
COUNT_FRAMES = 30   # frames whose WebGL calls are counted per scene and level: a settled scene repeats its calls
THROTTLE = 4        # the CPU slowdown of a mid-range phone
LEVELS = ('low', 'medium', 'high')

# Counts every call on every WebGL 2 context the page makes, and the draws among them.
COUNT_WEBGL_CALLS = """
(() => {
    const counted = window.snackboxWebGlCalls = {calls: 0, draws: 0};
    const proto = WebGL2RenderingContext.prototype;
    for (const name of Object.getOwnPropertyNames(proto)) {
        const entry = Object.getOwnPropertyDescriptor(proto, name);
        if (name === 'constructor' || typeof entry.value !== 'function') continue;
        const real = entry.value, draw = name.startsWith('draw');
        proto[name] = function (...args) {
            counted.calls++;
            if (draw) counted.draws++;
            return real.apply(this, args);
        };
    }
})();
"""

# Keeps the times of the browser's animation frames, which the page's own frames follow.
RECORD_FRAME_TIMES = """
(() => {
    const times = window.snackboxFrameTimes = [];
    const tick = (t) => {
        times.push(t);
        if (times.length > 2 * %d) times.splice(0, times.length - %d);
        requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
})();
""" % (SCENE_FRAMES, SCENE_FRAMES)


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


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def settled_scene(browser, site, scene, quality=None):
    browser.driver.get('%s?scene=%d%s' % (site.url, scene, '&quality=' + quality if quality else ''))
    browser.wait('the scene to settle', lambda: browser.frames() >= 60)


def scene_webgl_calls(browser, site, scene, quality):
    """WebGL calls and draw calls per frame, over COUNT_FRAMES frames of the settled scene."""
    settled_scene(browser, site, scene, quality)
    began = browser.js('return [Module.frameCount, snackboxWebGlCalls.calls, snackboxWebGlCalls.draws]')
    target = began[0] + COUNT_FRAMES
    browser.wait('%d frames' % COUNT_FRAMES, lambda: browser.frames() >= target, timeout=120)
    ended = browser.js('return [Module.frameCount, snackboxWebGlCalls.calls, snackboxWebGlCalls.draws]')
    frames = ended[0] - began[0]
    return (ended[1] - began[1]) / frames, (ended[2] - began[2]) / frames


def scene_frame_ms(browser, site, scene):
    """The page's work per frame and the frame intervals (ms): medians and 95th percentiles."""
    settled_scene(browser, site, scene)
    browser.js('snackboxFrameTimes.length = 0')
    target = browser.frames() + SCENE_FRAMES
    browser.wait('%d frames' % SCENE_FRAMES, lambda: browser.frames() >= target, timeout=240)
    work = browser.js('return Array.from(Module.frameWork)')
    times = browser.js('return snackboxFrameTimes.slice()')
    intervals = [b - a for a, b in zip(times, times[1:])]
    return {'work': (statistics.median(work), percentile(work, 0.95)),
            'interval': (statistics.median(intervals), percentile(intervals, 0.95))}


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


def webgl_calls(site, scenes):
    """{(scene, level): (calls, draws)} per frame."""
    with Browser() as browser:
        browser.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': COUNT_WEBGL_CALLS})
        return {(scene, level): scene_webgl_calls(browser, site, scene, level) for scene in scenes for level in LEVELS}


def print_webgl_calls(calls, scenes):
    print('\nWebGL calls per frame of each settled scene (%d frames) at each quality level: '
          'all / draws / beyond 3 per draw' % COUNT_FRAMES)
    print('| scene | %s |' % ' | '.join(LEVELS))
    print('|---|' + '---|' * len(LEVELS))
    for scene in scenes:
        cells = []
        for level in LEVELS:
            per_frame, draws = calls[(scene, level)]
            cells.append('%.0f / %.1f / %.0f' % (per_frame, draws, per_frame - 3 * draws))
        print('| %d | %s |' % (scene, ' | '.join(cells)))


def main():
    args = sys.argv[1:]
    calls_only = '--calls-only' in args
    args = [a for a in args if a != '--calls-only']
    dist = args[0] if len(args) > 0 else os.path.join(REPO, 'build-web', 'dist')
    build = args[1] if len(args) > 1 else os.path.join(REPO, 'build')
    scenes = range(scene_count())
    if calls_only:
        site = Site(dist, REPO)
        try:
            print_webgl_calls(webgl_calls(site, scenes), scenes)
        finally:
            site.close()
        return 0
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
        calls = webgl_calls(site, scenes)
        # Timed without the counting wrapper, which would add to the page's work.
        with Browser() as browser:
            browser.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': RECORD_FRAME_TIMES})
            frames, throttled = {}, {}
            for scene in scenes:
                browser.cdp('Emulation.setCPUThrottlingRate', {'rate': 1})
                frames[scene] = scene_frame_ms(browser, site, scene)
                browser.cdp('Emulation.setCPUThrottlingRate', {'rate': THROTTLE})
                throttled[scene] = scene_frame_ms(browser, site, scene)
            browser.cdp('Emulation.setCPUThrottlingRate', {'rate': 1})
    finally:
        site.close()
    print('\nPer frame of each settled scene (%d frames); work is the page\'s own, median / 95th percentile ms'
          % SCENE_FRAMES)
    print('| scene | work | work at %dx throttle | interval | interval at %dx throttle |' % (THROTTLE, THROTTLE))
    print('|---|---|---|---|---|')
    for scene in scenes:
        cells = []
        for figures in (frames[scene]['work'], throttled[scene]['work'], frames[scene]['interval'],
                        throttled[scene]['interval']):
            cells.append('%.2f / %.2f' % figures)
        print('| %d | %s |' % (scene, ' | '.join(cells)))
    print_webgl_calls(calls, scenes)
    heaviest = max(frames, key=lambda scene: frames[scene]['work'][0])
    native = native_frame_ms(build, heaviest)
    line = 'heaviest scene %d: %.2f ms median in the page' % (heaviest, frames[heaviest]['work'][0])
    if native:
        line += '; natively %.2f ms CPU with drawing (%.1fx)' % (native, frames[heaviest]['work'][0] / native)
    print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Runs the benchmarks of every shipped scene and prints one table: headless
frame time and allocations per frame, rendered frame time at 720x1280 under
SDL's offscreen driver, and the windowed start to the first presented frame. Medians of 5 runs.

Usage: scripts/bench.py [build-dir]   (a Release or RelWithDebInfo build)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
build = sys.argv[1] if len(sys.argv) > 1 else "build"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")


def medians(binary, extra=()):
    """Median time and counters of each benchmark, by its argument (the build index)."""
    out = subprocess.run([os.path.join(build, "bench", binary), f"--benchmark_repetitions={RUNS}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json", *extra],
                         cwd=root, env=env, capture_output=True, text=True, check=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"].split("/")[1]] = b
    return rows


def start_time():
    """Milliseconds from launch to the first frame presented in a player's window, as the wall clock
    sees it (library loading included) and as the app counts it from main's entry."""
    launch, inside = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for i in range(RUNS):
            began = time.perf_counter()
            run = subprocess.Popen([os.path.join(build, "snackbox"), "--time-start", "--data-dir", tmp],
                                   cwd=root, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for line in run.stderr:
                if line.startswith("First frame presented after "):
                    launch.append((time.perf_counter() - began) * 1000)
                    inside.append(float(line.split()[4]))
                    break
            run.stderr.read()
            if run.wait() != 0 or len(launch) != i + 1:
                sys.exit("snackbox --time-start did not report its first frame")
    return statistics.median(launch), statistics.median(inside)


headless = medians("bench_scene_frame_bench")
rendered = medians("bench_render_bench")
start, inside = start_time()

print("| scene | headless µs/frame | allocations/frame | rendered ms/frame (720×1280) |")
print("|---|---|---|---|")
for index, h in headless.items():
    r = rendered.get(index)
    drawn = f"{r['real_time']:.1f}" if r else "–"
    print(f"| {index} {h['label']} | {h['real_time']:.2f} | {h['allocs/frame']:.2f} | {drawn} |")
print(f"\nWindowed start to the first presented frame (launcher): {start:.0f} ms from launch, "
      f"{inside:.0f} ms from main's entry")

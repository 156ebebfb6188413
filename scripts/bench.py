#!/usr/bin/env python3
"""Runs the benchmarks of every shipped scene and prints three tables: headless
frame time and heap allocations per frame (every malloc, calloc and realloc),
headless and drawn by the offscreen renderer (the GL driver's own allocations
counted apart), with the windowed start to the first presented frame; the frame
loop moving objects beside its floor; and the rendered frame at 720x1280 under
SDL's offscreen driver at each fixed quality level, with its draw calls and
triangles, and the whole drawn frame's GL calls. Medians of 5 runs.

The software driver renders on one thread here (LP_NUM_THREADS=0): its worker
threads make the wall clock follow the machine's load, while one thread's work
repeats from run to run. With --before OLD-BUILD, the render benchmark of an
older build (one picture per scene, as before quality levels) runs interleaved
with this one and each level's time is shown beside it as a ratio.

Usage: scripts/bench.py [build-dir] [--before OLD-BUILD]   (Release or RelWithDebInfo builds)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
args = sys.argv[1:]
before = None
if "--before" in args:
    at = args.index("--before")
    if at + 1 >= len(args):
        sys.exit("--before needs the folder of an older build")
    before = args[at + 1]
    del args[at:at + 2]
build = args[0] if args else "build"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
render_env = dict(env, LP_NUM_THREADS="0")
LEVELS = ["low", "medium", "high"]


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


def source_of(build_dir):
    """The source folder a build was configured from: an older build draws its own scenes."""
    with open(os.path.join(build_dir, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    return root


def render_runs(build_dir):
    """One run of a build's render benchmark: {(scene, level or None): benchmark}."""
    out = subprocess.run([os.path.join(build_dir, "bench", "bench_render_bench"), "--benchmark_format=json",
                          "--benchmark_min_time=0.3"],
                         cwd=source_of(build_dir), env=render_env, capture_output=True, text=True,
                         check=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        parts = b["run_name"].split("/")
        level = LEVELS[int(parts[2])] if len(parts) > 3 else None
        rows[(parts[1], level)] = b
    return rows


def rendered_medians():
    """Median CPU time (one thread does all the drawing) and the last run's counters, by (scene, level);
    the older build's runs alternate with this build's."""
    runs, old_runs = [], []
    for _ in range(RUNS):
        if before:
            old_runs.append(render_runs(before))
        runs.append(render_runs(build))
    def merge(all_runs):
        merged = {}
        for key in all_runs[0]:
            merged[key] = dict(all_runs[-1][key], cpu_time=statistics.median(r[key]["cpu_time"] for r in all_runs))
        return merged
    return merge(runs), (merge(old_runs) if old_runs else {})


def drawn_allocations():
    """Allocations per drawn frame, the game's and the GL driver's, by build index (one run: they repeat)."""
    out = subprocess.run([os.path.join(build, "bench", "bench_drawn_frame_bench"), "--benchmark_format=json"],
                         cwd=root, env=render_env, capture_output=True, text=True, check=True).stdout
    return {b["run_name"].split("/")[1]: b for b in json.loads(out)["benchmarks"]}


def frame_loop():
    """Median CPU µs of a frame moving n objects and of the floor (the same maths over transforms side by side)."""
    out = subprocess.run([os.path.join(build, "bench", "bench_frame_bench"), "--benchmark_filter=Moving",
                          f"--benchmark_repetitions={RUNS}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], cwd=root, env=env, capture_output=True, text=True,
                         check=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name, count = b["run_name"].split("/")[:2]
            rows[(name, int(count))] = b["cpu_time"] / 1000  # ns to µs
    return rows


headless = medians("bench_scene_frame_bench")
drawn = drawn_allocations()
loop = frame_loop()
rendered, old = rendered_medians()
start, inside = start_time()

print("| scene | headless µs/frame | allocations/frame, headless | drawn | drawn, the GL driver's own |")
print("|---|---|---|---|---|")
for index, h in headless.items():
    d = drawn.get(index)
    cells = f"{d['allocs/frame']:.2f} | {d['driver allocs/frame']:.2f}" if d else "– | –"
    print(f"| {index} {h['label']} | {h['real_time']:.2f} | {h['allocs/frame']:.2f} | {cells} |")
print("\nFrame loop moving n objects: µs per frame, × the floor (the same maths over transforms side by side), "
      "and its cost per object × that at 1,000")
print("| objects | frame µs | floor µs | × floor | per object × 1,000's |")
print("|---|---|---|---|---|")
for count in sorted({n for _, n in loop}):
    frame, floor = loop[("BM_FrameWithMovingObjects", count)], loop[("BM_FloorMovingTransforms", count)]
    growth = (frame / count) / (loop[("BM_FrameWithMovingObjects", 1000)] / 1000)
    print(f"| {count:,} | {frame:.1f} | {floor:.1f} | {frame / floor:.2f} | {growth:.2f} |")
print(f"\nWindowed start to the first presented frame (launcher): {start:.0f} ms from launch, "
      f"{inside:.0f} ms from main's entry")

print("\nRendered frame at 720×1280, software driver on one thread: ms per frame (× the older build's), "
      "the scene's draw calls, triangles; then the whole frame's GL calls and its draws")
heading = "| scene |" + (" before ms |" if old else "") + "".join(f" {level} |" for level in LEVELS)
print(heading)
print("|---|" + ("---|" if old else "") + "---|" * len(LEVELS))
for index in sorted({key[0] for key in rendered}, key=int):
    label = rendered[(index, "low")]["label"].rsplit(" ", 1)[0]
    base = old.get((index, None))
    cells = [f"{base['cpu_time']:.1f}"] if old and base else (["–"] if old else [])
    for level in LEVELS:
        r = rendered[(index, level)]
        ratio = f" (×{r['cpu_time'] / base['cpu_time']:.2f})" if base else ""
        cells.append(f"{r['cpu_time']:.1f}{ratio}, {r['draws']:.0f} draws, {r['triangles']:.0f} tris; "
                     f"{r['gl_calls']:.0f} GL calls, {r['gl_draws']:.0f} draws")
    print(f"| {index} {label} | " + " | ".join(cells) + " |")

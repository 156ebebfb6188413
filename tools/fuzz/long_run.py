#!/usr/bin/env python3
"""Long fuzz runs: many seeds of snackbox_fuzz in parallel for a while.

Reports frames, crashes, sanitizer reports, hangs and engine error lines, and
keeps the shortest reproducer (a scenario script) of each distinct failure.

    tools/fuzz/long_run.py --fuzzer build-sanitize/snackbox_fuzz --minutes 12 -j 4

Run it from the source folder: the game reads its scenes relative to it.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import threading
import time

SANITIZER = re.compile(r"(ERROR: (Address|Leak)Sanitizer[^\n]*|SUMMARY: \w*Sanitizer[^\n]*|\S*: runtime error:[^\n]*)")
SUMMARY = re.compile(r"(\d+) frames, (\d+) commands, (\d+) engine error lines")
ERROR_KIND = re.compile(r"^  (\d+)x (.*)$", re.M)


def classify(rc, timed_out, stderr):
    """(kind, signature) of a failed run, or None for a clean one."""
    if timed_out:
        return "hang", "no progress within the time limit"
    found = SANITIZER.findall(stderr)
    if found:
        # The summary line names the fault and the place; without one, the first report line.
        lines = [f[0] for f in found]
        summary = next((l for l in lines if l.startswith("SUMMARY")), lines[0])
        return "sanitizer", re.sub(r"0x[0-9a-f]+", "ADDR", summary)
    if rc < 0:
        return "crash", "signal " + signal.Signals(-rc).name
    if rc == 3:
        return "generator", "the runner refused a generated command"
    if rc != 0:
        return "crash", "exit code %d" % rc
    return None


def run_one(args, seed, work):
    script = os.path.join(work, "seed-%d.scn" % seed)
    env = dict(os.environ, ALSOFT_DRIVERS="null",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    cmd = [args.fuzzer, "--seed", str(seed), "--frames", str(args.frames), "--out", script]
    timed_out = False
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", env=env, timeout=args.hang_seconds)
        rc, out, err = p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        timed_out = True
        rc, out, err = 0, (e.stdout or b"").decode(errors="replace"), (e.stderr or b"").decode(errors="replace")
    return seed, script, rc, timed_out, out, err


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fuzzer", required=True, help="the snackbox_fuzz executable (a sanitizer build)")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("--frames", type=int, default=20000, help="frames per run")
    parser.add_argument("--first-seed", type=int, default=1000)
    parser.add_argument("--hang-seconds", type=int, default=180, help="a run taking longer is a hang")
    parser.add_argument("--out", default="fuzz-runs", help="folder for scripts, reproducers and the summary")
    args = parser.parse_args()

    work = os.path.join(args.out, "scripts")
    keep = os.path.join(args.out, "reproducers")
    os.makedirs(work, exist_ok=True)
    os.makedirs(keep, exist_ok=True)

    totals = collections.Counter()
    error_kinds = collections.Counter()
    failures = {}  # (kind, signature) -> {"count", "shortest", "lines"}
    lock = threading.Lock()
    deadline = time.monotonic() + args.minutes * 60
    next_seed = [args.first_seed]

    def record(result):
        seed, script, rc, timed_out, out, err = result
        verdict = classify(rc, timed_out, err)
        with lock:
            totals["runs"] += 1
            m = SUMMARY.search(out)
            if m:
                totals["frames"] += int(m.group(1))
                totals["commands"] += int(m.group(2))
                totals["engine error lines"] += int(m.group(3))
                for count, text in ERROR_KIND.findall(out):
                    error_kinds[text] += int(count)
            if verdict is None:
                os.remove(script)
                return
            kind, signature = verdict
            totals[kind] += 1
            lines = sum(1 for _ in open(script, errors="replace")) if os.path.exists(script) else 0
            entry = failures.setdefault((kind, signature), {"count": 0, "shortest": None, "lines": None})
            entry["count"] += 1
            if os.path.exists(script) and (entry["lines"] is None or lines < entry["lines"]):
                name = "%s-%s.scn" % (kind, hashlib.sha1(signature.encode()).hexdigest()[:8])
                target = os.path.join(keep, name)
                shutil.copyfile(script, target)
                with open(target + ".log", "w") as log:
                    log.write(err[-20000:])
                entry["shortest"], entry["lines"] = target, lines
            os.remove(script)
            print("seed %d: %s: %s" % (seed, kind, signature), flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        running = set()
        while True:
            while len(running) < args.jobs and time.monotonic() < deadline:
                running.add(pool.submit(run_one, args, next_seed[0], work))
                next_seed[0] += 1
            if not running:
                break
            done, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for f in done:
                record(f.result())

    summary = {
        "seeds": [args.first_seed, next_seed[0] - 1],
        "minutes": args.minutes,
        "runs": totals["runs"],
        "frames": totals["frames"],
        "commands": totals["commands"],
        "crashes": totals["crash"],
        "sanitizer reports": totals["sanitizer"],
        "hangs": totals["hang"],
        "generator faults": totals["generator"],
        "engine error lines": totals["engine error lines"],
        "engine error kinds": dict(error_kinds.most_common(30)),
        "failures": [{"kind": k, "signature": s, "runs": e["count"], "reproducer": e["shortest"],
                      "reproducer lines": e["lines"]} for (k, s), e in sorted(failures.items())],
    }
    with open(os.path.join(args.out, "summary.json"), "w") as f:
        json.dump(summary, f, indent=2)
    print("%d runs (seeds %d..%d), %d frames, %d commands" %
          (summary["runs"], args.first_seed, next_seed[0] - 1, summary["frames"], summary["commands"]))
    print("crashes %d, sanitizer reports %d, hangs %d, generator faults %d, engine error lines %d (%d kinds)" %
          (summary["crashes"], summary["sanitizer reports"], summary["hangs"], summary["generator faults"],
           summary["engine error lines"], len(error_kinds)))
    for text, count in error_kinds.most_common(15):
        print("  %8d  %s" % (count, text[:140]))
    for f in summary["failures"]:
        print("%s (%d runs): %s\n  shortest reproducer: %s (%s lines)" %
              (f["kind"], f["runs"], f["signature"], f["reproducer"], f["reproducer lines"]))
    return 1 if failures else 0


if __name__ == "__main__":
    raise SystemExit(main())

#!/usr/bin/env python3
"""Plants each fault of faults.tsv, one at a time, in a clone of the committed
tree (a git worktree in /tmp), builds it, runs ctest and lists the faults that
no test catches. Exit 1 when any fault goes uncaught.

    tools/mutate/mutate.py [--jobs 4] [--faults FILE] [--keep]

Only what is committed is cloned: commit first. The clone shares the compiler
cache, so a fault rebuilds little more than its own file.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def read_faults(path):
    faults = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        columns = line.split("\t")
        if len(columns) != 4:
            sys.exit(f"{path}:{number}: expected 4 tab-separated columns, got {len(columns)}")
        file, original, faulty, what = columns
        faults.append({"file": file, "original": original.strip(), "faulty": faulty.replace("\\n", "\n"),
                       "what": what, "row": number})
    return faults


def run(command, cwd, log=None):
    return subprocess.run(command, cwd=cwd, stdout=log or subprocess.DEVNULL, stderr=subprocess.STDOUT).returncode


def plant(clone, fault):
    """Replaces the one line that matches; the reason when it cannot."""
    path = clone / fault["file"]
    if not path.exists():
        return f"no file {fault['file']}"
    lines = path.read_text().split("\n")
    hits = [i for i, l in enumerate(lines) if l.strip() == fault["original"]]
    if len(hits) != 1:
        return f"{len(hits)} lines of {fault['file']} read as the fault's original"
    indent = re.match(r"\s*", lines[hits[0]]).group(0)
    lines[hits[0]] = "\n".join(indent + part for part in fault["faulty"].split("\n"))
    path.write_text("\n".join(lines))
    return None


def failing_tests(output):
    names, listing = [], False
    for line in output.splitlines():
        if "The following tests FAILED" in line:
            listing = True
        elif listing:
            m = re.match(r"\s*\d+ - (\S+)", line)
            if m:
                names.append(m.group(1))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--faults", type=Path, default=HERE / "faults.tsv")
    parser.add_argument("--keep", action="store_true", help="leave the clone in /tmp")
    args = parser.parse_args()
    faults = read_faults(args.faults)

    repo = Path(subprocess.check_output(["git", "rev-parse", "--show-toplevel"], cwd=HERE, text=True).strip())
    clone = Path(tempfile.mkdtemp(prefix="snackbox-mutate-"))
    subprocess.check_call(["git", "worktree", "add", "--detach", "--quiet", str(clone), "HEAD"], cwd=repo)
    build = clone / "build"
    log_path = clone / "mutate.log"
    rows = []
    try:
        with open(log_path, "w") as log:
            print(f"mutate: clone in {clone}, log in {log_path}", flush=True)
            if run(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DSNACKBOX_BENCH=OFF"], clone, log) or run(
                    ["cmake", "--build", "build", f"-j{args.jobs}"], clone, log):
                sys.exit("mutate: the unchanged clone does not build (see the log)")
            ctest = ["ctest", "--test-dir", str(build), f"-j{args.jobs}", "--timeout", "600"]
            baseline = subprocess.run(ctest, cwd=clone, capture_output=True, text=True)
            if baseline.returncode:
                sys.exit("mutate: the unchanged clone fails: " + ", ".join(failing_tests(baseline.stdout)))
            for fault in faults:
                why = plant(clone, fault)
                if why:
                    rows.append((fault, "not planted: " + why))
                elif run(["cmake", "--build", "build", f"-j{args.jobs}"], clone, log):
                    rows.append((fault, "caught: does not build"))
                else:
                    result = subprocess.run(ctest, cwd=clone, capture_output=True, text=True)
                    log.write(result.stdout)
                    caught = failing_tests(result.stdout)
                    shown = ", ".join(caught[:3]) + (f" and {len(caught) - 3} more" if len(caught) > 3 else "")
                    rows.append((fault, f"caught by {shown}" if caught else "NOT CAUGHT"))
                subprocess.check_call(["git", "checkout", "--quiet", "--", fault["file"]], cwd=clone)
                print(f"mutate: row {fault['row']}: {rows[-1][1]}", flush=True)
    finally:
        if not args.keep:
            subprocess.call(["git", "worktree", "remove", "--force", str(clone)], cwd=repo)

    print("\n| fault | file | result |\n|---|---|---|")
    for fault, result in rows:
        print(f"| {fault['what']} | {fault['file']} | {result} |")
    missed = [f for f, r in rows if not r.startswith("caught")]
    print(f"\n{len(rows) - len(missed)} of {len(rows)} faults caught")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())

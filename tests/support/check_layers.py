#!/usr/bin/env python3
"""Checks the boundary between layers.

Usage: check_layers.py SOURCE_DIR COMPILE_COMMANDS [game:]FOLDER=ALLOWED,ALLOWED... ...

Each rule names a layer's folder and the folders whose headers its sources may
include; "game:" marks game code. Two checks:
- a file planted in each layer, compiled with the flags of one of that layer's own
  sources, finds a header of every allowed folder and of no other;
- every quoted include in the tree names an allowed folder and none climbs out with
  "..", which covers code this build does not compile (the other target's files);
  game code includes nothing of core/ but the game-facing headers (GAME_SURFACE), and
  the registration header (REGISTRATION) from its sources only, so neither what
  runs the engine nor the engine's own parts nor scene-data plumbing in a header.
"""
import concurrent.futures
import json
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# The facade, and the services a game file includes where it uses them (so that
# touching one rebuilds those files only).
GAME_SURFACE = {"core/Game.h", "core/Tween.h", "core/UISystem.h", "core/AdSdk.h", "core/RemoteConfig.h",
                "core/UrlOpener.h"}
# What a component's describe() needs; a header never includes it.
REGISTRATION = "core/Registration.h"


def layer_flags(entries, source_dir, folder):
    """The compile command of one source of the layer, without its input and outputs."""
    root = source_dir / folder
    for entry in entries:
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if root in source.parents:
            args = entry.get("arguments") or shlex.split(entry["command"])
            kept, skip = [], False
            for arg in args:
                if skip:
                    skip = False
                elif arg in ("-o", "-MT", "-MF", "-MQ"):
                    skip = True
                elif arg not in ("-c", "-MD", "-MMD") and pathlib.Path(entry["directory"], arg).resolve() != source:
                    kept.append(arg)
            return entry["directory"], kept
    return None


def some_header(source_dir, folder):
    return min(path.name for path in (source_dir / folder).glob("*.h"))


def compiles(flags, probe_dir, name, include):
    directory, args = flags
    probe = probe_dir / f"{name}.cpp"
    probe.write_text(f'#include "{include}"\n')
    run = subprocess.run(args + ["-fsyntax-only", str(probe)], cwd=directory, capture_output=True, text=True)
    return run.returncode == 0, run.stderr


def probe_layers(source_dir, entries, rules):
    failures = []
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(4) as pool:
        probes = {}
        for folder, allowed in rules.items():
            flags = layer_flags(entries, source_dir, folder)
            if flags is None:
                failures.append(f"{folder}: no compiled source of this layer in the compile commands")
                continue
            for other in rules:
                include = f"{other}/{some_header(source_dir, other)}"
                job = pool.submit(compiles, flags, pathlib.Path(tmp), f"{folder}_{other}", include)
                probes[(folder, include, other in allowed)] = job
        for (folder, include, allowed), job in probes.items():
            ok, errors = job.result()
            if ok and not allowed:
                failures.append(f"{folder}: a file of this layer compiles with #include \"{include}\"")
            elif not ok and allowed:
                failures.append(f"{folder}: a file of this layer cannot include \"{include}\":\n{errors}")
            elif not ok and include not in errors:
                failures.append(f"{folder}: #include \"{include}\" failed for another reason:\n{errors}")
    return failures


def scan_tree(source_dir, rules, game_code):
    failures = []
    for folder, allowed in rules.items():
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for include in INCLUDE.findall(path.read_text()):
                parts = include.split("/")
                where = path.relative_to(source_dir)
                if ".." in parts:
                    failures.append(f"{where}: #include \"{include}\" climbs out of its folder")
                elif len(parts) > 1 and parts[0] in rules and parts[0] not in allowed:
                    failures.append(f"{where}: #include \"{include}\": {folder}/ may not use {parts[0]}/")
                elif folder in game_code and include == REGISTRATION:
                    if path.suffix != ".cpp":
                        failures.append(f"{where}: #include \"{include}\": only a component's source "
                                        "registers it; headers keep to the game's facade")
                elif folder in game_code and parts[0] == "core" and include not in GAME_SURFACE:
                    failures.append(f"{where}: #include \"{include}\": game code sees the engine through "
                                    f"{', '.join(sorted(GAME_SURFACE))} and {REGISTRATION} alone")
    return failures


def parse_rules(args):
    """The allowed folders by layer folder, and the folders that are game code."""
    rules, game_code = {}, set()
    for rule in args:
        folder, allowed = rule.split("=")
        if folder.startswith("game:"):
            folder = folder[len("game:"):]
            game_code.add(folder)
        rules[folder] = set(allowed.split(","))
    return rules, game_code


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source_dir = pathlib.Path(sys.argv[1]).resolve()
    entries = json.loads(pathlib.Path(sys.argv[2]).read_text())
    rules, game_code = parse_rules(sys.argv[3:])
    failures = probe_layers(source_dir, entries, rules) + scan_tree(source_dir, rules, game_code)
    for failure in failures:
        print(failure)
    print(f"layers: {len(rules)} checked, {len(failures)} faults")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

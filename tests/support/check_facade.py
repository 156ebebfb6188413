#!/usr/bin/env python3
"""Game files that go around the facade do not build; one that keeps to it does.

Usage: check_facade.py SOURCE_DIR COMPILE_COMMANDS GAME_FOLDER PROBE_DIR

Compiles each file of PROBE_DIR with the flags of one source of GAME_FOLDER (a game
module). A file whose first line reads "// expect-error: NAME" must fail, with an
error that names NAME (so it fails for the reason it was written for); one reading
"// expect: builds" must compile.
"""
import json
import pathlib
import re
import subprocess
import sys

from check_layers import layer_flags


def without_precompiled_header(args):
    """The flags with the precompiled header left out, so the headers are read as they stand now."""
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-include":
            skip = True
        elif arg != "-Winvalid-pch":
            kept.append(arg)
    return kept


def check(flags, probe):
    directory, args = flags
    args = without_precompiled_header(args)
    first = probe.read_text().splitlines()[0]
    run = subprocess.run(args + ["-fsyntax-only", str(probe)], cwd=directory, capture_output=True, text=True)
    # The compiler's own lines, not the source lines it quotes beneath them.
    diagnostics = [line for line in run.stderr.splitlines() if re.match(r"\S+:\d+:\d+: (error|note): ", line)]
    if first.startswith("// expect-error:"):
        name = first.split(":", 1)[1].strip()
        if run.returncode == 0:
            return f"{probe.name}: builds, yet it reaches {name}"
        if not any(name in line for line in diagnostics):
            return f"{probe.name}: failed, but not over {name}:\n{run.stderr}"
        return None
    if first == "// expect: builds":
        return None if run.returncode == 0 else f"{probe.name}: does not build:\n{run.stderr}"
    return f"{probe.name}: first line says neither '// expect-error: NAME' nor '// expect: builds'"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source_dir = pathlib.Path(sys.argv[1]).resolve()
    entries = json.loads(pathlib.Path(sys.argv[2]).read_text())
    flags = layer_flags(entries, source_dir, sys.argv[3])
    if flags is None:
        sys.exit(f"{sys.argv[3]}: no compiled source in the compile commands")
    probes = sorted(pathlib.Path(sys.argv[4]).resolve().glob("*.cpp"))
    failures = [fault for fault in (check(flags, probe) for probe in probes) if fault]
    for failure in failures:
        print(failure)
    print(f"facade: {len(probes)} files, {len(failures)} faults")
    sys.exit(1 if failures or not probes else 0)


if __name__ == "__main__":
    main()

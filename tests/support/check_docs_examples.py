#!/usr/bin/env python3
"""Runs the examples of docs/*.md, so that the pages cannot drift from the code:
every ```scn block is played as a scenario, every ```json block that is a scene
is loaded, and every ```cpp block whose first line names its file
(`// FOLDER/NAME.cpp`) is compiled as that folder's own code is.

    check_docs_examples.py SOURCE_DIR SNACKBOX COMPILE_COMMANDS WORK_DIR
"""
import json
import re
import shlex
import subprocess
import sys
from pathlib import Path

FENCE = re.compile(r"^( *)```(\w*)\n(.*?)^\1```", re.M | re.S)


def blocks(source):
    for page in sorted((source / "docs").glob("*.md")):
        for m in FENCE.finditer(page.read_text()):
            indent = len(m.group(1))
            text = "".join(line[indent:] for line in m.group(3).splitlines(keepends=True))
            line = page.read_text()[: m.start()].count("\n") + 1
            yield f"{page.relative_to(source)}:{line}", m.group(2), text


def play(snackbox, source, script, label):
    run = subprocess.run([snackbox, "--headless", "--scenario", str(script)], cwd=source, capture_output=True,
                         text=True, env={"ALSOFT_DRIVERS": "null", "PATH": "/usr/bin:/bin"})
    if run.returncode != 0 or "scene not loaded" in run.stderr:
        return f"{label}: the example does not play:\n{run.stdout}{run.stderr[-2000:]}"
    return None


def compile_like_folder(commands, source, work, file, label):
    folder = file.relative_to(work).parts[0]
    for entry in commands:
        src = Path(entry["file"])
        if src.suffix == ".cpp" and src.parent == source / folder:
            words = shlex.split(entry["command"])
            break
    else:
        return f"{label}: no compile command of a {folder}/ file to copy"
    out = []
    skip = False
    for w in words:
        if skip:
            skip = False
        elif w in ("-o", "-MF", "-MT"):
            skip = True
        elif w in ("-c", "-MD") or w == entry["file"] or w.endswith(src.name):
            pass
        else:
            out.append(w)
    # The example's own folder comes first, so its header is found by its game path.
    command = [out[0], f"-I{work}"] + out[1:] + ["-fsyntax-only", str(file)]
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    if run.returncode != 0:
        return f"{label}: the example does not compile:\n{run.stderr[-3000:]}"
    return None


def main():
    source, snackbox, compile_commands, work = (Path(a).resolve() for a in sys.argv[1:5])
    work.mkdir(parents=True, exist_ok=True)
    commands = json.loads(compile_commands.read_text())
    faults, checked, sources = [], 0, []
    for n, (label, kind, text) in enumerate(blocks(source)):
        if kind == "scn":
            script = work / f"example{n}.scn"
            script.write_text(text)
            faults.append(play(snackbox, source, script, label))
            checked += 1
        elif kind == "json":
            scene = json.loads(text)
            if not ("name" in scene and "objects" in scene):
                continue
            file = work / f"example{n}.json"
            file.write_text(text)
            script = work / f"example{n}-load.scn"
            script.write_text(f'scene-file "{file}"\nframes 1\n')
            faults.append(play(snackbox, source, script, label))
            checked += 1
        elif kind == "cpp":
            named = re.match(r"// (\w+/\w+\.(?:h|cpp))\n", text)
            if not named:
                continue
            file = work / named.group(1)
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
            if file.suffix == ".cpp":
                sources.append((file, label))
    for file, label in sources:
        faults.append(compile_like_folder(commands, source, work, file, label))
        checked += 1
    faults = [f for f in faults if f]
    for f in faults:
        print(f)
    print(f"{checked - len(faults)} of {checked} examples of docs/ hold")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

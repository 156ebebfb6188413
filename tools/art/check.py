#!/usr/bin/env python3
"""Checks that the committed models in assets/models/ are what tools/art/ makes now.

Blender's glTF output is not byte-for-byte the same from run to run (floats move by ~1e-7
and index order changes), so each model is compared by its vertex and triangle counts and
its position bounds, within a tolerance, against a fresh build in a temporary folder.

    tools/art/check.py          (needs Blender: runs tools/art/build.sh)
    tools/art/check.py --against DIR   (compares with models already built in DIR)
"""
import json
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
COMMITTED = ROOT / "assets" / "models"
TOLERANCE = 1e-4


def summary(path):
    """(vertices, triangles, bounds min, bounds max) of a binary glTF, from its JSON chunk."""
    data = path.read_bytes()
    if data[:4] != b"glTF":
        raise ValueError(f"{path}: not a binary glTF file")
    length, kind = struct.unpack_from("<II", data, 12)
    if kind != 0x4E4F534A:
        raise ValueError(f"{path}: first chunk is not JSON")
    doc = json.loads(data[20:20 + length])
    accessors = doc["accessors"]
    vertices = triangles = 0
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    for mesh in doc["meshes"]:
        for primitive in mesh["primitives"]:
            position = accessors[primitive["attributes"]["POSITION"]]
            vertices += position["count"]
            triangles += accessors[primitive["indices"]]["count"] // 3
            lo = [min(a, b) for a, b in zip(lo, position["min"])]
            hi = [max(a, b) for a, b in zip(hi, position["max"])]
    return vertices, triangles, lo, hi


def differences(committed, fresh):
    problems = []
    names = {p.name for p in committed.glob("*.glb")} | {p.name for p in fresh.glob("*.glb")}
    for name in sorted(names):
        old, new = committed / name, fresh / name
        if not old.exists():
            problems.append(f"{name}: built but not committed")
            continue
        if not new.exists():
            problems.append(f"{name}: committed but no script makes it")
            continue
        (ov, ot, olo, ohi), (nv, nt, nlo, nhi) = summary(old), summary(new)
        if (ov, ot) != (nv, nt):
            problems.append(f"{name}: {ov} vertices / {ot} triangles committed, {nv} / {nt} built")
        elif any(abs(a - b) > TOLERANCE for a, b in zip(olo + ohi, nlo + nhi)):
            problems.append(f"{name}: bounds {olo}..{ohi} committed, {nlo}..{nhi} built")
    return problems


def main(argv):
    if "--against" in argv:
        return report(differences(COMMITTED, Path(argv[argv.index("--against") + 1])))
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([str(ROOT / "tools" / "art" / "build.sh"), fresh], check=True, stdout=subprocess.DEVNULL)
        return report(differences(COMMITTED, Path(fresh)))


def report(problems):
    for line in problems:
        print(f"assets/models/{line}: run tools/art/build.sh", file=sys.stderr)
    if not problems:
        print(f"{len(list(COMMITTED.glob('*.glb')))} models up to date")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

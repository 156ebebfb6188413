#!/usr/bin/env python3
"""Every mesh renderer in the shipped scenes and templates draws a model that an asset
file the scene loads lists, and every committed model file is listed by an asset file.

    check_models.py ROOT
"""
import json
import sys
from pathlib import Path


def renderers(node, path):
    """(object path, object, MeshRenderer) of NODE and everything under it."""
    here = f"{path}/{node.get('name', '?')}"
    for component in node.get("components", []):
        if component.get("type") == "MeshRenderer":
            yield here, node, component
    for child in node.get("children", []):
        yield from renderers(child, here)


def faults(root):
    models_of = {}  # asset file -> its model names
    found = []
    for asset in sorted((root / "assets").glob("*.json")):
        listed = json.loads(asset.read_text(encoding="utf-8")).get("models", {})
        models_of[f"assets/{asset.name}"] = set(listed)
        for name, entry in listed.items():
            if not (root / entry["file"]).is_file():
                found.append(f"assets/{asset.name}: models.{name}: no file {entry['file']}")
    listed_files = {entry for f in sorted((root / "assets").glob("*.json"))
                    for entry in (e["file"] for e in json.loads(f.read_text(encoding="utf-8")).get("models", {}).values())}
    for glb in sorted((root / "assets" / "models").glob("*.glb")):
        if f"assets/models/{glb.name}" not in listed_files:
            found.append(f"assets/models/{glb.name}: no asset file lists it")
    for file in sorted(list((root / "scenes").glob("*.json")) + list((root / "prefabs").glob("*.json"))):
        doc = json.loads(file.read_text(encoding="utf-8"))
        roots = doc.get("objects", []) if "objects" in doc else [doc]
        # A template's renderers draw in the scenes that clone it; its own asset list must cover them.
        names = set().union(*(models_of.get(a, set()) for a in doc.get("assets", [])))
        for top in roots:
            for path, node, renderer in renderers(top, f"{file.parent.name}/{file.name}:"):
                model = renderer.get("model", {}).get("asset")
                if model is None and "prefab" not in node:  # an override keeps its template's model
                    found.append(f"{path}: a mesh renderer without a model")
                elif model is not None and model not in names:
                    found.append(f"{path}: model {model} is in none of the file's asset files")
    return found


if __name__ == "__main__":
    problems = faults(Path(sys.argv[1]))
    for line in problems:
        print(line, file=sys.stderr)
    sys.exit(1 if problems else 0)

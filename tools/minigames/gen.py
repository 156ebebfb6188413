#!/usr/bin/env python3
"""Writes the block tower scene from the layout table below.

    python3 tools/minigames/gen.py          rewrite scenes/tower.json
    python3 tools/minigames/gen.py --check  exit 1 when the committed file is stale
"""
import json
import sys
from pathlib import Path

SCENE = Path("scenes/tower.json")

# Three blocks side by side per layer, all lying along z; a placement on top
# lands at x 0 (the blocks' editor x), then 1.1, then -1.1, 0.5 above the
# highest block, so the tower's own layers follow the same grid.
LAYERS = 6
SLOTS_X = [-1.1, 0, 1.1]
BLOCK_HEIGHT = 0.5
BLOCK_EDITOR_X = 0
# A press pulls a block toward the camera: its end marker stands straight out
# in front of it. Markers live outside the tower, whose children all count as
# blocks when the highest one is measured.
MARKER_Z = -4
LAYER_MATERIALS = ["minigames_block_light", "minigames_block_dark"]

# Level with the middle of the tower, far enough back that the line from the
# camera to any block's centre meets that block's own front face first.
CAMERA = {"position": [0, 1.6, -9.5], "rotation": [5, 0, 0]}
TABLE_TOP = {"position": [0, -0.3, 0], "scale": [4.8, 0.6, 4.2]}
LEG_SPOTS = [(-2.1, -1.7), (2.1, -1.7), (-2.1, 1.7), (2.1, 1.7)]
LEG_LENGTH = 3


def num(v):
    """Rounds away float noise so the file reads as the table does."""
    r = round(v, 4)
    return int(r) if r == int(r) else r


def block_name(i):
    return f"Block_{i}"


def blocks_and_markers():
    blocks, markers = [], []
    i = 0
    for layer in range(LAYERS):
        y = num(BLOCK_HEIGHT / 2 + layer * BLOCK_HEIGHT)
        for x in SLOTS_X:
            i += 1
            marker = f"Marker_{i}"
            markers.append({"name": marker, "position": [num(x), y, MARKER_Z]})
            blocks.append({
                "name": block_name(i),
                "prefab": "prefabs/minigames_block.json",
                "position": [num(x), y, 0],
                "components": [
                    {"type": "MeshRenderer", "material": {"asset": LAYER_MATERIALS[layer % 2]}},
                    {"type": "JengaControl", "endMarker": {"ref": f"Markers/{marker}"},
                     "x": BLOCK_EDITOR_X, "y": 0},
                ],
            })
    return blocks, markers


def table():
    legs = []
    for n, (x, z) in enumerate(LEG_SPOTS, start=1):
        legs.append({
            "name": f"Leg_{n}",
            "position": [x, num(-0.6 - LEG_LENGTH / 2), z],
            "scale": [0.35, num(LEG_LENGTH / 2), 0.35],
            "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"asset": "minigames_table"}}],
        })
    top = {
        "name": "Top", **TABLE_TOP,
        "components": [
            {"type": "MeshRenderer", "mesh": "cube", "material": {"asset": "minigames_table"}},
            {"type": "BoxCollider", "size": [1, 1, 1]},
        ],
    }
    return {"name": "Table", "children": [top] + legs}


def button(name, label, anchor, offset, size, color, binding):
    return {
        "name": name,
        "components": [
            {"type": "UIRect", "anchor": anchor, "pivot": anchor, "offset": offset, "size": size},
            {"type": "UIImage", "color": color},
            {"type": "UIButton", "onClick": [binding]},
        ],
        "children": [{
            "name": "Label",
            "components": [
                {"type": "UIRect", "anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "offset": [0, 0], "size": size},
                {"type": "UIText", "text": label, "fontSize": 40, "color": [1, 1, 1, 1], "alignment": "center"},
            ],
        }],
    }


def canvas():
    place = button("PlaceOnTop", "Place on top", [0.5, 0], [0, 80], [420, 120], [0.2, 0.55, 0.9, 1],
                   {"target": {"ref": "Canvas/PlaceOnTop"}, "type": "LastPressedBlock", "method": "PlaceOnTop"})
    home = button("Home", "Home", [0, 1], [30, -30], [200, 90], [0.95, 0.6, 0.2, 1],
                  {"target": {"ref": "Canvas/Home"}, "type": "Home", "method": "LoadLauncher"})
    # The button's own copy of the glue never sees a press (it has no
    # collider); it only forwards the click to the block pressed last.
    place["components"].append({"type": "LastPressedBlock"})
    home["components"].append({"type": "Home"})
    return {"name": "Canvas", "children": [place, home]}


def scene():
    blocks, markers = blocks_and_markers()
    return {
        "name": "Tower",
        "sky": {"asset": "minigames_sky"},
        "assets": ["assets/minigames.json"],
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", **CAMERA,
             "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 1000}]},
            {"name": "Light", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1}]},
            {"name": "Floor", "position": [0, -3.6, 0], "scale": [3, 1, 3],
             "components": [{"type": "MeshRenderer", "mesh": "plane", "material": {"asset": "minigames_floor"}}]},
            table(),
            {"name": "Tower", "components": [{"type": "ParentController", "childCounter": 3}], "children": blocks},
            {"name": "Markers", "children": markers},
            canvas(),
            {"name": "Pause", "prefab": "prefabs/pause_menu.json"},
        ],
    }


def dump(value, indent=0):
    """JSON with short arrays and objects kept on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    text = dump(scene()) + "\n"
    if "--check" in sys.argv[1:]:
        if not SCENE.exists() or SCENE.read_text() != text:
            print(f"{SCENE} is stale: run python3 tools/minigames/gen.py", file=sys.stderr)
            return 1
        return 0
    SCENE.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

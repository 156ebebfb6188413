#!/usr/bin/env python3
"""Writes the block tower scene from the layout table below.

    python3 tools/minigames/gen.py          rewrite scenes/tower.json
    python3 tools/minigames/gen.py --check  exit 1 when the committed file is stale
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from scenegen import binding, button, image, main, mesh, num, pause_menu, rect, text  # noqa: E402

SCENE = Path("scenes/tower.json")
# The same tower held still (kinematic blocks, no game around it): the block
# rules' scenarios measure exact positions on it.
STILL_FIXTURE = Path("tests/fixtures/minigames_still_tower.json")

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


def block_name(i):
    return f"Block_{i}"


def blocks_and_markers(still=False):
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
                    # Driven by physics from the start: the tower stands on its own and can fall.
                    {"type": "Rigidbody", "isKinematic": still},
                    {"type": "JengaControl", "endMarker": {"ref": f"Markers/{marker}"},
                     "x": BLOCK_EDITOR_X, "y": 0},
                ],
            })
    return blocks, markers


def table(still=False):
    legs = []
    for n, (x, z) in enumerate(LEG_SPOTS, start=1):
        legs.append({
            "name": f"Leg_{n}",
            "position": [x, num(-0.6 - LEG_LENGTH / 2), z],
            "scale": [0.35, num(LEG_LENGTH / 2), 0.35],
            "components": [mesh("cylinder", "minigames_table")],
        })
    top = {
        "name": "Top", **TABLE_TOP,
        "components": [
            mesh("cube", "minigames_table"),
            {"type": "BoxCollider", "size": [1, 1, 1]},
        ],
    }
    if not still:
        top["components"].append({
            "type": "TowerGame", "tower": {"ref": "Tower"}, "heightText": {"ref": "Canvas/Height"},
            "bestText": {"ref": "Canvas/Best"}, "fellPanel": {"ref": "Canvas/Fell"},
            "placeButton": {"ref": "Canvas/PlaceOnTop"}, "layerHeight": BLOCK_HEIGHT})
    return {"name": "Table", "children": [top] + legs}


def label(name, value, anchor, offset, size, font, color=(1, 1, 1, 1), outline=4):
    """A line that reads over sky, table and floor alike."""
    return {"name": name, "components": [
        rect(anchor, offset, size), text(value, font, color, outline=outline, outline_color=(0.2, 0.12, 0.06, 1))]}


def fell_panel():
    """Covers the game, takes every press, and offers a fresh tower or the launcher."""
    retry = flat_button("TryAgain", "Try again", [0.5, 0.5], [0, 10], [380, 120], [0.25, 0.72, 0.35, 1],
                        binding("Table/Top", "TowerGame", "TryAgain"))
    home = flat_button("Home", "Home", [0.5, 0.5], [0, -150], [380, 120], [0.95, 0.6, 0.2, 1],
                       binding("Canvas/Fell/Box/Home", "Home", "LoadLauncher"))
    home["components"].append({"type": "Home"})
    title = {"name": "Title", "components": [
        rect([0.5, 1], [0, -40], [480, 100]), text("Tower fell!", 68, [0.75, 0.2, 0.15, 1])]}
    box = {"name": "Box", "components": [rect(size=[520, 540]), image([1, 0.97, 0.92, 1])],
           "children": [title, retry, home]}
    return {"name": "Fell", "active": False, "components": [
        rect([0, 0]), image([0, 0, 0, 0.55]), {"type": "UIButton", "onClick": []}], "children": [box]}


def flat_button(name, caption, anchor, offset, size, color, press):
    return button(name, rect(anchor, offset, size), image(color), [press],
                  {"name": "Label", "components": [rect(size=size), text(caption, 40)]})


def controls():
    place = flat_button("PlaceOnTop", "Place on top", [0.5, 0], [0, 80], [420, 120], [0.2, 0.55, 0.9, 1],
                        binding("Canvas/PlaceOnTop", "LastPressedBlock", "PlaceOnTop"))
    home = flat_button("Home", "Home", [0, 1], [30, -30], [200, 90], [0.95, 0.6, 0.2, 1],
                       binding("Canvas/Home", "Home", "LoadLauncher"))
    # The button's own copy of the glue never sees a press (it has no
    # collider); it only forwards the click to the block pressed last.
    place["components"].append({"type": "LastPressedBlock"})
    home["components"].append({"type": "Home"})
    return [place, home]


def canvas():
    words = [
        label("Height", "Height: 6", [0.5, 1], [0, -150], [600, 80], 60),
        label("Best", "Best: 6", [0.5, 1], [0, -228], [600, 60], 36, color=(1, 0.9, 0.5, 1), outline=3),
        label("Instructions", "Tap a block to slide it out, then Place on top. Don't let the tower fall!",
              [0.5, 0], [0, 215], [660, 110], 34),
    ]
    return {"name": "Canvas", "children": controls() + words + [fell_panel()]}


def scene():
    blocks, markers = blocks_and_markers()
    return {
        "name": "Tower",
        "sky": {"asset": "minigames_sky"},
        "assets": ["assets/minigames.json", "assets/sounds.json"],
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
            pause_menu(["Canvas/Fell"]),
            {"name": "Music", "components": [{"type": "MusicPlayer", "clip": {"asset": "music_tower"}, "volume": 0.5}]},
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


def still_fixture():
    blocks, markers = blocks_and_markers(still=True)
    full = scene()
    objects = [o for o in full["objects"] if o["name"] not in ("Table", "Tower", "Markers", "Canvas", "Pause")]
    return dict(full, name="StillTower", objects=objects + [
        table(still=True),
        {"name": "Tower", "components": [{"type": "ParentController", "childCounter": 3}], "children": blocks},
        {"name": "Markers", "children": markers},
        {"name": "Canvas", "children": controls()},
    ])


if __name__ == "__main__":
    sys.exit(main({path: dump(data) + "\n" for path, data in ((SCENE, scene()), (STILL_FIXTURE, still_fixture()))},
                  "tools/minigames/gen.py"))

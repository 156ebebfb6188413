#!/usr/bin/env python3
"""Writes the block tower scene from the layout table below.

    python3 tools/minigames/gen.py          rewrite scenes/tower.json
    python3 tools/minigames/gen.py --check  exit 1 when the committed file is stale
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from scenegen import announced, binding, button, image, main, mesh, num, pause_menu, rect, text  # noqa: E402

SCENE = Path("scenes/tower.json")
# The same tower held still (kinematic blocks, no game around it): the block
# rules' scenarios measure exact positions on it.
STILL_FIXTURE = Path("tests/fixtures/minigames_still_tower.json")

# Three blocks side by side per layer; a placement on top lands at x 0 (the
# blocks' editor x), then 1.1, then -1.1, 0.5 above the highest block, all
# lying along z. In the tower every second layer lies across the others: a
# brace, which holds the tower together (a block pulled from the layer below
# leaves the layer above resting on the other two, where three separate
# columns would each drop), and which is not pulled itself: a brace sent up
# would land across the top layer's places. The scene holds the tallest
# level's tower; TowerGame keeps the layers of the level played.
LAYERS = 10
FIRST_LEVEL_LAYERS = 8
LAYERS_PER_LEVEL = 2
# The block rules' fixture: today's six layers, all lying along z.
STILL_LAYERS = 6
SLOTS_X = [-1.1, 0, 1.1]
BRACE_MATERIAL = "minigames_block_dark"
BRACE_SLOTS_Z = [-1, 0, 1]
BRACE_WIDTH = 0.98
BLOCK_HEIGHT = 0.5
BLOCK_EDITOR_X = 0
# A press pulls a block toward the camera: its end marker stands straight out
# in front of it, far enough that the first tap slides it a fifth of its
# length out (more taps go on, until it slides out of the tower and falls).
# Markers live outside the tower, whose children all count as blocks when the
# highest one is measured.
MARKER_Z = -6
STILL_MARKER_Z = -4
LAYER_MATERIALS = ["minigames_block_light", "minigames_block_dark"]

# Up to the tallest level's third target (13 layers) in view below the goals.
CAMERA = {"position": [0, 4, -15.5], "rotation": [5, 0, 0]}
STILL_CAMERA = {"position": [0, 1.6, -9.5], "rotation": [5, 0, 0]}
TABLE_TOP = {"position": [0, -0.3, 0], "scale": [4.8, 0.6, 4.2]}
LEG_SPOTS = [(-2.1, -1.7), (2.1, -1.7), (-2.1, 1.7), (2.1, 1.7)]
LEG_LENGTH = 3


def block_name(i):
    return f"Block_{i}"


def brace(i, layer, z):
    """A block lying across its layer: no pull, but a press on it is answered.
    Braces span the width of a lengthwise layer and keep within its length,
    so none juts out over the face of a block to be tapped."""
    return {
        "name": block_name(i),
        "position": [0, num(BLOCK_HEIGHT / 2 + layer * BLOCK_HEIGHT), num(z)], "rotation": [0, 90, 0],
        "scale": [BRACE_WIDTH, BLOCK_HEIGHT, num(SLOTS_X[-1] - SLOTS_X[0] + 1)],
        "components": [
            mesh("cube", BRACE_MATERIAL),
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "Rigidbody", "mass": 1, "isKinematic": False, "useGravity": True},
            {"type": "LastPressedBlock"},
        ],
    }


def blocks_and_markers(still=False):
    blocks, markers = [], []
    i = 0
    for layer in range(STILL_LAYERS if still else LAYERS):
        y = num(BLOCK_HEIGHT / 2 + layer * BLOCK_HEIGHT)
        if layer % 2 == 1 and not still:
            for z in BRACE_SLOTS_Z:
                i += 1
                blocks.append(brace(i, layer, z))
            continue
        for x in SLOTS_X:
            i += 1
            marker = f"Marker_{i}"
            markers.append({"name": marker, "position": [num(x), y, STILL_MARKER_Z if still else MARKER_Z]})
            blocks.append({
                "name": block_name(i),
                "prefab": "prefabs/minigames_block.json",
                "position": [num(x), y, 0],
                "components": [
                    {"type": "MeshRenderer", "material": {"asset": LAYER_MATERIALS[layer % 2 if still else 0]}},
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
            "placeButton": {"ref": "Canvas/PlaceOnTop"}, "layerHeight": BLOCK_HEIGHT,
            "levelText": {"ref": "Canvas/Level"}, "goalText": {"ref": "Canvas/Goal"},
            "hintText": {"ref": "Canvas/Instructions"},
            "fellReason": {"ref": "Canvas/Fell/Box/Reason"}, "fellStars": {"ref": "Canvas/Fell/Box/Stars"},
            "fellNext": {"ref": "Canvas/Fell/Box/Next"},
            "clearedPanel": {"ref": "Canvas/Cleared"}, "clearedTitle": {"ref": "Canvas/Cleared/Box/Title"},
            "clearedStars": {"ref": "Canvas/Cleared/Box/Stars"},
            "refuseSound": {"ref": "RefuseSound"},
            "firstLayers": FIRST_LEVEL_LAYERS, "layersPerLevel": LAYERS_PER_LEVEL, "mostLayers": LAYERS})
    return {"name": "Table", "children": [top] + legs}


def label(name, value, anchor, offset, size, font, color=(1, 1, 1, 1), outline=4):
    """A line that reads over sky, table and floor alike."""
    return {"name": name, "components": [
        rect(anchor, offset, size), text(value, font, color, outline=outline, outline_color=(0.2, 0.12, 0.06, 1))]}


STAR_GOLD = (0.95, 0.68, 0.1, 1)


def end_panel(name, title, title_color, lines, buttons):
    """Covers the game, takes every press, and offers what comes next. Low on
    the screen, so the tower (or what is left of it) stays in view above."""
    head = announced({"name": "Title", "components": [rect([0.5, 1], [0, -30], [600, 150]),
                                                              text(title, 60, title_color)]})
    box = {"name": "Box", "components": [rect([0.5, 0], [0, 40], [640, 680]), image([1, 0.97, 0.92, 1])],
           "children": [head, *lines, *buttons]}
    return {"name": name, "active": False, "components": [
        rect([0, 0]), image([0, 0, 0, 0.35]), {"type": "UIButton", "onClick": []}], "children": [box]}


def home_button(path, offset):
    home = flat_button("Home", "Home", [0.5, 0], offset, [280, 110], [0.95, 0.6, 0.2, 1],
                       binding(path, "Home", "LoadLauncher"))
    home["components"].append({"type": "Home"})
    return home


def fell_panel():
    """Says which move brought the tower down and the stars it had earned; once
    a star is earned, the next level is open as well as a fresh tower."""
    reason = {"name": "Reason", "components": [
        rect([0.5, 1], [0, -160], [600, 110]), text("It fell on its own.", 34, (0.35, 0.2, 0.1, 1))]}
    stars = {"name": "Stars", "components": [rect([0.5, 1], [0, -270], [400, 90]), text("\u2606\u2606\u2606", 72, STAR_GOLD)]}
    retry = flat_button("TryAgain", "Try again", [0.5, 0], [-160, 160], [280, 110], [0.25, 0.72, 0.35, 1],
                        binding("Table/Top", "TowerGame", "TryAgain"))
    following = flat_button("Next", "Next level", [0.5, 0], [160, 160], [280, 110], [0.2, 0.55, 0.9, 1],
                            binding("Table/Top", "TowerGame", "NextLevel"))
    following["active"] = False
    return end_panel("Fell", "Tower fell!", (0.75, 0.2, 0.15, 1), [reason, stars],
                     [retry, following, home_button("Canvas/Fell/Box/Home", [0, 30])])


def cleared_panel():
    """All three targets reached: the level is cleared."""
    following = flat_button("Next", "Next level", [0.5, 0], [0, 170], [380, 110], [0.2, 0.55, 0.9, 1],
                            binding("Table/Top", "TowerGame", "NextLevel"))
    stars = {"name": "Stars", "components": [rect([0.5, 1], [0, -190], [400, 110]), text("\u2605\u2605\u2605", 90, STAR_GOLD)]}
    return end_panel("Cleared", "Level 1 cleared!", STAR_GOLD, [stars],
                     [following, home_button("Canvas/Cleared/Box/Home", [0, 40])])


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
        announced(label("Level", "Level 1", [0.5, 1], [0, -42], [300, 80], 48)),
        label("Height", "Height: 8", [0.5, 1], [0, -130], [600, 80], 56),
        label("Best", "Best: 8", [0.5, 1], [0, -200], [600, 60], 34, color=(1, 0.9, 0.5, 1), outline=3),
        # The three target heights, a star each, filled as the tower reaches them.
        label("Goal", "\u2606 9   \u2606 10   \u2606 11", [0.5, 1], [0, -262], [600, 70], 46,
              color=STAR_GOLD, outline=3),
        label("Instructions", "Tap a block whose end faces you to slide it out, then Place on top. "
              "Reach the stars before the tower falls!", [0.5, 0], [0, 215], [680, 120], 32),
    ]
    # The first play shows a hand tapping a block of the middle column, until the first touch.
    hint = {"name": "GestureHint", "prefab": "prefabs/gesture_hint.json", "components": [
        {"type": "GestureHint", "game": "Tower", "gesture": "tap", "from": [0, 60]}]}
    return {"name": "Canvas", "children": controls() + words + [hint, fell_panel(), cleared_panel()]}


def scene(still=False):
    blocks, markers = blocks_and_markers()
    return {
        "name": "Tower",
        "sky": {"asset": "minigames_sky"},
        "assets": ["assets/minigames.json", "assets/sounds.json"],
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", **(STILL_CAMERA if still else CAMERA),
             "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 1000}]},
            {"name": "Light", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1}]},
            {"name": "Floor", "position": [0, -3.6, 0], "scale": [3, 1, 3],
             "components": [mesh("plane", "minigames_floor")]},
            table(),
            {"name": "Tower", "components": [{"type": "ParentController", "childCounter": 3}], "children": blocks},
            {"name": "Markers", "children": markers},
            {"name": "Haptics", "components": [{"type": "HapticsController"}]},
            {"name": "RefuseSound", "components": [
                {"type": "AudioSource", "clip": {"asset": "refuse"}, "volume": 0.7, "playOnStart": False}]},
            canvas(),
            pause_menu(["Canvas/Fell", "Canvas/Cleared"], binding("Canvas/Fell/Box/Home", "Home", "LoadLauncher")),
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
    full = scene(still=True)
    objects = [o for o in full["objects"] if o["name"] not in ("Table", "Tower", "Markers", "Canvas", "Pause", "RefuseSound", "Haptics")]
    return dict(full, name="StillTower", objects=objects + [
        table(still=True),
        {"name": "Tower", "components": [{"type": "ParentController", "childCounter": 3}], "children": blocks},
        {"name": "Markers", "children": markers},
        {"name": "Canvas", "children": controls()},
    ])


if __name__ == "__main__":
    sys.exit(main({path: dump(data) + "\n" for path, data in ((SCENE, scene()), (STILL_FIXTURE, still_fixture()))},
                  "tools/minigames/gen.py"))

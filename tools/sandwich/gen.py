#!/usr/bin/env python3
"""Writes the sandwich fold puzzle scene from the level tables below.

    python3 tools/sandwich/gen.py          rewrite scenes/sandwich.json
    python3 tools/sandwich/gen.py --check  exit 1 when the committed file is stale
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import scenegen  # noqa: E402
from scenegen import image, mesh, num, rect  # noqa: E402

SCENE = Path("scenes/sandwich.json")

# ---- ingredients ----------------------------------------------------------
# A level grid names each slice by a token: the ingredient's letter, and a
# digit when the level has more than one of it ("c2" is the second cheese).
# Every slice shows itself through a child "Mesh"; the fold counts a slice's
# children to raise its landing, so a slice carries exactly that one child
# until others land on it.
INGREDIENTS = {
    "B": ("BreadBottom", "cube", [0.96, 0.065, 0.96], "sandwich_bread"),
    "T": ("BreadTop", "cube", [0.96, 0.065, 0.96], "sandwich_bread"),
    "h": ("Ham", "cylinder", [0.92, 0.025, 0.92], "sandwich_ham"),
    "c": ("Cheese", "cube", [0.86, 0.04, 0.86], "sandwich_cheese"),
    "t": ("Tomato", "cylinder", [0.78, 0.03, 0.78], "sandwich_tomato"),
    "l": ("Lettuce", "cube", [0.8, 0.03, 0.8], "sandwich_lettuce"),
    "e": ("Egg", "cylinder", [0.9, 0.02, 0.9], "sandwich_egg_white"),
    "b": ("Bacon", "cube", [0.95, 0.03, 0.62], "sandwich_bacon"),
    "u": ("Cucumber", "cylinder", [0.74, 0.025, 0.74], "sandwich_cucumber"),
    "o": ("Onion", "cylinder", [0.7, 0.02, 0.7], "sandwich_onion"),
    "s": ("Salami", "cylinder", [0.84, 0.02, 0.84], "sandwich_salami"),
    "a": ("Avocado", "cube", [0.9, 0.035, 0.56], "sandwich_avocado"),
    "p": ("Pickle", "cylinder", [0.58, 0.03, 0.58], "sandwich_pickle"),
}
# Lettuce lies as a diamond so that it reads as a leaf, not as a cheese square.
MESH_TURN = {"l": 45}
# Small details that sit on a slice's mesh (local to the mesh).
DETAILS = {
    # The bottom bread lies on a plate, so it reads apart from the top bread
    # that goes on last: the plate's rim shows round it, just above the board.
    "B": [("Plate", "cylinder", [0, -0.46, 0], [1.25, 0.31, 1.25], "sandwich_plate")],
    "e": [("Yolk", "cylinder", [0, 0.6, 0], [0.45, 1.5, 0.45], "sandwich_yolk")],
    "u": [("Skin", "cylinder", [0, -0.2, 0], [1.08, 0.8, 1.08], "sandwich_cucumber_skin")],
}

# ---- levels ---------------------------------------------------------------
# Rows run from the far side of the board (top of the screen) to the near
# side; "." is an empty cell. "B", the bottom bread, lies at the level's
# origin and never moves: the sandwich is built on it. Each fold "x>y" makes
# slice x turn over onto its neighbour y. A slice that others fold onto
# waits (its swipe detector starts disabled) until the first of them has
# landed on it. "base" lists pieces already lying on the bottom bread.
# From the third level on each level has at least three movable slices, so
# laying the top bread too early loses it.
LEVELS = [
    # 1 cheese on toast: one fold
    {"grid": ["T",
              "B"], "folds": "T>B", "base": "c"},
    # 2 ham sandwich
    {"grid": ["h B T"], "folds": "h>B T>B"},
    # 3 cheese and tomato
    {"grid": [". T .",
              "c B t"], "folds": "c>B t>B T>B"},
    # 4 ham folded into cheese
    {"grid": ["h c B T"], "folds": "h>c c>B T>B"},
    # 5 garden
    {"grid": [". T .",
              "l B t",
              ". c ."], "folds": "l>B t>B c>B T>B"},
    # 6 egg on lettuce, bacon
    {"grid": ["e . .",
              "l B T",
              ". b ."], "folds": "e>l l>B b>B T>B"},
    # 7 the lid carries the ham
    {"grid": [". h .",
              ". T .",
              "c B t"], "folds": "h>T T>B c>B t>B"},
    # 8 the long way round
    {"grid": ["u t . .",
              ". l B T"], "folds": "u>t t>l l>B T>B"},
    # 9 two onto the cheese
    {"grid": [". h . .",
              "s c B T"], "folds": "h>c s>c c>B T>B"},
    # 10 egg tower (no level lies two rows toward the player: the board ends
    # there, and below it the buttons begin)
    {"grid": [". T .",
              "l B t",
              "e c ."], "folds": "e>c c>B l>B t>B T>B"},
    # 11 loaded lid
    {"grid": [". a .",
              "p T .",
              "l B t"], "folds": "a>T p>T T>B l>B t>B"},
    # 12 conveyor
    {"grid": ["c h T .",
              ". . B t",
              ". . e ."], "folds": "c>h h>T T>B t>B e>B"},
    # 13 breakfast club
    {"grid": ["e b . .",
              ". t B T",
              ". . l ."], "folds": "e>b b>t t>B l>B T>B"},
    # 14 picnic: three onto the tomato
    {"grid": [". h . .",
              "c t B T",
              ". l . ."], "folds": "h>t l>t c>t t>B T>B"},
    # 15 double decker
    {"grid": [". a . .",
              "p T . .",
              "l B t u"], "folds": "u>t t>B a>T p>T T>B l>B"},
    # 16 club
    {"grid": ["o . . .",
              "c h B T",
              ". s e ."], "folds": "o>c c>h s>h h>B e>B T>B"},
    # 17 spiral
    {"grid": ["u c h .",
              ". o l .",
              ". t B T"], "folds": "u>c c>h h>l l>B o>t t>B T>B"},
    # 18 bacon, lettuce and tomato
    {"grid": ["b . . .",
              "b2 l . .",
              ". t B T",
              ". . e o"], "folds": "b>b2 b2>l l>t t>B e>B o>T T>B"},
    # 19 deli counter
    {"grid": [". s . .",
              "h c . .",
              "t B T p",
              ". a . ."], "folds": "s>c h>c c>B t>B p>T T>B a>B"},
    # 20 stacked high
    {"grid": ["h s . .",
              "c t B T",
              ". o e b"], "folds": "h>s s>t c>t o>t t>B b>e e>B T>B"},
    # 21 grand feast
    {"grid": ["u . a .",
              "o l T .",
              ". c B t",
              ". . e h"], "folds": "u>o o>l l>c c>B a>T T>B h>t t>B e>B"},
    # 22 chef's special
    {"grid": ["o u . .",
              ". t a .",
              "s c B T",
              ". . h e"], "folds": "o>u u>t t>c s>c c>B a>B e>h h>B T>B"},
]

CELL = 1.1
SLICE_COLLIDER = [1, 0.1, 1]
# The fold turns a slice half over about the axis across its way, its far
# edge going up and over toward the target: left and forward folds turn to
# 180, right and back folds to -180, the other way round.
FOLD_ANGLE = {"left": 180, "right": -180, "up": 180, "down": -180}

PRAISE = ["Yummy!", "Delicious!", "Perfect fold!", "Chef's kiss!", "Tasty!", "Sandwich master!"]

# The board stands this high: the finished sandwich's showcase rises to a
# fixed height of 5, which from here is a hop on its plate, not a flight up
# toward the camera and under the top bar.
STAGE_Y = 4.7
CAMERA_PITCH = 62
CAMERA_DISTANCE = 13.5
CAMERA_FIELD_OF_VIEW = 40
CAMERA_AIM = [0, STAGE_Y, 0.4]


def level_name(i):
    return f"Level_{i + 1:02d}"


def slice_name(token):
    name = INGREDIENTS[token[0]][0]
    return name if len(token) == 1 else f"{name}_{token[1:]}"


def parse_grid(rows):
    """Cells by token, as (column, row) around the bottom bread."""
    cells = {}
    for r, line in enumerate(rows):
        for c, token in enumerate(line.split()):
            if token != ".":
                if token in cells:
                    raise SystemExit(f"token {token} appears twice")
                cells[token] = (c, len(rows) - 1 - r)
    bx, bz = cells["B"]
    return {t: (c - bx, r - bz) for t, (c, r) in cells.items()}


def direction(frm, to):
    dx, dz = to[0] - frm[0], to[1] - frm[1]
    return {(1, 0): "right", (-1, 0): "left", (0, 1): "up", (0, -1): "down"}[(dx, dz)]


def slice_mesh(token):
    kind = token[0]
    _, shape, scale, material = INGREDIENTS[kind]
    obj = {
        "name": "Mesh",
        "rotation": [0, MESH_TURN.get(kind, 0), 0],
        "scale": scale,
        "components": [mesh(shape, material)],
    }
    details = DETAILS.get(kind)
    if details:
        obj["children"] = [{
            "name": name, "position": pos, "scale": sc,
            "components": [mesh(shape_, mat)],
        } for name, shape_, pos, sc, mat in details]
    return obj


def level(index, spec):
    name = level_name(index)
    cells = parse_grid(spec["grid"])
    folds = dict(pair.split(">") for pair in spec["folds"].split())
    targets = set(folds.values())
    bread_targets = {folds[t] for t in folds if slice_name(t).find("Bread") >= 0}
    progress = round(1 / len(folds), 6)
    slices = []
    for token, (col, row) in cells.items():
        obj = {"name": slice_name(token), "position": [num(col * CELL), 0, num(row * CELL)], "components": []}
        children = [slice_mesh(token)]
        if token in folds:
            target = folds[token]
            way = direction((col, row), cells[target])
            obj["components"] += [
                {"type": "BoxCollider", "size": SLICE_COLLIDER},
                {"type": "Sandwich.SwipeController", "angle": FOLD_ANGLE[way], "progressVal": progress,
                 "newParent": {"ref": f"Levels/{name}/{slice_name(target)}"}},
                {"type": "Sandwich.SwipeManager", "enabled": token not in targets, way: True},
            ]
        else:
            # It never moves, but a swipe on it is answered all the same.
            obj["components"].append({"type": "BoxCollider", "size": SLICE_COLLIDER})
        obj["components"].append({"type": "Sandwich.SwipeRefusal", "sound": {"ref": "RefuseSound"}})
        if token == "B":
            obj["components"].append({"type": "Sandwich.SetChildrenPosition", "positions": [], "finalBreadPos": 0})
            # Pieces already on the bread sit one stack step apart.
            for k, piece in enumerate(spec.get("base", "")):
                on_top = slice_mesh(piece)
                on_top.update({"name": slice_name(piece), "position": [0, num(0.07 * (k + 1)), 0]})
                children.append(on_top)
        if token in bread_targets:
            obj["components"].append({"type": "Sandwich.ShowcaseEffect", "enabled": False})
        obj["children"] = children
        slices.append(obj)
    return {"name": name, "active": False, "children": slices}


# ---- UI -------------------------------------------------------------------

def label(name, value, anchor, offset, size, font, color=(0.35, 0.2, 0.1, 1), extra=()):
    return {"name": name, "components": [rect(anchor, offset, size), scenegen.text(value, font, color), *extra]}


def button(name, caption, anchor, offset, size, method, target="UIManager", kind="Sandwich.UIManager", active=True):
    obj = scenegen.button(name, rect(anchor, offset, size), image(sprite="sandwich_button"),
                          [scenegen.binding(target, kind, method)],
                          label("Label", caption, [0.5, 0.5], [0, 0], size, 40, (1, 1, 1, 1)))
    if not active:
        obj["active"] = False
    return obj


# Where the first play's hand swipes: from the top bread of level 1 down onto the plate.
HINT_FROM = [0, 90]
HINT_TO = [0, -110]


def panel(name, children):
    """An end-of-level panel along the bottom of the screen, below the board,
    so the finished (or failed) sandwich stays in view."""
    return {"name": name, "active": False, "components": [
        rect([0.5, 0], [0, 30], [660, 400]), image(sprite="sandwich_panel"),
    ], "children": children}


def group(name, children, active=False):
    return {"name": name, "active": active, "components": [rect()], "children": children}


def confetti():
    """Falls and flutters over the win, different each time; the manager switches it on."""
    return {"name": "Confetti", "active": False, "prefab": "prefabs/confetti.json"}


def canvas():
    menu = group("MenuPanel", [
        # Both lines stay above the board's far edge.
        label("Title", "Sandwich Fold", [0.5, 1], [0, -100], [560, 110], 64),
        label("Hint", "Swipe a slice to fold it onto its neighbour.\nBuild on the plate: lay the top bread last!",
             [0.5, 1], [0, -205], [660, 110], 30),
        button("PlayButton", "Play", [0.5, 0], [0, 190], [420, 130], "Play"),
        # Under Play, off the board: a player back from Home or a retry sees which level waits.
        label("LevelText", "Level 1", [0.5, 0], [0, 122], [300, 60], 44, extra=[{"type": "Sandwich.DisplayCurrentLevel"}]),
        button("HomeButton", "Home", [0, 1], [30, -30], [180, 90], "Home"),
    ], active=True)
    game = group("GamePanel", [
        scenegen.announced(label("LevelText", "Level 1", [0.5, 1], [0, -70], [420, 80], 52,
                                 extra=[{"type": "Sandwich.DisplayCurrentLevel"}])),
        {"name": "ProgressBar", "components": [
            rect([0.5, 1], [0, -150], [460, 40]),
            # Holds the value; the Fill below is the bar a player sees, filling smoothly.
            {"type": "UISlider", "enabled": False, "min": 0, "max": 1, "value": 0, "interactable": False},
            {"type": "Sandwich.ProgressBar", "bar": {"ref": "Canvas/GamePanel/ProgressBar"}},
        ], "children": [
            {"name": "Track", "components": [rect(size=[460, 24]), image([0.35, 0.2, 0.1, 0.35])]},
            {"name": "Fill", "components": [
                rect(size=[452, 16]), image([1, 0.6, 0.15, 1], fillMethod="horizontal"),
                {"type": "FeedbackFill", "slider": {"ref": "Canvas/GamePanel/ProgressBar"}}]},
        ]},
        button("HomeButton", "Home", [0, 1], [30, -30], [160, 90], "Home"),
        button("RestartButton", "Retry", [1, 1], [-30, -30], [160, 90], "Restart"),
        # The manager hides the slot from a win to the next level.
        group("SkipSlot", [
            button("SkipButton", "Skip level", [0.5, 0], [0, 70], [360, 100], "WatchVideoToSkipLevel",
                   target="SkipLevel", kind="SkipLevelOnVideo", active=False),
        ], active=True),
    ])
    praise = label("PraiseText", PRAISE[0], [0.5, 1], [0, -260], [640, 140], 80, (1, 0.55, 0.1, 1),
                  extra=[{"type": "DisplayPraise", "messages": PRAISE}])
    # Over the board and the confetti alike.
    praise["components"][1].update({"outline": 5, "outlineColor": [1, 1, 1, 1], "shadow": [4, 4]})
    praise["active"] = False
    complete = panel("GameComplete", [
        scenegen.announced(label("Title", "Level complete!", [0.5, 1], [0, -30], [600, 90], 56)),
        label("NextCaption", "Next level", [0.5, 1], [-150, -140], [260, 60], 34),
        label("NextNumber", "2", [0.5, 1], [-150, -200], [260, 90], 72, extra=[{"type": "DisplayNextLevelUI"}]),
        # The finished sandwich's slices, counted up as the panel opens, over the board above the panel.
        label("Layers", "", [0.5, 1], [0, 110], [420, 90], 64, (1, 0.55, 0.1, 1)),
        button("NextButton", "Next", [0.5, 0], [130, 150], [300, 110], "Next"),
        button("HomeButton", "Home", [0.5, 0], [130, 30], [300, 90], "Home"),
    ])
    # Reads over the board, as the praise does.
    complete["children"][3]["components"][1].update({"outline": 5, "outlineColor": [1, 1, 1, 1], "shadow": [4, 4]})
    failed = panel("GameOver", [
        scenegen.announced(label("Title", "Oops!", [0.5, 1], [0, -30], [600, 90], 60)),
        scenegen.announced(label("Reason", "The bread went on too soon.", [0.5, 1], [0, -120], [600, 70], 34)),
        button("RestartButton", "Try again", [0.5, 0], [-160, 40], [300, 110], "Restart"),
        button("HomeButton", "Home", [0.5, 0], [160, 40], [280, 110], "Home"),
    ])
    # The first play shows a hand swiping the top bread down onto the plate, until the first touch.
    game["children"].append({"name": "GestureHint", "prefab": "prefabs/gesture_hint.json", "components": [
        {"type": "GestureHint", "game": "Sandwich", "gesture": "swipe", "from": HINT_FROM, "to": HINT_TO}]})
    return scenegen.canvas([menu, game, confetti(), praise, complete, failed])


def camera():
    pitch = math.radians(CAMERA_PITCH)
    back = [0, math.sin(pitch) * CAMERA_DISTANCE, -math.cos(pitch) * CAMERA_DISTANCE]
    position = [num(CAMERA_AIM[i] + back[i]) for i in range(3)]
    return {"name": "Main Camera", "tag": "MainCamera", "position": position, "rotation": [CAMERA_PITCH, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": CAMERA_FIELD_OF_VIEW, "near": 0.3, "far": 100,
                            "background": [0.55, 0.8, 0.98, 1]}]}


def scene():
    levels = [level(i, spec) for i, spec in enumerate(LEVELS)]
    return {
        "name": "Sandwich",
        "sky": {"asset": "sandwich_sky"},
        "assets": ["assets/sandwich.json", "assets/sounds.json"],
        "objects": [
            camera(),
            {"name": "Light", "rotation": [50, -30, 0], "components": [
                {"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1.1}]},
            {"name": "Table", "position": [0, num(STAGE_Y - 0.3), 0.6], "scale": [30, 0.4, 30], "components": [
                mesh("cube", "sandwich_table")]},
            {"name": "Board", "position": [0, num(STAGE_Y - 0.08), 0.55], "scale": [6, 0.08, 5.6], "components": [
                mesh("cube", "sandwich_board")]},
            {"name": "Levels", "position": [0, STAGE_Y, 0], "children": levels},
            {"name": "RefuseSound", "components": [
                {"type": "AudioSource", "clip": {"asset": "refuse"}, "volume": 0.7, "playOnStart": False}]},
            {"name": "LevelManager", "components": [
                {"type": "LevelManager",
                 "LevelObjects": [{"ref": f"Levels/{level_name(i)}"} for i in range(len(LEVELS))]}]},
            {"name": "UIManager", "components": [{
                "type": "Sandwich.UIManager",
                "menuPanel": {"ref": "Canvas/MenuPanel"},
                "gamePanel": {"ref": "Canvas/GamePanel"},
                "gameComplete": {"ref": "Canvas/GameComplete"},
                "gameOver": {"ref": "Canvas/GameOver"},
                "confettiParticles": {"ref": "Canvas/Confetti"},
                "layersText": {"ref": "Canvas/GameComplete/Layers"},
                "praiseText": {"ref": "Canvas/PraiseText"},
                "LM": {"ref": "LevelManager"},
                "levelDisplayText": {"ref": "Canvas/GamePanel/LevelText"},
                "progressBarObject": {"ref": "Canvas/GamePanel/ProgressBar"},
                "skipSlot": {"ref": "Canvas/GamePanel/SkipSlot"},
            }]},
            # Polls from the start: the button shows whenever a video is ready
            # while the game panel is up.
            {"name": "SkipLevel", "components": [
                {"type": "SkipLevelOnVideo", "skipButton": {"ref": "Canvas/GamePanel/SkipSlot/SkipButton"},
                 "gameStart": True}]},
            {"name": "Haptics", "components": [{"type": "HapticsController"}]},
            # The same player the launcher keeps across loads; started directly,
            # the scene brings its own (a second one removes itself).
            {"name": "SandwichSoundManager", "components": [
                {"type": "AudioSource", "clip": {"asset": "fold"}, "volume": 0.8, "playOnStart": False},
                {"type": "AudioSource", "clip": {"asset": "sandwich_complete"}, "volume": 1, "playOnStart": False},
                {"type": "Sandwich.SoundManager", "audios": [{"ref": "SandwichSoundManager", "index": 0},
                                                             {"ref": "SandwichSoundManager", "index": 1}]}]},
            canvas(),
            # The praise counts as the win's panel. The top corners hold Home and Retry, with the title and the
            # progress bar between them: the button sits bottom right, below the board, level with the skip button.
            scenegen.pause_menu(["Canvas/PraiseText", "Canvas/GameComplete", "Canvas/GameOver"],
                               scenegen.binding("UIManager", "Sandwich.UIManager", "Home"), (1, 0), (-30, 72)),
            {"name": "Music", "components": [{"type": "MusicPlayer", "clip": {"asset": "music_sandwich"}, "volume": 0.5}]},
        ],
    }


if __name__ == "__main__":
    sys.exit(scenegen.main({SCENE: json.dumps(scene(), indent=1) + "\n"}, "tools/sandwich/gen.py"))

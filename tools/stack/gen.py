#!/usr/bin/env python3
"""Builds the stack runner's data from the tables below: the loading scene, the
three level scenes (three layouts each), the piece, pickup and effect templates,
the asset file, and the layouts no player could win that the level checker must fail.

    python3 tools/stack/gen.py           write every file
    python3 tools/stack/gen.py --check   exit 1, naming the stale files, when a
                                         committed file differs from the tables
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import scenegen  # noqa: E402
from scenegen import binding, image, keep_float, on_click, rect, ref, text  # noqa: E402

ASSETS = ["assets/stack.json"]
# Scenes also play the music.
SCENE_ASSETS = ASSETS + ["assets/sounds.json"]

# ---- the run ---------------------------------------------------------------

FORWARD_SPEED = 4.0
SLIDE_SPEED = 5.0
ADD_HEIGHT = 0.25
DELAY_TIME = 0.3
SLIDER_RANGE = 2.5          # the slider's value is the runner's world x
LANES = {"L": -2.0, "C": 0.0, "R": 2.0}
STEP = 1.5                  # z between pickups of one run
CAMERA_POSITION = (0, 17, -4.5)   # from the runner, which starts at the origin
CAMERA_PITCH = 65
TOTAL_LEVELS = 3

# The plate ending sits where the finish code expects it: the camera glides to
# z 88 at world x 0, the end character and chair jump to z 99.5 and 101.
END_MARKER_Z = 82.0
PLATE_Z = 92.0
PLATE_TOP = 0.55
WALL_MARKER_Z = 100.0
# Obstacle colliders reach this far up from their lowest point, so that nothing
# of a tall pile slips over them.
CAP = 14.0
GATE_BAR = 0.5  # height of a gate's visible bar

KINDS = ["PanCake", "HotPepper", "HotPepperGreen", "egg", "Chicken", "Tomato", "Lettuce", "Cheese"]
PREFAB_FIELD = {
    "PanCake": "panCakePrefab", "HotPepper": "HotPepperPrefab", "HotPepperGreen": "HotPepperGreenPrefab",
    "egg": "eggPrefab", "Chicken": "ChickenPrefab", "Tomato": "TomatoPrefab", "Lettuce": "LettucePrefab",
    "Cheese": "CheesePrefab",
}
ABBREV = {"P": "PanCake", "H": "HotPepper", "G": "HotPepperGreen", "E": "egg", "K": "Chicken", "T": "Tomato",
          "U": "Lettuce", "S": "Cheese"}

# ---- level tables ------------------------------------------------------------
# One row per line: "Z WHAT ..." with
#   run KIND LANE N          N pickups of KIND (letter code above) in LANE, STEP apart
#   zig KINDS                one pickup per letter, lanes L, C, R, C, L... STEP apart
#   post LANE                a tall post in a lane: it takes every piece it touches
#   gate CLEARANCE           a full-width beam: pieces above CLEARANCE are knocked off
#   sweep L|R                a post swinging between that side's lane and the centre
#                            lane; the other side lane stays clear
#   side L|R MIN MAX         an arm from the side, its underside at a random height MIN..MAX
#   spin LANE                a turning paddle cross over a lane, paddles from 1.3 up
#   wave LANE                a swinging beam over a lane with clearance 1.6

# A fresh install plays every scene's second layout, then every third, then every
# first (Next): the second layout of "a" is the first level, and the levels grow
# from there. Every layout leaves the middle lane clear for the first seconds, and
# tests/stack/LevelCheckTest.cpp plays each one with a bot that sees only the screen.
LEVELS = {
    "a": {
        "name": "StackLevelA", "sky": ["stack_sky_day", "stack_sky_peach"], "camColours": None,
        "layouts": [
            ("plate", FORWARD_SPEED, """
                6 run P C 4
                14 post L
                14 post R
                16 run T L 3
                16 run U R 3
                24 zig SEKH
                31 post C
                33 run G C 3
                38 gate 2.6
                41 run E R 3
                41 run K L 3
                48 sweep L
                52 zig PTUS
                60 post L
                60 side R 1.4 2.2
                63 run H C 3
                69 run P R 2
                69 run S L 2
            """),
            # The first level played: it teaches steering round a few posts, slowly.
            ("plate", 3.5, """
                4 run P C 3
                12 run T L 3
                20 post C
                22 run U L 3
                31 zig SEKH
                42 post L
                42 post R
                44 run G C 3
                54 run E R 3
                62 post R
                64 run P C 3
                72 zig TU
            """),
            ("wall", FORWARD_SPEED, """
                6 run P C 3
                11 run T L 2
                11 run U R 2
                16 post C
                18 zig SEKG
                26 sweep L
                30 run H L 3
                30 run P R 3
                37 gate 2.4
                40 zig TUSE
                48 post L
                48 post R
                50 run K C 4
                58 spin L
                58 run G R 3
                65 wave C
                68 zig PHTU
                76 side R 1.3 2.1
                78 run S L 3
                85 post C
                87 run E L 2
                87 run P R 2
                92 zig KG
            """),
        ],
    },
    "b": {
        "name": "StackLevelB", "sky": None,
        "camColours": [[0.55, 0.78, 0.95], [0.98, 0.8, 0.62], [0.72, 0.9, 0.75]],
        "layouts": [
            ("wall", FORWARD_SPEED, """
                6 zig PTUS
                13 post L
                15 run E C 3
                15 run K R 3
                22 gate 2.3
                25 run H L 3
                25 run G R 3
                32 sweep R
                36 zig PSET
                44 post C
                46 run U L 3
                46 run P R 3
                53 spin R
                54 run S L 3
                61 wave L
                63 zig KHGP
                71 post L
                71 post R
                73 run T C 4
                81 side L 1.2 2.0
                83 run E R 3
                90 gate 2.0
                92 zig UKS
            """),
            # The second level: a gate and one slow sweeper join the posts.
            ("plate", 3.75, """
                4 run P C 3
                10 run S R 3
                18 post C
                20 zig TUEK
                32 gate 2.6
                35 run H L 3
                44 sweep R
                46 run G L 3
                56 post L
                56 post R
                58 run P C 3
                66 post C
                68 run K R 2
                74 zig SE
            """),
            ("plate", FORWARD_SPEED, """
                6 zig KHGP
                13 post R
                15 run T L 3
                15 run U C 3
                22 side R 1.3 2.1
                24 run S L 3
                30 sweep R
                34 zig EPKT
                41 post L
                41 post R
                43 run G C 4
                50 gate 2.4
                52 run H L 3
                52 run U R 3
                59 spin C
                61 run P L 3
                67 post L
                69 zig ESG
            """),
        ],
    },
    "c": {
        "name": "StackLevelC", "sky": ["stack_sky_dusk", "stack_sky_day"], "camColours": None,
        "layouts": [
            ("wall", FORWARD_SPEED, """
                6 zig PSTU
                13 run E C 3
                19 post L
                19 post R
                21 run K C 3
                27 side L 1.2 2.0
                27 side R 1.6 2.4
                30 zig HGPS
                38 sweep R
                42 run T L 3
                42 run U R 3
                49 gate 2.3
                52 run P C 4
                60 spin C
                62 run E L 3
                62 run K R 3
                69 wave R
                71 zig HGTU
                79 post C
                81 run S L 3
                81 run P R 3
                88 sweep L
                92 zig EK
            """),
            # The third level: a spinner and a side arm, still with room between them.
            ("plate", FORWARD_SPEED, """
                4 run P C 3
                10 zig TUSE
                20 post L
                20 post C
                22 run K R 3
                30 spin L
                33 run H R 3
                42 gate 2.4
                45 run G C 3
                54 side R 1.4 2.2
                56 run P L 3
                64 sweep L
                66 run E R 3
                74 zig PK
            """),
            ("plate", FORWARD_SPEED, """
                6 zig UTSP
                13 post L
                13 post C
                15 run E R 3
                21 run K C 3
                27 gate 2.4
                30 run H L 3
                30 run G R 3
                37 sweep R
                41 zig PSET
                49 post C
                51 run U L 3
                51 run P R 3
                58 spin R
                59 run T L 3
                65 side L 1.3 2.1
                67 run S R 2
                71 zig KH
            """),
        ],
    },
}

# Layouts no player could win: the level checker must fail them. Each is a
# scene of its own with one layout, kept beside the checker's tests.
UNFAIR = {
    # A post a moment in front of the runner.
    "post_at_start": {"camera": None, "table": """
        2 post C
        10 zig PHGEKTUS
        24 post L
    """},
    # Its camera looks down at the runner's feet: posts show up too late to dodge.
    "short_sight": {"camera": ((0, 2.2, -0.8), 75), "table": """
        4 zig PHGEKTUS
        16 post C
        22 run P L 3
        28 post L
        34 post C
        40 post R
        46 post C
        52 post L
    """},
}

# Each level scene's dish: its name and its two pictures, by build index.
DISHES = {
    1: ("Pancake Tower", "stack_item_pancake", "stack_item_pancake_p"),
    3: ("Club Sandwich", "stack_item_club", "stack_item_club_p"),
    4: ("Breakfast Stack", "stack_item_breakfast", "stack_item_breakfast_p"),
}
# The previews are read by the stored "currentLvl" (1 and up); 2, 5 and 6 come
# only from counters stored by older versions. The loading scene shows the dish
# its Play loads; a level's win panel shows the dish its Next leads to.
STORED_LEVELS = range(1, 7)


def played_scene(current):
    """The level scene the loading scene's Play loads for a stored counter."""
    if current == 2:
        return 3
    return current if current <= 4 else 1


def next_scene(current):
    """The level scene that follows once Next has stored its counter."""
    scene = current + 1
    if scene == 2:
        scene = 3
    return scene if scene <= 4 else 1


LOADING_PREVIEWS = [DISHES[played_scene(c)] for c in STORED_LEVELS]
WIN_PREVIEWS = [DISHES[next_scene(c)] for c in STORED_LEVELS]

# ---- assets ------------------------------------------------------------------

COLOURS = {
    "pancake": [0.86, 0.6, 0.3], "pancake_top": [0.95, 0.78, 0.45], "pepper": [0.85, 0.12, 0.1],
    "pepper_green": [0.25, 0.65, 0.2], "egg_white": [0.98, 0.98, 0.95], "yolk": [1.0, 0.78, 0.1],
    "chicken": [0.72, 0.45, 0.22], "tomato": [0.92, 0.22, 0.18], "lettuce": [0.45, 0.82, 0.3],
    "cheese": [1.0, 0.84, 0.25], "bun": [0.92, 0.66, 0.32], "plate": [0.96, 0.96, 0.98],
    "runner_plate": [0.7, 0.85, 1.0], "post": [0.95, 0.35, 0.45], "beam": [0.55, 0.35, 0.85],
    "sweeper": [1.0, 0.55, 0.15], "arm": [0.3, 0.5, 0.95], "paddle": [0.2, 0.75, 0.7],
    "rail": [1.0, 1.0, 1.0], "trunk": [0.45, 0.3, 0.18], "leaves": [0.3, 0.7, 0.35],
    "cream": [1.0, 0.97, 0.92], "cherry": [0.8, 0.05, 0.15], "stem": [0.3, 0.5, 0.15],
    "skin": [0.98, 0.8, 0.65], "shirt": [0.2, 0.55, 0.95], "shirt2": [0.95, 0.4, 0.6],
    "chair": [0.6, 0.4, 0.25], "machine": [0.75, 0.78, 0.82], "puff": [1.0, 1.0, 1.0],
    "step_a": [1.0, 0.75, 0.3], "step_b": [1.0, 0.55, 0.55], "marker": [0.2, 0.2, 0.25],
    "confetti_a": [1.0, 0.3, 0.4], "confetti_b": [0.3, 0.7, 1.0], "confetti_c": [1.0, 0.9, 0.2],
    "table": [1.0, 1.0, 1.0], "door": [0.9, 0.5, 0.6], "rock": [0.6, 0.6, 0.65],
}


def rgba(c, a=1.0):
    return [c[0], c[1], c[2], a]


def build_assets():
    textures = {
        "stack_track": {"kind": "checker", "colors": [[1, 0.94, 1, 1], [0.93, 0.84, 0.99, 1]], "size": 64},
        "stack_finish": {"kind": "checker", "colors": [[0.1, 0.1, 0.1, 1], [1, 1, 1, 1]], "size": 32},
        "stack_wood": {"kind": "noise", "colors": [[0.84, 0.62, 0.4, 1], [0.9, 0.7, 0.48, 1]], "size": 64},
        "stack_panel": {"kind": "gradient", "colors": [[0.98, 0.6, 0.35, 0.95], [0.85, 0.3, 0.4, 0.95]], "size": 64},
        "stack_button": {"kind": "gradient", "colors": [[0.4, 0.85, 0.45, 1], [0.2, 0.65, 0.3, 1]], "size": 32},
        "stack_button_blue": {"kind": "gradient", "colors": [[0.4, 0.7, 1, 1], [0.2, 0.45, 0.9, 1]], "size": 32},
        "stack_slider": {"kind": "gradient", "colors": [[1, 1, 1, 0.75], [0.85, 0.85, 0.9, 0.75]], "size": 32},
    }
    sprites = {
        "stack_panel": {"texture": "stack_panel"},
        "stack_button": {"texture": "stack_button"},
        "stack_button_blue": {"texture": "stack_button_blue"},
        "stack_slider": {"texture": "stack_slider"},
    }
    # Each dish's picture shows its ingredients' colours side by side; the small one two of them.
    preview_colours = {
        "pancake": ["pancake", "pancake_top", "cheese", "pancake"],
        "club": ["bun", "lettuce", "tomato", "cheese", "chicken"],
        "breakfast": ["egg_white", "yolk", "pancake", "chicken"],
    }
    for key, names in preview_colours.items():
        colours = [rgba(COLOURS[n]) for n in names]
        textures["stack_item_" + key] = {"kind": "stripes", "colors": colours, "size": 40}
        textures["stack_item_" + key + "_p"] = {"kind": "checker", "colors": colours[1:3], "size": 32}
        sprites["stack_item_" + key] = {"texture": "stack_item_" + key}
        sprites["stack_item_" + key + "_p"] = {"texture": "stack_item_" + key + "_p"}
    materials = {"stack_" + name: {"color": rgba(c)} for name, c in COLOURS.items()}
    materials["stack_track"] = {"color": [1, 1, 1, 1], "texture": "stack_track"}
    materials["stack_grass"] = {"color": [1, 1, 1, 1]}
    materials["stack_finish"] = {"color": [1, 1, 1, 1], "texture": "stack_finish"}
    materials["stack_table"] = {"color": [1, 1, 1, 1], "texture": "stack_wood"}
    # These parts' models carry their own colours (tools/art/stack.py), so they draw on white.
    for name in ("pancake", "pancake_top", "pepper", "pepper_green", "egg_white", "yolk", "chicken", "tomato",
                 "lettuce", "cheese", "bun", "post"):
        materials["stack_" + name] = {"color": [1, 1, 1, 1]}
    materials["stack_machine_body"] = materials["stack_machine"]
    materials["stack_shadow"] = {"color": [0.1, 0.12, 0.2, 0.2]}
    skies = {
        "stack_sky_day": {"top": [0.35, 0.62, 0.95, 1], "bottom": [0.85, 0.93, 1, 1]},
        "stack_sky_peach": {"top": [0.98, 0.6, 0.5, 1], "bottom": [1, 0.9, 0.75, 1]},
        "stack_sky_dusk": {"top": [0.3, 0.3, 0.6, 1], "bottom": [0.98, 0.7, 0.55, 1]},
    }
    # Made by tools/sound/build.sh.
    clips = {
        "stack_pickup": {"file": "assets/sounds/stack_pickup.ogg", "variation": 0.08},
        "stack_knock": {"file": "assets/sounds/stack_knock.ogg", "variation": 0.06},
        "stack_win": {"file": "assets/sounds/stack_win.ogg"},
        "stack_lose": {"file": "assets/sounds/stack_lose.ogg"},
        "stack_cream": {"file": "assets/sounds/stack_cream.ogg"},
    }
    return {"textures": textures, "sprites": sprites, "materials": materials, "models": scenegen.model_assets("stack"),
            "skies": skies, "clips": clips}


# ---- building blocks -----------------------------------------------------------


# The stack's files write a whole float as a float (2.0), and its materials share a prefix.
def obj(name, **keys):
    return scenegen.obj(name, number=keep_float, **keys)


def mesh(shape, material):
    return scenegen.mesh(shape, "stack_" + material)


def visual(name, shape, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None):
    return obj(name, position=position, rotation=rotation, scale=scale, components=[mesh(shape, material)])


def box(size, center=(0, 0, 0), trigger=False):
    return scenegen.box(size, center, trigger, number=keep_float)


def hazard(label):
    """What the lose panel calls an obstacle that took the last piece."""
    return {"type": "SandwichStack.Hazard", "label": label}


def template(name):
    return {"template": "prefabs/stack_%s.json" % name}


def label(name, value, size, offset=(0, 0), box_size=(600, 80), anchor=(0.5, 0.5), colour=(1, 1, 1, 1)):
    return obj(name, components=[rect(anchor, offset=offset, size=box_size), text(value, size, colour)])


def outlined(widget, width=5):
    """A dark ring and shadow around a label's glyphs, so it reads over anything."""
    widget["components"][-1].update({"outline": width, "outlineColor": [0.25, 0.15, 0.35, 1], "shadow": [3, 3]})
    return widget


def ui_button(name, caption, bindings, offset, size=(300, 100), anchor=(0.5, 0.5), sprite="stack_button"):
    return scenegen.button(name, rect(anchor, offset=offset, size=size), image(sprite=sprite),
                           [binding(*b) for b in bindings], label("Label", caption, 44, box_size=size))


# ---- templates -------------------------------------------------------------------

# What each ingredient looks like, as child meshes of the piece (pile) or the pickup.
LOOKS = {
    "PanCake": [("cylinder", "pancake", (0, 0, 0), (1.1, 0.07, 1.1)), ("cylinder", "pancake_top", (0, 0.05, 0), (0.9, 0.03, 0.9))],
    "HotPepper": [("capsule", "pepper", (0.22, 0, 0), (0.22, 0.45, 0.22), [90, 0, 0]),
                  ("capsule", "pepper", (-0.22, 0, 0), (0.22, 0.45, 0.22), [90, 20, 0])],
    "HotPepperGreen": [("capsule", "pepper_green", (0.22, 0, 0), (0.22, 0.45, 0.22), [90, -15, 0]),
                       ("capsule", "pepper_green", (-0.22, 0, 0), (0.22, 0.45, 0.22), [90, 10, 0])],
    "egg": [("cylinder", "egg_white", (0, 0, 0), (1.0, 0.04, 0.9)), ("sphere", "yolk", (0, 0.04, 0), (0.4, 0.12, 0.4))],
    "Chicken": [("cube", "chicken", (0, 0, 0), (1.0, 0.16, 0.75), [0, 15, 0])],
    "Tomato": [("cylinder", "tomato", (0, 0, 0), (1.0, 0.06, 1.0))],
    "Lettuce": [("cylinder", "lettuce", (0, 0, 0), (1.25, 0.04, 1.25)), ("cube", "lettuce", (0, 0.02, 0), (1.1, 0.03, 1.1), [0, 45, 0])],
    "Cheese": [("cube", "cheese", (0, 0, 0), (1.05, 0.08, 1.05), [0, 45, 0])],
}
FILE_NAME = {"PanCake": "pancake", "HotPepper": "hotpepper", "HotPepperGreen": "hotpepper_green", "egg": "egg",
             "Chicken": "chicken", "Tomato": "tomato", "Lettuce": "lettuce", "Cheese": "cheese"}


def look(kind):
    out = []
    for i, part in enumerate(LOOKS[kind]):
        shape, material, pos, scale = part[:4]
        out.append(visual("Mesh%d" % i, shape, material, pos, scale, part[4] if len(part) > 4 else None))
    return out


def piece_template(kind):
    # Kinematic: the piece rides the runner as a child and stays where it is knocked off.
    return obj("Piece" + kind, tag="Waffle", components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        box((1.0, 0.18, 1.0)),
        {"type": "SandwichStack.PanCakeMove", "poof": template("poof")},
    ], children=look(kind))


def pickup_template(kind):
    return obj("Pickup" + kind, tag=kind, components=[box((1.0, 0.8, 1.0), center=(0, 0.4, 0), trigger=True)], children=[
        obj("Spin", position=(0, 0.45, 0), rotation=[20, 0, 0],
            components=[{"type": "SandwichStack.Rotator", "direction": [0, 1, 0], "spinSpeed": 90}], children=look(kind)),
        visual("Shadow", "cylinder", "shadow", (0, 0.01, 0), (0.9, 0.005, 0.9)),
    ])


def character_template():
    return obj("Character", components=[{"type": "Animator", "poses": [
        {"parameter": "endClap", "target": "Body/ArmL", "rotation": [0, 0, -150], "duration": 0.2},
        {"parameter": "endClap", "target": "Body/ArmR", "rotation": [0, 0, 150], "duration": 0.2},
        {"parameter": "endClap", "target": "Body", "offset": [0, 0.3, 0], "duration": 0.25},
    ]}], children=[
        obj("Body", children=[
            visual("Torso", "capsule", "shirt", (0, 0.9, 0), (0.6, 0.6, 0.45)),
            visual("Head", "sphere", "skin", (0, 1.75, 0), (0.45, 0.45, 0.45)),
            obj("ArmL", position=(-0.38, 1.3, 0), children=[visual("Mesh", "capsule", "skin", (0, -0.3, 0), (0.14, 0.3, 0.14))]),
            obj("ArmR", position=(0.38, 1.3, 0), children=[visual("Mesh", "capsule", "skin", (0, -0.3, 0), (0.14, 0.3, 0.14))]),
        ]),
    ])


def templates():
    out = {}
    for kind in KINDS:
        out["piece_" + FILE_NAME[kind]] = piece_template(kind)
        out["pickup_" + FILE_NAME[kind]] = pickup_template(kind)
    out["poof"] = obj("Poof", scale=(0.4, 0.4, 0.4), components=[mesh("sphere", "puff"),
                                                                 {"type": "SandwichStack.PuffEffect", "lifetime": 0.35, "growth": 2.5}],
                      children=[obj("Burst", position=(0, 1.5, 0), components=[poof_burst()])])
    out["droplet"] = obj("Droplet", tag="Cream", scale=(0.16, 0.16, 0.16), components=[
        mesh("sphere", "cream"), {"type": "Rigidbody", "mass": 0.05},
        {"type": "SphereCollider", "radius": 0.5, "isTrigger": True}, {"type": "SandwichStack.Droplets"}])
    out["cherry"] = obj("Cherry", components=[{"type": "Rigidbody", "mass": 0.2}, {"type": "SphereCollider", "radius": 0.18}],
                        children=[visual("Fruit", "sphere", "cherry", scale=(0.36, 0.36, 0.36)),
                                  visual("Stem", "cylinder", "stem", (0.04, 0.25, 0), (0.04, 0.12, 0.04), [0, 0, -15])])
    out["character"] = character_template()
    for body in out.values():
        body["assets"] = ASSETS
    return out


# ---- a layout --------------------------------------------------------------------


class Layout:
    def __init__(self, scene_key, index, ending, speed, table, camera=None):
        self.root = "Level%d" % (index + 1)
        self.ending = ending
        self.speed = speed
        self.camera_pose = camera or (CAMERA_POSITION, CAMERA_PITCH)
        self.rows = [line.split() for line in table.strip().splitlines()]
        self.seed = hash_name(scene_key + str(index))
        self.pickups = []   # (kind, x, z)
        self.obstacles = []
        self.length = END_MARKER_Z if ending == "plate" else WALL_MARKER_Z

    def path(self, *names):
        return "/".join((self.root,) + names)

    def build(self, cam_colours):
        for row in self.rows:
            self.row(row)
        kinds = {k for k, _, _ in self.pickups}
        missing = [k for k in KINDS if k not in kinds]
        if missing:
            raise SystemExit("%s: layout without %s" % (self.root, ", ".join(missing)))
        children = [self.camera(cam_colours), self.runner(), self.track(),
                    obj("Pickups", children=[self.pickup(i, *p) for i, p in enumerate(self.pickups)]),
                    obj("Obstacles", children=self.obstacles), self.finish()]
        return obj(self.root, active=False, children=children)

    def row(self, row):
        z, what, args = float(row[0]), row[1], row[2:]
        if what == "run":
            kind, lane, n = ABBREV[args[0]], LANES[args[1]], int(args[2])
            self.pickups += [(kind, lane, z + i * STEP) for i in range(n)]
        elif what == "zig":
            order = ["L", "C", "R", "C"]
            self.pickups += [(ABBREV[c], LANES[order[i % 4]], z + i * STEP) for i, c in enumerate(args[0])]
        elif what == "post":
            self.obstacle_post(LANES[args[0]], z)
        elif what == "gate":
            self.obstacle_gate(float(args[0]), z)
        elif what == "sweep":
            self.obstacle_sweep(args[0], z)
        elif what == "side":
            self.obstacle_side(args[0], float(args[1]), float(args[2]), z)
        elif what == "spin":
            self.obstacle_spin(LANES[args[0]], z)
        elif what == "wave":
            self.obstacle_wave(LANES[args[0]], z)
        else:
            raise SystemExit("%s: unknown row %r" % (self.root, " ".join(row)))

    def name(self, base):
        return "%s%d" % (base, len(self.obstacles) + 1)

    def obstacle_post(self, x, z):
        self.obstacles.append(obj(self.name("Post"), tag="Obstacle", position=(x, 1.5, z),
                                  components=[box((1.2, CAP, 1.2), center=(0, CAP / 2 - 1.5, 0)), hazard("post")],
                                  children=[visual("Mesh", "cylinder", "post", scale=(1.2, 1.5, 1.2))]))

    def obstacle_gate(self, clearance, z):
        self.obstacles.append(obj(self.name("Gate"), position=(0, 0, z), components=[hazard("gate")], children=[
            # The bar shows where the knocking starts; it stays thin so that the camera,
            # riding high behind the plate, passes over it instead of through it.
            obj("Beam", tag="Obstacle", position=(0, clearance + 1.5, 0), components=[box((8, CAP, 0.6), center=(0, CAP / 2 - 1.5, 0))],
                children=[visual("Mesh", "cube", "beam", (0, GATE_BAR / 2 - 1.5, 0), (8, GATE_BAR, 0.6))]),
            visual("LegL", "cube", "beam", (-4.2, (clearance + GATE_BAR) / 2, 0), (0.4, clearance + GATE_BAR, 0.6)),
            visual("LegR", "cube", "beam", (4.2, (clearance + GATE_BAR) / 2, 0), (0.4, clearance + GATE_BAR, 0.6)),
        ]))

    def obstacle_sweep(self, side, z):
        # A swing over all three lanes could be dodged only by timing: it keeps to two.
        centre = (LANES[side] + LANES["C"]) / 2
        amplitude = abs(LANES[side] - LANES["C"]) / 2
        self.obstacles.append(obj(self.name("Sweeper"), tag="Obstacle", position=(centre, 1.2, z), components=[
            box((1.0, CAP, 1.0), center=(0, CAP / 2 - 1.2, 0)), {"type": "SandwichStack.WaveGenerator", "amplitude": amplitude, "frequency": 1.6},
            hazard("sweeping post")],
            children=[visual("Mesh", "cube", "sweeper", scale=(1.0, 2.4, 1.0))]))

    def obstacle_side(self, side, low, high, z):
        sign = -1 if side == "L" else 1
        # The arm's base stands off the track; its rod reaches 3.5 in, its underside at MIN..MAX.
        rot = [0, 0, 0] if sign < 0 else [0, 180, 0]
        self.obstacles.append(obj(self.name("SideArm"), position=(5.5 * sign, 0, z), rotation=rot, components=[
            {"type": "SandwichStack.SideObstacle", "rod": ref(self.path("Obstacles", self.name("SideArm"), "Rod")),
             "minVal": low + 1.5, "maxVal": high + 1.5}, hazard("side arm")], children=[
            visual("Base", "cube", "arm", (0, 2.5, 0), (0.8, 5, 0.8)),
            obj("Rod", tag="Obstacle", position=(3.5, low + 1.5, 0), components=[box((3.0, CAP, 0.6), center=(0, CAP / 2 - 1.5, 0))],
                children=[visual("Mesh", "cube", "arm", scale=(3.0, 3, 0.6))]),
        ]))

    def obstacle_spin(self, x, z):
        def paddle(name, turn):
            return obj(name, tag="Obstacle", position=(0, 2.1, 0), rotation=[0, turn, 0],
                       components=[box((3.0, CAP, 0.3), center=(0, CAP / 2 - 0.8, 0))],
                       children=[visual("Mesh", "cube", "paddle", scale=(3.0, 1.6, 0.3))])

        self.obstacles.append(obj(self.name("Spinner"), position=(x, 0, z), components=[hazard("spinner")], children=[
            visual("Hub", "cylinder", "machine", (0, 2.95, 0), (0.3, 0.05, 0.3)),
            obj("Cross", components=[{"type": "SandwichStack.SpinObj", "direction": [0, 1, 0]}],
                children=[paddle("PaddleA", 0), paddle("PaddleB", 90)]),
        ]))

    def obstacle_wave(self, x, z):
        self.obstacles.append(obj(self.name("Swing"), position=(x, 0, z), components=[hazard("swinging beam")], children=[
            obj("Beam", tag="Obstacle", position=(0, 3.1, 0), components=[
                box((2.4, CAP, 0.5), center=(0, CAP / 2 - 1.5, 0)), {"type": "SandwichStack.WaveGenerator", "amplitude": 1.2, "frequency": 2.2}],
                children=[visual("Mesh", "cube", "beam", scale=(2.4, 3, 0.5))]),
        ]))

    def pickup(self, i, kind, x, z):
        return obj("%s%d" % (kind, i + 1), prefab="prefabs/stack_pickup_%s.json" % FILE_NAME[kind], position=(x, 0, z))

    def camera(self, cam_colours):
        comps = [{"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 400},
                 {"type": "SandwichStack.FollowPlayer", "target": ref(self.path("Runner")), "followSpeed": 6},
                 {"type": "SandwichStack.EndingTilt", "pitch": 25, "rate": 1.5}]
        if cam_colours:
            comps.append({"type": "SandwichStack.CamColorChanger", "color": [rgba(c) for c in cam_colours]})
        # High and steep: the pile, however tall, stays below the track it must
        # not hide, and the next seconds of track fill the middle of the screen.
        position, pitch = self.camera_pose
        return obj("Camera", tag="MainCamera", position=position, rotation=[pitch, 0, 0], components=comps)

    def runner(self):
        gm = {
            "type": "SandwichStack.GameManager",
            "panCakes": [ref(self.path("Runner", "StartPiece"))],
            "EndChars": ref(self.path("Finish", "EndChars")),
            "SnadwichTop": ref(self.path("Runner", "TopBun")),
            "Player": ref(self.path("Runner")),
            "cam": ref(self.path("Camera")),
            "camPos": ref(self.path("Runner", "CamPos")),
            "moveSlider": ref("Canvas/HUD/Slider"),
            "poof": template("poof"),
            "forwardSpeed": self.speed, "slideSpeed": SLIDE_SPEED, "addHeight": ADD_HEIGHT,
            "delayTime": DELAY_TIME, "Count": 1,
        }
        for kind in KINDS:
            gm[PREFAB_FIELD[kind]] = template("piece_" + FILE_NAME[kind])
        if self.ending == "plate":
            gm.update({
                "endChar": ref(self.path("Finish", "EndChar")), "endChair": ref(self.path("Finish", "EndChair")),
                "orbit": ref(self.path("Finish", "Orbit")), "anim": ref(self.path("Finish", "EndChar")),
                "endPlate": ref(self.path("Finish", "EndPlate")), "conf": ref(self.path("Finish", "Orbit", "Confetti")),
                "parent": ref(self.path("Finish", "ToppingMachine")),
            })
        # The first pickup lands addHeight above the runner itself, so the runner's
        # origin is where the bottom piece sits, one step above the road.
        return obj("Runner", position=(0, ADD_HEIGHT, 0), components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            box((1.4, 0.2, 1.4), center=(0, 0.1 - ADD_HEIGHT, 0)), gm,
        ], children=[
            visual("Tray", "cylinder", "runner_plate", (0, 0.06 - ADD_HEIGHT, 0), (1.5, 0.05, 1.5)),
            visual("TopBun", "sphere", "bun", (0, 0.5, 0), (1.1, 0.4, 1.1)),
            # Where the camera settles at the finish wall: above and behind, to the side.
            obj("CamPos", position=(2.0, 9.0 - ADD_HEIGHT, -3.5)),
            obj("StartPiece", prefab="prefabs/stack_piece_pancake.json"),
        ])

    def track(self):
        end = self.length + (26 if self.ending == "plate" else 60)
        length = end + 12
        centre = end - length / 2
        kids = [
            visual("Road", "cube", "track", (0, -0.25, centre), (7, 0.5, length)),
            visual("Grass", "cube", "grass", (0, -0.3, centre), (40, 0.5, length + 20)),
            visual("RailL", "cube", "rail", (-3.6, 0.1, centre), (0.2, 0.3, length)),
            visual("RailR", "cube", "rail", (3.6, 0.1, centre), (0.2, 0.3, length)),
            visual("StartLine", "cube", "finish", (0, 0.01, 1.2), (7, 0.02, 0.6)),
        ]
        # Trees and rocks along both sides; each faces its own way.
        rnd = self.seed
        for i, z in enumerate(range(0, int(end), 9)):
            for side in (-1, 1):
                rnd = (rnd * 1103515245 + 12345) % 2147483648
                x = side * (6.5 + (rnd % 300) / 100.0)
                if (rnd >> 8) % 3 == 0:
                    kids.append(obj("Rock%d%s" % (i, "L" if side < 0 else "R"), position=(x, 0.2, z + 4),
                                    components=[mesh("sphere", "rock"), {"type": "SandwichStack.StartRot"}],
                                    scale=(1.2, 0.7, 0.9), rotation=[8, 0, 0]))
                else:
                    kids.append(obj("Tree%d%s" % (i, "L" if side < 0 else "R"), position=(x, 0, z + 4), rotation=[4, 0, 0],
                                    components=[{"type": "SandwichStack.StartRot"}], children=[
                                        visual("Trunk", "cylinder", "trunk", (0, 0.8, 0), (0.35, 0.8, 0.35)),
                                        visual("Leaves", "sphere", "leaves", (0, 2.1, 0), (1.6, 1.8, 1.6))]))
        return obj("Track", children=kids)

    def finish(self):
        return self.plate_finish() if self.ending == "plate" else self.wall_finish()

    def fans(self, z):
        return obj("EndChars", position=(0, 0, z), children=[
            obj("Fan1", prefab="prefabs/stack_character.json", position=(-2.6, 0, 0), rotation=[0, 200, 0]),
            obj("Fan2", prefab="prefabs/stack_character.json", position=(2.6, 0, 0), rotation=[0, 160, 0],
                children=[obj("Body", children=[visual("Torso", "capsule", "shirt2", (0, 0.9, 0), (0.6, 0.6, 0.45))])]),
        ])

    def plate_finish(self):
        z_end, z_plate = END_MARKER_Z, PLATE_Z
        return obj("Finish", children=[
            obj("FinishPoint2", tag="FinishPoint2", position=(0, 1, z_end - 12), components=[box((8, 2, 0.4), trigger=True)]),
            obj("End", tag="End", position=(0, 1, z_end), components=[box((8, 2, 0.4), trigger=True)], children=[
                visual("Banner", "cube", "finish", (0, 2.4, 0), (7.6, 0.6, 0.2)),
                visual("PostL", "cube", "marker", (-3.9, 0.7, 0), (0.3, 3.4, 0.3)),
                visual("PostR", "cube", "marker", (3.9, 0.7, 0), (0.3, 3.4, 0.3)),
            ]),
            visual("Table", "cube", "table", (0, PLATE_TOP / 2 - 0.05, z_plate), (3.2, PLATE_TOP - 0.1, 3.2)),
            obj("EndPlate", position=(0, PLATE_TOP, z_plate), children=[
                visual("Mesh", "cylinder", "plate", (0, -0.02, 0), (2.2, 0.03, 2.2))]),
            obj("CreamGate", position=(0, -0.4, z_plate), components=[
                box((3.2, 0.4, 3.2), trigger=True),
                {"type": "SandwichStack.GateAnimation", "GateAnim": ref(self.path("Finish", "CreamGate", "Door"))}],
                children=[obj("Door", position=(0, 0.7, -1.62), components=[{"type": "Animator", "poses": [
                    {"parameter": "door", "target": "Flap", "rotation": [-80, 0, 0], "duration": 0.4}]}],
                    children=[obj("Flap", children=[visual("Mesh", "cube", "door", (0, -0.18, 0), (1.2, 0.36, 0.05))])])]),
            obj("ToppingMachine", position=(0, 12, z_plate), components=[
                {"type": "SandwichStack.SprinklerParent",
                 "sprinkler": ref(self.path("Finish", "ToppingMachine", "Nozzle")), "cherry": template("cherry"),
                 "creamSound": ref(self.path("Finish", "ToppingMachine")), "offsetSpeed": 0.9},
                {"type": "SandwichStack.Rotator", "enabled": False, "direction": [0, 1, 0], "spinSpeed": 300},
                {"type": "AudioSource", "clip": {"asset": "stack_cream"}, "volume": 0.5, "playOnStart": False,
                 "loop": True},
            ], children=[
                visual("Body", "cylinder", "machine_body", (0, 0.6, 0), (1.2, 0.5, 1.2)),
                visual("Arm", "cube", "machine", (0.6, 0.1, 0.6), (0.2, 0.2, 1.8), [0, 45, 0]),
                obj("Nozzle", position=(1.2, -0.5, 1.2), components=[
                    {"type": "SandwichStack.Sprinkler", "enabled": False, "prefab": template("droplet"),
                     "spawnPoint": ref(self.path("Finish", "ToppingMachine", "Nozzle", "Tip")), "spawnDelay": 0.05,
                     "on": True}], children=[
                    visual("Mesh", "cylinder", "cream", scale=(0.3, 0.25, 0.3)),
                    obj("Tip", position=(0, -0.35, 0)),
                ]),
            ]),
            obj("Orbit", position=(0, PLATE_TOP, z_plate), components=[
                {"type": "SandwichStack.Rotator", "enabled": False, "direction": [0, 1, 0], "spinSpeed": 25}],
                children=[obj("Confetti", active=False, position=(0, 5, 0), components=[plate_confetti()])]),
            self.fans(z_plate + 4),
            obj("EndChar", prefab="prefabs/stack_character.json", position=(0, 0, 106), rotation=[0, 180, 0]),
            obj("EndChair", position=(0, 0, 107.5), rotation=[0, 180, 0], children=[
                visual("Seat", "cube", "chair", (0, 0.5, 0), (1.0, 0.12, 1.0)),
                visual("Back", "cube", "chair", (0, 1.1, -0.45), (1.0, 1.1, 0.12)),
                visual("Legs", "cube", "chair", (0, 0.22, 0), (0.8, 0.44, 0.8)),
            ]),
        ])

    def wall_finish(self):
        z0 = WALL_MARKER_Z
        # One step per height the pile can reach: the start piece, every pickup, and a spare.
        steps = []
        for i in range(len(self.pickups) + 2):
            y = ADD_HEIGHT * (i + 1)
            steps.append(obj("Step%d" % (i + 1), tag="Finish", position=(0, y, z0 + 4 + i), components=[box((3, 0.18, 0.9))],
                             children=[
                                 visual("Tread", "cube", "step_a" if i % 2 else "step_b", scale=(3, 0.18, 0.9)),
                                 visual("Riser", "cube", "table", (0, -y / 2, 0), (2.9, y, 0.88))]))
        return obj("Finish", children=[
            obj("FinishPoint", tag="FinishPoint", position=(0, 1, z0), components=[box((8, 2, 0.4), trigger=True)], children=[
                visual("Banner", "cube", "finish", (0, 2.4, 0), (7.6, 0.6, 0.2)),
                visual("PostL", "cube", "marker", (-3.9, 0.7, 0), (0.3, 3.4, 0.3)),
                visual("PostR", "cube", "marker", (3.9, 0.7, 0), (0.3, 3.4, 0.3)),
            ]),
            obj("Stairs", children=steps),
            self.fans(z0 + 6),
        ])


def poof_burst():
    """Sparks thrown out where a piece lands on the pile or falls off it; they stay behind in the world."""
    # They live no longer than the puff that carries them.
    return {"type": "ParticleEmitter", "burst": 18, "lifetime": 0.35, "lifetimeSpread": 0.3, "speed": 7,
            "speedSpread": 0.5, "spread": 100, "gravity": 9, "drag": 2, "startSize": 0.4, "endSize": 0.12,
            "startColor": [1, 0.92, 0.35, 1], "endColor": [1, 0.55, 0.2, 0.2], "shape": "round", "maxParticles": 18}


def plate_confetti():
    """A shower over the serving plate that the orbiting camera circles."""
    palette = [COLOURS[c] + [1] for c in ("confetti_a", "confetti_b", "confetti_c")] + [[0.4, 0.9, 0.5, 1]]
    return {"type": "ParticleEmitter", "burst": 40, "rate": 45, "lifetime": 4, "lifetimeSpread": 0.3, "speed": 1.5,
            "speedSpread": 0.6, "spread": 80, "radius": 2, "gravity": 1.5, "drag": 1.2, "startSize": 0.18,
            "endSize": 0.16, "aspect": 0.6, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0.7], "palette": palette,
            "spin": 360, "flutter": 0.3, "maxParticles": 220}


def hash_name(s):
    h = 5381
    for ch in s:
        h = (h * 33 + ord(ch)) % 2147483648
    return h


# ---- screens ---------------------------------------------------------------------


def preview_fields(previews):
    return {
        "NextItemName": [p[0] for p in previews],
        "newNextItem": [{"asset": p[1]} for p in previews],
        "newNextItem_p": [{"asset": p[2]} for p in previews],
    }


def preview_widgets(offset_y, previews):
    return [
        obj("NextItem", components=[rect(offset=(-90, offset_y), size=(220, 220)),
                                    image(sprite=previews[0][1], fillMethod="horizontal", fillAmount=0.25)]),
        obj("NextItem_p", components=[rect(offset=(150, offset_y), size=(140, 140)), image(sprite=previews[0][2])]),
        label("NextItemName", previews[0][0], 44, offset=(0, offset_y - 160)),
    ]


def level_canvas():
    ui = dict({"type": "SandwichStack.UIManager", "HUD": ref("Canvas/HUD"),
               "NextItemNameTxt": ref("Canvas/Win/NextItemName"), "NextItem": ref("Canvas/Win/NextItem"),
               "NextItem_p": ref("Canvas/Win/NextItem_p"), "Win": ref("Canvas/Win"), "Lose": ref("Canvas/Lose"),
               "Tutorial": ref("Canvas/Tutorial"), "totalLevels": TOTAL_LEVELS,
               "levelNoCount": ref("Canvas/LevelLabel"), "CountTxt": ref("Canvas/HUD/ScoreBox/Score"),
               "LoseWhy": ref("Canvas/Lose/Why"), "LoseCount": ref("Canvas/Lose/Lost"),
               "rewardText": ref("Canvas/Win/Reward")},
              **preview_fields(WIN_PREVIEWS))
    ui_target = ("Canvas", "SandwichStack.UIManager")
    return scenegen.canvas(components=[ui, {"type": "Home"}], children=[
        scenegen.announced(outlined(label("LevelLabel", "LEVEL 1", 56, anchor=(0.5, 1), offset=(0, -70),
                                          box_size=(420, 90)))),
        obj("HUD", children=[
            obj("ScoreBox", components=[rect((1, 1), offset=(-30, -40), size=(160, 90)), image(sprite="stack_panel")],
                children=[label("Score", "1", 52, box_size=(160, 90))]),
            obj("Slider", components=[rect((0.5, 0), offset=(0, 130), size=(620, 90)), image(sprite="stack_slider"),
                                      {"type": "UISlider", "min": -SLIDER_RANGE, "max": SLIDER_RANGE, "value": 0}],
                children=[label("Hint", "< slide >", 34, box_size=(620, 90), colour=(0.3, 0.3, 0.4, 1))]),
            ui_button("SkipButton", "SKIP", [("Skip", "SkipLevelOnVideo", "WatchVideoToSkipLevel", None)],
                      offset=(30, -40), size=(180, 90), anchor=(0, 1), sprite="stack_button_blue"),
            # The first run shows a hand dragging along the slider, until the first touch.
            {"name": "GestureHint", "prefab": "prefabs/gesture_hint.json", "components": [
                {"type": "GestureHint", "game": "Stack", "gesture": "drag", "from": [-200, -465], "to": [200, -465]}]},
        ]),
        outlined(label("Tutorial", "Slide to steer. Dodge the posts, stack it high!", 30, anchor=(0.5, 0),
                       offset=(0, 225), box_size=(700, 90)), width=4),
        obj("StartPanel", components=[rect(), image((0, 0, 0, 0.2)),
                                      on_click([binding("Canvas", "SandwichStack.UIManager", "StartGame"),
                                           binding("StartFlash", "SandwichStack.Blinker", "Blink"),
                                           binding("Canvas/StartPanel", "SandwichStack.PanelSwitch", "Hide")]),
                                 {"type": "SandwichStack.PanelSwitch"}],
            children=[outlined(label("TapText", "TAP TO START", 72, offset=(0, -80), box_size=(640, 120))),
                      # Top left, where Skip shows once the run is under way.
                      ui_button("HomeButton", "HOME", [("Canvas", "Home", "LoadLauncher", None)], offset=(30, -40),
                                size=(180, 90), anchor=(0, 1), sprite="stack_button_blue")]),
        obj("Win", active=False, components=[rect(), image((0.1, 0.05, 0.15, 0.45))], children=[
            obj("Confetti", prefab="prefabs/confetti.json"),
            scenegen.announced(outlined(label("Title", "DELICIOUS!", 88, offset=(0, 380), box_size=(680, 130),
                                              colour=(1, 0.9, 0.4, 1)))),
            label("Unlock", "Next up", 40, offset=(0, 250)),
        ] + preview_widgets(90, WIN_PREVIEWS) + [
            # The pile's pieces, as coins flying in and counted up.
            scenegen.announced(outlined(label("Reward", "", 60, offset=(0, -138), box_size=(300, 70),
                                              colour=(1, 0.85, 0.25, 1)), width=4)),
            ui_button("NextButton", "NEXT", [ui_target + ("Next", None)], offset=(0, -230), size=(360, 110)),
            ui_button("SandwichButton", "SANDWICH", [ui_target + ("SandwichLoad", None)], offset=(-170, -380),
                      size=(300, 90), sprite="stack_button_blue"),
            ui_button("HomeButton", "HOME", [("Canvas", "Home", "LoadLauncher", None)], offset=(170, -380),
                      size=(300, 90), sprite="stack_button_blue"),
        ]),
        obj("Lose", active=False, components=[rect(), image((0.15, 0.05, 0.05, 0.5))], children=[
            scenegen.announced(outlined(label("Title", "OOPS!", 96, offset=(0, 300), box_size=(680, 140),
                                              colour=(1, 0.5, 0.45, 1)))),
            scenegen.announced(label("Why", "Your stack is empty.", 40, offset=(0, 190), box_size=(680, 70))),
            label("Lost", "", 36, offset=(0, 130), box_size=(680, 60)),
            ui_button("RetryButton", "RETRY", [ui_target + ("Again", None)], offset=(0, -60), size=(360, 110)),
            ui_button("HomeButton", "HOME", [("Canvas", "Home", "LoadLauncher", None)], offset=(0, -210),
                      size=(300, 90), sprite="stack_button_blue"),
        ]),
        dev_panel(),
    ])


def progress_bar(layouts):
    """How far the run has come, under the level label; it follows whichever layout is playing."""
    finish = {"plate": ("Finish", "End"), "wall": ("Finish", "FinishPoint")}
    return obj("Progress", components=[rect((0.5, 1), offset=(0, -175), size=(360, 28)),
                                       image((0.1, 0.08, 0.15, 0.45))], children=[
        obj("Fill", components=[rect(size=(352, 20)), image((1, 0.8, 0.2, 1), fillMethod="horizontal", fillAmount=0),
                                {"type": "FeedbackProgress", "runners": [ref(l.path("Runner")) for l in layouts],
                                 "finishes": [ref(l.path(*finish[l.ending])) for l in layouts]}])])


def dev_panel():
    # Frame rate and slow motion for developers; the label hides the panel outside developer mode.
    slow = ("Canvas/DevPanel", "SandwichStack.SlowmoToggler", "Slowmo")
    return obj("DevPanel", components=[rect((0, 0), offset=(20, 20), size=(330, 90)), text("", 28, (0.1, 0.1, 0.1, 1), "left"),
                                       {"type": "SandwichStack.FPSDisplay"}, {"type": "SandwichStack.SlowmoToggler"}],
               children=[
                   ui_button("SlowButton", "SLOW", [slow + (True,)], offset=(410, 0), size=(150, 90), anchor=(0, 0.5)),
                   ui_button("NormalButton", "1x", [slow + (False,)], offset=(560, 0), size=(120, 90), anchor=(0, 0.5)),
               ])


def level_scene(key, spec):
    layouts = [Layout(key, i, ending, speed, table, spec.get("camera"))
               for i, (ending, speed, table) in enumerate(spec["layouts"])]
    objects = [
        # First, so that the layouts it switches off never start.
        obj("LevelManager", components=[{"type": "CareerRun.LevelManager",
                                         "levels": [ref(l.root) for l in layouts]}]),
        obj("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1.1}]),
        obj("Audio", components=[{"type": "SandwichStack.AudioManager", "clips": [
            {"asset": "stack_pickup"}, {"asset": "stack_knock"}, {"asset": "stack_win"}, {"asset": "stack_lose"}]}]),
        obj("Skip", components=[{"type": "SkipLevelOnVideo", "skipButton": ref("Canvas/HUD/SkipButton"),
                                 "gameStart": True}]),
        obj("StartFlash", position=(0, 0.02, 1.2), scale=(7, 0.02, 0.6),
            components=[mesh("cube", "finish"), {"type": "SandwichStack.Blinker", "highlightColor": [1, 0.9, 0.2, 1]}]),
    ]
    if spec["sky"]:
        objects.append(obj("Sky", components=[{"type": "SandwichStack.ChangeSkyBox",
                                               "skyBoxes": [{"asset": s} for s in spec["sky"]]}]))
    objects.append(level_canvas())
    objects += [l.build(spec["camColours"]) for l in layouts]
    hud = next(o for o in objects if o["name"] == "Canvas")["children"][1]
    hud["children"].append(progress_bar(layouts))
    # Its button sits under the score, clear of Skip and the level label.
    objects.append(scenegen.pause_menu(["Canvas/Win", "Canvas/Lose"], binding("Canvas", "Home", "LoadLauncher"),
                                       (1, 1), (-30, -150)))
    objects.append(obj("Music", components=[{"type": "MusicPlayer", "clip": {"asset": "music_stack"}, "volume": 0.5}]))
    # The shared sprites of the win's coins.
    return {"name": spec["name"], "sky": {"asset": (spec["sky"] or ["stack_sky_day"])[0]},
            "assets": SCENE_ASSETS + ["assets/common.json"],
            "objects": objects}


def loading_scene():
    ui = dict({"type": "SandwichStack.UIManager", "HUD": ref("Canvas/HUD"),
               "NextItemNameTxt": ref("Canvas/NextItemName"), "NextItem": ref("Canvas/NextItem"),
               "NextItem_p": ref("Canvas/NextItem_p"), "totalLevels": TOTAL_LEVELS}, **preview_fields(LOADING_PREVIEWS))
    tower = [visual("Layer%d" % i, "cylinder", ["pancake", "cheese", "tomato", "lettuce"][i % 4], (0, 0.12 * i, 0),
                    (1.0, 0.05, 1.0)) for i in range(6)]
    return {"name": "StackLoading", "sky": {"asset": "stack_sky_peach"}, "assets": SCENE_ASSETS, "objects": [
        obj("StackSession", components=[{"type": "SandwichStack.Singleton"}]),
        obj("Music", components=[{"type": "MusicPlayer", "clip": {"asset": "music_stack"}, "volume": 0.5}]),
        obj("Sun", rotation=[45, -20, 0], components=[{"type": "Light", "color": [1, 0.97, 0.92, 1], "intensity": 1.1}]),
        obj("Camera", tag="MainCamera", position=(0, 2.5, -5), rotation=[20, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 55},
            {"type": "SandwichStack.ExtrapolationCamera", "target": ref("Showcase"), "extrapolation": 6,
             "distanceFromTarget": 4.5, "linearSpeed": 0.05, "rotationalSpeed": 0.1}]),
        obj("Showcase", position=(0, 0.3, 0), components=[{"type": "SandwichStack.WaveGenerator", "amplitude": 1.2,
                                                           "frequency": 1.5}], children=tower),
        obj("Toy", position=(1.6, 0.4, -1.5), components=[
            box((0.9, 0.3, 0.9)), mesh("cube", "cheese"), {"type": "SandwichStack.ObjectDragger"},
            {"type": "SandwichStack.ObjectLimit", "minX": -2, "maxX": 2, "minY": 0.2, "maxY": 2, "minZ": -2.5,
             "maxZ": 1}], scale=(0.9, 0.15, 0.9)),
        visual("Floor", "cube", "grass", (0, -0.1, 0), (30, 0.2, 30)),
        scenegen.canvas(components=[ui, {"type": "SandwichStack.Loader", "man": ref("Canvas")}], children=[
            obj("HUD"),
            label("Title", "STACK RUNNER", 84, offset=(0, 470), box_size=(700, 130), colour=(0.35, 0.15, 0.3, 1)),
            label("Loading", "Loading...", 44, offset=(0, 360), colour=(0.35, 0.15, 0.3, 1)),
        ] + preview_widgets(-300, LOADING_PREVIEWS)),
    ]}


# ---- output ----------------------------------------------------------------------


def outputs():
    files = {"assets/stack.json": build_assets(), "scenes/stack_loading.json": loading_scene()}
    for key, spec in LEVELS.items():
        files["scenes/stack_level_%s.json" % key] = level_scene(key, spec)
    for name, body in templates().items():
        files["prefabs/stack_%s.json" % name] = body
    for name, fixture in UNFAIR.items():
        spec = {"name": "StackUnfair", "sky": None, "camColours": None, "camera": fixture["camera"],
                "layouts": [("plate", FORWARD_SPEED, fixture["table"])]}
        files["tests/fixtures/stack_unfair_%s.json" % name] = level_scene("unfair_" + name, spec)
    return {path: json.dumps(body, indent=2) + "\n" for path, body in files.items()}


if __name__ == "__main__":
    sys.exit(scenegen.main(outputs(), "tools/stack/gen.py"))

#!/usr/bin/env python3
"""Writes the coffee cup runner scene, its templates and assets from the tables below.

    python3 tools/coffee/gen.py          rewrite the generated files
    python3 tools/coffee/gen.py --check  exit 1 naming each stale file
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import scenegen  # noqa: E402
from scenegen import binding, box, image, mesh, obj, rect, ref  # noqa: E402

SCENE = Path("scenes/coffee.json")
ASSETS = Path("assets/coffee.json")
CUP = Path("prefabs/coffee_cup.json")
STICKER = Path("prefabs/coffee_sticker.json")
PIECES = [Path("prefabs/coffee_piece_a.json"), Path("prefabs/coffee_piece_b.json")]

# World scale: the runner steers within x -0.15..0.15 and wins at z 12.
START_Z = -5.0
TRACK_HALF_WIDTH = 0.22
TRACK_END_Z = 12.4
RUN_SPEED = 0.55        # forward, units per second, until a station changes it
STEER_GAIN = 0.08       # runner x per pointer pixel per second of frame time
HAND_SPEED = 1.2
CAMERA_FOLLOW = 6
# High behind the runner and looking down: the carried line shows over the
# character's head, and the track ahead of the line's front before it is met.
CAMERA_OFFSET = (0, 1.0, -0.85)
CAMERA_TILT = 39

# The last stretch, shared by every level: end line, sale, win object, cash,
# finish and the money tower standing on the finish spot at the win line.
ENDLINE_Z = 8.8
SELL_Z = 9.3
WIN_OBJECT_Z = 9.7
CASH_Z = [10.0, 10.35, 10.7]
FINISH_Z = 11.2
SPOT_Z = 12.0
TOWER_PIECES = 30
PIECE_HEIGHT = 0.025
# Low volumes meet the cups; high ones meet only the runner's own trigger.
LOW = (0.06, 0.12)
HIGH = (0.3, 0.24)

# One row per level. Cups: (x, z) of loose cups. Stations: (kind, x, z).
# kinds: lid coffee sleeve (full width at x 0, else one side), look1..look3,
#        brush, stickers, arm (beside the track), armstop (full width),
#        block (static saw), wheel (rotating obstacle).
# cash: worth of each cash pickup (laid at CASH_Z).
#
# Every level is a row of choices. At each one a saw stands in the middle of the
# track, a fill station on one side with loose cups lying in its lane just before
# it, and from the second level on a saw or a wheel closes the other side: a run
# left alone meets the first saw, and the cups a player gathers are the cups the
# stations fill, so the sale at the end pays for the cups filled.
SIDE_LANE = 0.12
CUP_LEAD = (0.7, 0.45)      # loose cups lie this far before their station
LOOK_AFTER = 0.35           # a new look for the cups just filled, in the same lane
START_CUPS = [(0, -4.3), (0, -4.0)]


def choice(z, side, fill, close=None, look=None, cups=CUP_LEAD):
    """A saw in the middle at Z, FILL on SIDE (-1 left, 1 right) with cups before it,
    CLOSE ("block" or "wheel") on the other side, LOOK just after the station."""
    x = side * SIDE_LANE
    loose = [(x, z - lead) for lead in cups]
    stations = [("block", 0, z), (fill, x, z)]
    if close == "block":
        stations.append(("block", -x, z))
    elif close == "wheel":
        stations.append(("wheel", -side * 0.13, z))
    if look:
        stations.append((look, x, z + LOOK_AFTER))
    return loose, stations


def layout(choices, finale, cash):
    cups, stations = list(START_CUPS), []
    for c in choices:
        loose, st = choice(*c[:4], **(c[4] if len(c) > 4 else {}))
        cups += loose
        stations += st
    return {"cups": cups, "stations": stations + finale, "cash": cash}


# After the last choice: paint and stickers across the track, harmless.
def finale(brush_z=7.0):
    return [("brush", 0, brush_z), ("stickers", 0.02, brush_z + 0.4)]


# An arm takes the first cup of a line that passes it, and the stop station the
# front cup; the taken cup stays in the line, unseen, and the sale at the end
# stops at it. So both stand before the first choice's cups: only a cup
# gathered at the start is lost to them.
LEVELS = [
    # The first level teaches: choices far apart, the other side open at all but one.
    layout([(-2.0, 1, "lid", None, {"look": "look1"}), (0.8, -1, "coffee", "block"),
            (3.6, 1, "sleeve", None, {"look": "look3"}), (6.2, -1, "coffee")], finale(), [5, 5, 5]),
    layout([(-2.0, -1, "lid", None), (0.6, 1, "coffee", "block", {"look": "look2"}),
            (3.2, -1, "sleeve", "wheel"), (5.8, 1, "lid", "block", {"look": "look1"})],
           finale(7.2) + [("armstop", 0, -3.5)], [5, 10, 5]),
    layout([(-2.2, 1, "coffee", "block"), (0.4, -1, "lid", "wheel", {"look": "look3"}),
            (3.0, 1, "sleeve", "block"), (5.6, -1, "coffee", "block", {"look": "look2"})],
           finale() + [("arm", 0.16, -3.3)], [10, 10, 5]),
    layout([(-2.4, 1, "sleeve", "block"), (0.1, -1, "coffee", "wheel", {"look": "look1"}),
            (2.6, -1, "lid", "block"), (5.1, 1, "sleeve", "wheel", {"look": "look3"})],
           finale(6.6) + [("armstop", 0, -3.6)], [5, 5, 10]),
    layout([(-2.4, -1, "lid", "block"), (0.1, 1, "coffee", "block", {"look": "look2"}),
            (2.6, -1, "sleeve", "wheel"), (5.1, 1, "lid", "block", {"look": "look1"})],
           finale(6.6) + [("arm", -0.16, -3.5)], [10, 5, 10]),
    layout([(-2.4, 1, "coffee", "block"), (0.0, -1, "lid", "block", {"look": "look3"}),
            (2.4, 1, "sleeve", "wheel"), (4.8, 1, "coffee", "block", {"cups": (0.8, 0.55, 0.3)})],
           finale(6.2) + [("armstop", 0, -3.6)], [15, 10, 5]),
]

SKIES = ["coffee_sky_latte", "coffee_sky_mint", "coffee_sky_dusk", "coffee_sky_berry"]
COFFEE_FOG = {"fogStart": 4, "fogEnd": 14}
TRACK_TEXTURES = ["coffee_track_tiles", "coffee_track_stripes", "coffee_track_wood"]
CUP_LOOKS = ["coffee_cup_white", "coffee_cup_red", "coffee_cup_teal", "coffee_cup_gold"]
PAINT = "coffee_cup_paint"
STORE_PACKAGE = "com.snackbox.coffee"
# The top band of the start screen, the pause button's, takes no tap to start.
START_TAP_TOP = 150
DECOR_COUNT = 13
DECOR_Z0, DECOR_STEP = -4.0, 1.3
KERB_STEP = 0.4  # red and white blocks along both edges of the track


def shape(name, kind, material, position, scale, rotation=None, active=True):
    return obj(name, position, [mesh(kind, material)], scale=scale, rotation=rotation, active=active)


# ---- assets and templates --------------------------------------------------

def assets():
    solid = lambda *c: {"kind": "solid", "colors": [list(c)]}
    return {
        "textures": {
            "coffee_track_tiles": {"kind": "checker", "colors": [[0.93, 0.9, 0.84, 1], [0.78, 0.7, 0.6, 1]], "size": 64},
            "coffee_track_stripes": {"kind": "stripes", "colors": [[0.55, 0.8, 0.92, 1], [0.95, 0.95, 0.97, 1]],
                                     "size": 64},
            "coffee_track_wood": {"kind": "noise", "colors": [[0.62, 0.45, 0.3, 1], [0.74, 0.56, 0.38, 1]], "size": 64},
            "coffee_sticker_star": {"kind": "checker", "colors": [[1, 1, 1, 1], [0.85, 0.85, 0.85, 1]], "size": 8},
            "coffee_sticker_dot": solid(1, 1, 1, 1),
        },
        "sprites": {"coffee_sticker_star": {"texture": "coffee_sticker_star"},
                    "coffee_sticker_dot": {"texture": "coffee_sticker_dot"}},
        "materials": {
            "coffee_track": {"color": [1, 1, 1, 1], "texture": "coffee_track_tiles"},
            "coffee_track_edge": {"color": [0.9, 0.9, 0.92, 1], "texture": "coffee_track_tiles"},
            "coffee_ground": {"color": [1, 1, 1, 1]},
            "coffee_kerb_red": {"color": [0.9, 0.22, 0.2, 1]},
            "coffee_kerb_white": {"color": [0.97, 0.96, 0.94, 1]},
            "coffee_steel": {"color": [0.8, 0.82, 0.86, 1]},
            "coffee_steel_dark": {"color": [0.45, 0.47, 0.52, 1]},
            "coffee_machine": {"color": [0.22, 0.22, 0.26, 1]},
            "coffee_machine_trim": {"color": [0.85, 0.2, 0.2, 1]},
            "coffee_stream": {"color": [0.42, 0.25, 0.12, 0.85]},
            "coffee_press_pad": {"color": [0.12, 0.12, 0.14, 1]},
            "coffee_roll": {"color": [0.78, 0.6, 0.38, 1]},
            "coffee_wheel": {"color": [1, 0.72, 0.15, 1]},
            "coffee_apron": {"color": [0.2, 0.55, 0.38, 1]},
            "coffee_trousers": {"color": [0.22, 0.24, 0.32, 1]},
            "coffee_cap": {"color": [0.9, 0.25, 0.2, 1]},
            "coffee_shoe": {"color": [0.15, 0.12, 0.1, 1]},
            "coffee_cup_white": {"color": [0.96, 0.95, 0.92, 1]},
            "coffee_cup_red": {"color": [0.85, 0.25, 0.25, 1]},
            "coffee_cup_teal": {"color": [0.2, 0.7, 0.7, 1]},
            "coffee_cup_gold": {"color": [0.95, 0.75, 0.2, 1]},
            "coffee_cup_paint": {"color": [0.55, 0.3, 0.75, 1]},
            "coffee_lid": {"color": [0.25, 0.2, 0.18, 1]},
            "coffee_drink": {"color": [1, 1, 1, 1]},
            "coffee_sleeve": {"color": [0.72, 0.55, 0.35, 1]},
            "coffee_station_lid": {"color": [0.3, 0.3, 0.35, 0.8]},
            "coffee_station_coffee": {"color": [0.5, 0.3, 0.15, 0.8]},
            "coffee_station_sleeve": {"color": [0.8, 0.6, 0.35, 0.8]},
            "coffee_station_look": {"color": [0.6, 0.8, 1, 0.7]},
            "coffee_post": {"color": [0.85, 0.85, 0.88, 1]},
            "coffee_obstacle": {"color": [0.9, 0.2, 0.15, 1]},
            "coffee_piece": {"color": [0.95, 0.45, 0.2, 1]},
            "coffee_arm": {"color": [0.95, 0.65, 0.1, 1]},
            "coffee_sell": {"color": [0.2, 0.75, 0.3, 0.7]},
            "coffee_endline": {"color": [1, 1, 1, 1], "texture": "coffee_track_stripes"},
            "coffee_finish": {"color": [0.15, 0.15, 0.15, 1]},
            "coffee_bill": {"color": [1, 1, 1, 1]},
            "coffee_skin": {"color": [0.98, 0.8, 0.65, 1]},
            "coffee_glove": {"color": [0.98, 0.98, 0.97, 1]},
            "coffee_shirt": {"color": [0.25, 0.45, 0.85, 1]},
            "coffee_win": {"color": [1, 0.85, 0.2, 1]},
            "coffee_crate": {"color": [0.7, 0.5, 0.3, 1]},
        },
        "models": scenegen.model_assets("coffee"),
        "skies": {
            # The run is small (a cup is 7 cm): fog starts a few units ahead so the far track melts away.
            "coffee_sky_latte": {"top": [0.62, 0.78, 0.95, 1], "bottom": [0.98, 0.92, 0.82, 1], **COFFEE_FOG},
            "coffee_sky_mint": {"top": [0.45, 0.82, 0.78, 1], "bottom": [0.92, 0.98, 0.94, 1], **COFFEE_FOG},
            "coffee_sky_dusk": {"top": [0.35, 0.3, 0.6, 1], "bottom": [0.98, 0.7, 0.55, 1], **COFFEE_FOG},
            "coffee_sky_berry": {"top": [0.75, 0.45, 0.7, 1], "bottom": [0.98, 0.85, 0.9, 1], **COFFEE_FOG},
        },
    }


def cup_template():
    model = obj("Model", children=[
        shape("Body", "cylinder", "coffee_cup_white", (0, 0.035, 0), (0.028, 0.035, 0.028)),
        shape("Lid", "cylinder", "coffee_lid", (0, 0.072, 0), (0.032, 0.004, 0.032), active=False),
        shape("Coffee", "cylinder", "coffee_drink", (0, 0.066, 0), (0.026, 0.002, 0.026), active=False),
        shape("Sleeve", "cylinder", "coffee_sleeve", (0, 0.035, 0), (0.031, 0.014, 0.031), active=False),
    ])
    return {
        "assets": ["assets/coffee.json"],
        "name": "Cup", "tag": "nail",
        "components": [
            box((0.05, 0.08, 0.05), (0, 0.04, 0)),
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "Animator", "poses": [{"parameter": "start", "target": "Model", "scale": [1.25, 1.25, 1.25],
                                            "duration": 0.08}]},
            {"type": "nailCtr", "Lid": ref("Model/Lid"), "sleve": ref("Model/Sleeve"), "coffee": ref("Model/Coffee")},
            {"type": "ChildMove", "enabled": False},
        ],
        "children": [model],
    }


def sticker_template():
    return {
        "assets": ["assets/coffee.json"],
        "name": "Sticker", "tag": "stick", "rotation": [90, 0, 0], "scale": [0.014, 0.014, 0.014],
        "components": [
            {"type": "SpriteRenderer"},
            box((1, 1, 0.3)),
            {"type": "stickCtr", "speed": 0.45,
             "clr": [[1, 0.3, 0.4, 1], [0.3, 0.6, 1, 1], [1, 0.85, 0.2, 1], [0.4, 0.9, 0.5, 1]],
             "spr": [{"asset": "coffee_sticker_star"}, {"asset": "coffee_sticker_dot"}]},
        ],
    }


def piece_template(kind):
    return {
        "assets": ["assets/coffee.json"],
        "name": "Piece", "scale": [0.02, 0.02, 0.02],
        "components": [mesh(kind, "coffee_piece"), box((1, 1, 1)), {"type": "Rigidbody", "mass": 1}],
        # A puff where the cup burst, left behind in the world as the piece flies off.
        "children": [{"name": "Puff", "components": [{
            "type": "ParticleEmitter", "burst": 5, "lifetime": 0.45, "lifetimeSpread": 0.3, "speed": 0.25,
            "speedSpread": 0.6, "spread": 90, "drag": 3, "startSize": 0.03, "endSize": 0.07,
            "startColor": [1, 1, 1, 0.85], "endColor": [1, 1, 1, 0], "shape": "round", "maxParticles": 5}]}],
    }


# ---- level pieces ----------------------------------------------------------

def gate(name, tag, material, x, z, width, extra=None, children=None):
    """A trigger volume over part of the track, drawn as a thin tinted panel with posts."""
    posts = [shape(f"Post{i}", "cube", "coffee_post", (s * width / 2, 0.07, 0), (0.01, 0.14, 0.01))
             for i, s in enumerate((-1, 1))]
    top = shape("Top", "cube", material, (0, 0.13, 0), (width, 0.02, 0.03))
    floor = shape("Floor", "cube", material, (0, 0.001, 0), (width, 0.002, 0.06))
    comps = [box((width, LOW[1], 0.06), (0, LOW[0], 0), trigger=True)] + (extra or [])
    return obj(name, (x, 0, z), comps, [floor, top] + posts + (children or []), tag=tag)


def loose_cup(i, x, z):
    return obj(f"Cup{i}", (x, 0, z), prefab=str(CUP))


def arm_station(name, kind, x, z, width):
    arm = obj("Arm", (0.15 if x > 0 else -0.15, 0.2, 0), [
        {"type": "Animator", "poses": [{"parameter": "takecoffee", "target": ".", "rotation": [0, 0, 25 if x > 0 else -25],
                                        "offset": [0, 0.04, 0], "duration": 0.3}]}], [
        shape("Beam", "cube", "coffee_arm", (-0.06 if x > 0 else 0.06, 0, 0), (0.14, 0.025, 0.025)),
        obj("ClonePos", (-0.13 if x > 0 else 0.13, -0.03, 0)),
    ])
    pole = shape("Pole", "cube", "coffee_arm", (0.15 if x > 0 else -0.15, 0.1, 0), (0.025, 0.2, 0.025))
    station = {"type": kind, "ArmHand": ref(f"{name}/Arm"), "ClonePos": ref(f"{name}/Arm/ClonePos")}
    return name, (x, 0, z), width, station, [pole, arm]


def splash(name, position):
    """Drops that spray up where the coffee stream meets the track."""
    return obj(name, position, [{"type": "ParticleEmitter", "rate": 18, "lifetime": 0.45, "lifetimeSpread": 0.4,
                                 "speed": 0.35, "speedSpread": 0.5, "spread": 40, "gravity": 2.5, "startSize": 0.014,
                                 "endSize": 0.005, "startColor": [0.48, 0.3, 0.15, 1], "endColor": [0.48, 0.3, 0.15, 0],
                                 "shape": "round", "maxParticles": 24}])


def dressing(kind, width):
    """What a fill station looks like over its gate: a tap, a lid press, a sleeve roll."""
    w = min(width, 0.14)
    if kind == "coffee":
        return [shape("Machine", "cube", "coffee_machine", (0, 0.19, 0), (w * 0.8, 0.07, 0.06)),
                shape("Trim", "cube", "coffee_machine_trim", (0, 0.17, -0.031), (w * 0.8, 0.012, 0.004)),
                shape("Spout", "cylinder", "coffee_steel", (0, 0.145, 0), (0.014, 0.012, 0.014)),
                shape("Stream", "cylinder", "coffee_stream", (0, 0.075, 0), (0.006, 0.06, 0.006)),
                splash("Splash", (0, 0.004, 0))]
    if kind == "lid":
        return [shape("Housing", "cube", "coffee_machine", (0, 0.2, 0), (w * 0.5, 0.03, 0.05)),
                shape("Piston", "cylinder", "coffee_steel", (0, 0.16, 0), (0.012, 0.03, 0.012)),
                shape("Head", "cube", "coffee_press_pad", (0, 0.105, 0), (w * 0.7, 0.02, 0.045)),
                shape("Lid", "cylinder", "coffee_lid", (0, 0.092, 0), (0.032, 0.004, 0.032))]
    return [shape("Roll", "cylinder", "coffee_roll", (0, 0.16, 0), (0.03, w * 0.45, 0.03), rotation=(0, 0, 90)),
            shape("Core", "cylinder", "coffee_steel_dark", (0, 0.16, 0), (0.012, w * 0.5, 0.012), rotation=(0, 0, 90))]


def saw():
    """A toothed blade over a red housing, facing the runner."""
    teeth = []
    for t in range(8):
        a = t * 45
        teeth.append(shape(f"Tooth{t}", "cube", "coffee_steel_dark",
                           (0.047 * math.cos(math.radians(a)), 0.047 * math.sin(math.radians(a)), 0),
                           (0.012, 0.012, 0.006), rotation=(0, 0, a + 45)))
    blade = obj("Blade", (0, 0.055, 0), children=[
        shape("Disc", "cylinder", "coffee_steel", (0, 0, 0), (0.09, 0.004, 0.09), rotation=(90, 0, 0)),
        shape("Hub", "cylinder", "coffee_machine", (0, 0, 0), (0.02, 0.006, 0.02), rotation=(90, 0, 0))] + teeth)
    return [shape("Housing", "cube", "coffee_machine_trim", (0, 0.02, 0), (0.14, 0.04, 0.05)), blade]


def station(level_path, i, entry):
    kind, x, z = entry[:3]
    name = f"{kind.capitalize()}{i}"
    path = f"{level_path}/{name}"
    if kind in ("lid", "coffee", "sleeve"):
        tag = {"lid": "temp", "coffee": "coffee", "sleeve": "sleve"}[kind]
        width = 0.3 if x == 0 else 0.14
        return gate(name, tag, f"coffee_station_{kind}", x, z, width, children=dressing(kind, width))
    if kind.startswith("look"):
        n = int(kind[4:])
        tag = "cupChange" if n == 1 else f"cupChange{n - 1}"
        side = 0.3 if x >= 0 else -0.3
        display = obj("cup2", (side - x, 0.05, 0), [mesh("cylinder", CUP_LOOKS[n])], scale=(0.03, 0.035, 0.03))
        return gate(name, tag, "coffee_station_look", x, z, 0.14, [{"type": "cupChange"}], [display])
    if kind == "brush":
        brush = obj("Brush", (0, -0.03, 0), [mesh("cube", PAINT), box((1, 1, 1))], tag="brush",
                    scale=(0.26, 0.02, 0.02))
        frame = shape("Frame", "cube", "coffee_post", (0, 0.03, 0), (0.3, 0.01, 0.01))
        return obj(name, (x, 0.1, z), [{"type": "brushctr", "mat": {"asset": PAINT}}], [frame, brush])
    if kind == "stickers":
        return obj(name, (x, 0.17, z), [{"type": "stickinstant", "stick": {"template": str(STICKER)}}],
                   [shape("Nozzle", "cylinder", "coffee_post", (-0.017, 0.02, 0.015), (0.05, 0.01, 0.05))])
    if kind in ("arm", "armstop"):
        comp = "takecoffee" if kind == "arm" else "takecoffeeStop"
        width = 0.12 if kind == "arm" else 0.34
        n, pos, w, st, kids = arm_station(path, comp, x, z, width)
        return obj(name, pos, [box((w, LOW[1], 0.06), (0, LOW[0], 0), trigger=True), st], kids)
    parts = [{"template": str(p)} for p in PIECES]
    if kind == "block":
        return obj(name, (x, 0, z), [box((0.14, 0.1, 0.05), (0, 0.05, 0)),
                                     {"type": "rotatobstackle", "nailsparts": parts, "tr": ref(path)},
                                     {"type": "SpillCause", "what": "a saw"}],
                   saw(), tag="obstacle")
    if kind == "wheel":
        bars = []
        for b in range(4):
            bars.append(obj(f"Bar{b}", rotation=(b * 90, 0, 0), children=[
                obj("Paddle", (0, 0, 0.06), [box((1, 1, 1)),
                                             {"type": "rotatobstackle", "nailsparts": parts, "tr": ref(path)},
                                             mesh("cube", "coffee_wheel")],
                    tag="obstacle", scale=(0.14, 0.012, 0.1))]))
        axle = shape("Axle", "cylinder", "coffee_post", (0, 0, 0), (0.01, 0.1, 0.01), rotation=(0, 0, 90))
        hub = shape("Hub", "cylinder", "coffee_steel_dark", (0, 0, 0), (0.05, 0.025, 0.05), rotation=(0, 0, 90))
        return obj(name, (x, 0.13, z), [{"type": "rotateObstacle", "nailsparts": parts, "tr": ref(path)},
                                        {"type": "SpillCause", "what": "a paddle wheel"}],
                   [axle, hub] + bars)
    raise ValueError(f"unknown station kind {kind!r}")


def track():
    length = TRACK_END_Z - (START_Z - 1)
    mid = (TRACK_END_Z + START_Z - 1) / 2
    return obj("Track", (0, -0.01, mid), [mesh("cube", "coffee_track"), box((1, 1, 1))],
               scale=(TRACK_HALF_WIDTH * 2, 0.02, length))


def finish_stretch(level_path, cash):
    items = [
        obj("EndLine", (0, 0, ENDLINE_Z), [box((0.5, LOW[1], 0.04), (0, LOW[0], 0), trigger=True)],
            [shape("Stripe", "cube", "coffee_endline", (0, 0.001, 0), (TRACK_HALF_WIDTH * 2, 0.002, 0.06))],
            tag="endline"),
        obj("EndLineTop", (0, 0, ENDLINE_Z), [box((0.5, HIGH[1], 0.04), (0, HIGH[0], 0), trigger=True)],
            tag="endline"),
        gate("Sell", "sell", "coffee_sell", 0, SELL_Z, 0.3),
        obj("WinTray", (0, 0, WIN_OBJECT_Z), [box((0.1, 0.04, 0.04), (0, 0.02, 0))],
            [shape("Tray", "cube", "coffee_win", (0, 0.01, 0), (0.1, 0.02, 0.04))], tag="win"),
    ]
    for i, worth in enumerate(cash):
        items.append(obj(f"Cash{i}", (0, 0, CASH_Z[i]),
                         [box((0.2, HIGH[1], 0.05), (0, HIGH[0], 0), trigger=True), {"type": "CountCash", "Cash": worth}],
                         [shape("Bill", "cube", "coffee_bill", (0, 0.25, 0), (0.06, 0.005, 0.03), rotation=(0, 20 * i, 0))],
                         tag="cash"))
    items.append(obj("Finish", (0, 0, FINISH_Z), [box((0.5, HIGH[1], 0.04), (0, HIGH[0], 0), trigger=True)],
                     [shape("Banner", "cube", "coffee_finish", (0, 0.001, 0), (TRACK_HALF_WIDTH * 2, 0.002, 0.05))],
                     tag="Finish"))
    items.append(obj("Money", (0, 0, SPOT_Z - 0.02), [box((0.3, HIGH[1], 0.04), (0, HIGH[0], 0), trigger=True)],
                     tag="money"))
    return items


def level(index, table):
    path = f"Levels/Level{index + 1}"
    children = [track()]
    children += [loose_cup(i, x, z) for i, (x, z) in enumerate(table["cups"])]
    children += [station(path, i, s) for i, s in enumerate(table["stations"])]
    children += finish_stretch(path, table["cash"])
    return obj(f"Level{index + 1}", active=False, children=children)


def tower():
    # The climb aims 5 pieces above the last revealed one: the tower must hold
    # the pieces the richest level reveals, plus 6.
    richest = max(sum(t["cash"]) for t in LEVELS)
    assert TOWER_PIECES >= richest // 3 + 6, "the money tower is too short for the cash a level gives"
    # Each piece's transform sits 5 pieces below its visual, so the climb toward
    # piece MoneyUp + 5 ends standing on the revealed top.
    pieces = []
    for i in range(TOWER_PIECES):
        y = PIECE_HEIGHT * (i - 5)
        pieces.append(obj(f"Piece{i}", (0, y, 0), active=False, children=[
            shape("Stack", "cube", "coffee_bill", (0, PIECE_HEIGHT * 5.5, 0), (0.09, PIECE_HEIGHT * 0.9, 0.06))]))
    return obj("Tower", (0, 0, SPOT_Z), children=pieces)


# ---- scene -----------------------------------------------------------------

def label(name, text, anchor, offset, size, font=48, color=(1, 1, 1, 1), active=True, outline=0):
    """Outlined labels read over the sky, the track and the grass alike."""
    text_ = scenegen.text(text, font, color, alignment=None, outline=outline, outline_color=(0.22, 0.13, 0.07, 1))
    return obj(name, components=[rect(anchor, offset, size, pivot=(0.5, 0.5)), text_], active=active)


def button(name, text, offset, method, target="GameManager", type_="UiManager", arg=None, size=(360, 110),
           color=(0.95, 0.55, 0.2, 1)):
    return scenegen.button(name, rect((0.5, 0.5), offset, size), image(color, "common_button"),
                           [binding(target, type_, method, arg)],
                           label("Label", text, (0.5, 0.5), (0, 0), size, font=44))


def panel(name, children, active, color=(0.1, 0.08, 0.06, 0.0)):
    return obj(name, components=[rect(), image(color)], children=children, active=active)


def progress_bar():
    """How far the run has come toward the level's end line, under the cup count."""
    fill = {"type": "FeedbackProgress", "runners": [ref("Runner")] * len(LEVELS),
            "finishes": [ref(f"Levels/Level{i + 1}/EndLine") for i in range(len(LEVELS))]}
    return obj("Progress", components=[rect((0.5, 1), (0, -160), (360, 26), pivot=(0.5, 0.5)),
                                       image((0.1, 0.08, 0.06, 0.45))], children=[
        obj("Fill", components=[rect((0.5, 0.5), (0, 0), (352, 18), pivot=(0.5, 0.5)),
                                image((0.45, 1, 0.5, 1), fillMethod="horizontal", fillAmount=0), fill])])


def canvas():
    start = panel("StartPanel", [
        # A tap anywhere below the pause button starts too: a first-time player taps
        # the track as often as the button. First, so every control draws over it.
        obj("TapAnywhere", components=[rect((0.5, 0), (0, 0), (720, 1280 - START_TAP_TOP), pivot=(0.5, 0)),
                                       scenegen.on_click([binding("GameManager", "UiManager", "startgame")])]),
        label("Title", "Coffee Run", (0.5, 0.5), (0, 330), (640, 120), font=80, outline=5),
        scenegen.announced(label("LevelText", "Level 1", (0.5, 0.5), (0, 220), (400, 80), font=56, outline=4)),
        # Between the level number and the runner, which the play button covers.
        label("Hint", "Drag to steer. Fill cups at the stations and dodge the saws!",
              (0.5, 0.5), (0, 70), (660, 110), font=34, outline=4),
        # Below the runner, so the player sees who runs.
        button("Play", "TAP TO PLAY", (0, -480), "startgame", size=(440, 120)),
        # In the top band, clear of the taps that start the run.
        scenegen.button("Home", rect((1, 1), (-30, -30), (180, 90), pivot=(1, 1)),
                        image((0.5, 0.5, 0.55, 1), "common_button"), [binding("GameManager", "UiManager", "Home")],
                        label("Label", "HOME", (0.5, 0.5), (0, 0), (180, 90), font=40)),
    ], True)
    play = panel("GameplayPanel", [
        label("CupCount", "1 $", (0.5, 1), (0, -90), (300, 90), font=64, outline=5),
        label("Cash", "0", (1, 1), (-110, -90), (180, 70), font=44, color=(0.5, 1, 0.55, 1), outline=4),
        # The stored total beside the run's own count: named, or a player takes it for a second score.
        label("CashCaption", "TOTAL $", (1, 1), (-115, -148), (220, 54), font=36, color=(0.5, 1, 0.55, 1),
              outline=3),
        label("PopUp", "0$", (0.5, 0.5), (0, 260), (240, 90), font=60, color=(1, 0.9, 0.3, 1), active=False,
              outline=4),
        button("Skip", "SKIP LEVEL", (0, -560), "WatchVideoToSkipLevel", type_="SandwichStack.SkipLevelOnVideo",
               size=(300, 90), color=(0.3, 0.6, 0.95, 1)),
        progress_bar(),
        # The first run shows a hand dragging side to side, until the first touch.
        {"name": "GestureHint", "prefab": "prefabs/gesture_hint.json", "components": [
            {"type": "GestureHint", "game": "Coffee", "gesture": "drag", "from": [-150, -400], "to": [150, -400]}]},
    ], False)
    lose = panel("LosePanel", [
        scenegen.announced(label("Title", "Spilled!", (0.5, 0.5), (0, 260), (600, 120), font=80, outline=5)),
        # What the cup ran into, written when it happens.
        scenegen.announced(label("Reason", "", (0.5, 0.5), (0, 150), (660, 90), font=40, outline=4)),
        button("Retry", "RETRY", (0, -120), "btn_retry"),
        button("Home", "HOME", (0, -260), "Home", color=(0.5, 0.5, 0.55, 1)),
    ], False, color=(0.1, 0.05, 0.05, 0.6))
    win = panel("WinPanel", [
        scenegen.announced(label("Title", "Level complete!", (0.5, 0.5), (0, 330), (640, 120), font=72, outline=5)),
        # What the run brought in, written at the win: the more cups, the more cash.
        scenegen.announced(label("Earnings", "", (0.5, 0.5), (0, 210), (680, 80), font=44, color=(0.5, 1, 0.55, 1),
                                 outline=4)),
        button("Next", "NEXT", (0, -60), "nextlvl"),
        button("Reward", "+50 CASH (VIDEO)", (0, -190), "ClaimReward", size=(460, 110), color=(0.3, 0.75, 0.4, 1)),
        button("Rate", "RATE US", (0, -320), "openrate", arg=STORE_PACKAGE, color=(0.95, 0.8, 0.2, 1)),
        button("Home", "HOME", (0, -450), "Home", color=(0.5, 0.5, 0.55, 1)),
    ], False, color=(0.05, 0.08, 0.1, 0.6))
    effects = [label("EffectWin", "YUMMY!", (0.5, 0.5), (0, 420), (600, 140), font=96, color=(1, 0.85, 0.2, 1),
                     active=False, outline=6)]
    # Confetti falls over the win while the win effect shows.
    effects[0]["children"] = [obj("Confetti", prefab="prefabs/confetti.json")]
    effects += [label(f"CashAnim{i}", "+$", (0.5, 0.5), (-160 + 160 * i, 120 + 40 * (i % 2)), (140, 80), font=60,
                      color=(0.45, 1, 0.5, 1), active=False, outline=4) for i in range(3)]
    return scenegen.canvas([start, play, lose, win] + effects)


def person():
    """A barista from primitives: legs and shoes, shirt and apron, arms reaching
    forward to the cups, a head under a red cap. Faces +z, the way it runs."""
    body = []
    for side, x in (("L", -1), ("R", 1)):
        body += [shape(f"Leg{side}", "capsule", "coffee_trousers", (0.014 * x, 0.032, 0), (0.016, 0.03, 0.016)),
                 shape(f"Shoe{side}", "cube", "coffee_shoe", (0.014 * x, 0.004, 0.006), (0.018, 0.008, 0.026)),
                 shape(f"Arm{side}", "capsule", "coffee_shirt", (0.031 * x, 0.108, 0.024), (0.013, 0.028, 0.013),
                       rotation=(70, 0, 0)),
                 shape(f"Hand{side}", "sphere", "coffee_glove", (0.031 * x, 0.1, 0.052), (0.016, 0.016, 0.016))]
    return body + [
        shape("Torso", "cylinder", "coffee_shirt", (0, 0.095, 0), (0.046, 0.035, 0.034)),
        shape("Apron", "cube", "coffee_apron", (0, 0.088, 0.016), (0.038, 0.05, 0.006)),
        shape("Head", "sphere", "coffee_skin", (0, 0.163, 0), (0.042, 0.042, 0.042)),
        shape("Cap", "sphere", "coffee_cap", (0, 0.177, 0), (0.045, 0.024, 0.045)),
        shape("Brim", "cube", "coffee_cap", (0, 0.178, 0.024), (0.036, 0.004, 0.022)),
    ]


def runner():
    main_cup = obj("MainCup", (0, 0, 0), prefab=str(CUP), components=[{"type": "nailCtr", "mainNail": True}],
                   children=[obj("Character", (0, 0, -0.1), [{"type": "Animator", "poses": [
                       {"parameter": "idle", "target": ".", "offset": [0, 0, 0.02], "duration": 0.3},
                       {"parameter": "win", "target": ".", "rotation": [0, 180, 0], "duration": 0.5}]}], [
                   ] + person())])
    return obj("Runner", (0, 0, START_Z), [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        box((0.1, HIGH[1] - 0.04, 0.1), (0, HIGH[0], 0), trigger=True),
        {"type": "playerCtr", "Player": ref("Runner"), "CupPos": ref("FinishArea/CupPos"),
         "PlayerPositionSet": ref("FinishArea/PlayerPositionSet"),
         "Money": [ref(f"FinishArea/Tower/Piece{i}") for i in range(TOWER_PIECES)],
         "Cupmaterial": [{"asset": m} for m in CUP_LOOKS],
         "PlayerAnim": ref("Runner/MainCup/Character"), "PlayerPos": [ref("FinishArea/Spot")],
         "CameraAnim": ref("CameraRig/Main Camera"), "speed": STEER_GAIN, "speedForward": RUN_SPEED,
         "CountTxtAnimObject": ref("Canvas/GameplayPanel/PopUp"), "CupCountTxt": ref("Canvas/GameplayPanel/CupCount"),
         "CountTxtAnim": ref("Canvas/GameplayPanel/PopUp")},
        {"type": "PlayerTigger", "CountCashTxt": ref("Canvas/GameplayPanel/Cash"),
         "cashAnim1": ref("Canvas/CashAnim0"), "cashAnim2": ref("Canvas/CashAnim1"), "cashAnim3": ref("Canvas/CashAnim2")},
    ], [main_cup], tag="Player")


def decor():
    arms, cubes = [], []
    for i in range(DECOR_COUNT):
        side = -1 if i % 2 == 0 else 1
        z = DECOR_Z0 + i * DECOR_STEP
        arms.append(obj(f"Arm{i}", (side * 0.36, 0, z), children=[
            shape("Base", "cylinder", "coffee_arm", (0, 0.02, 0), (0.06, 0.02, 0.06)),
            shape("Upper", "cube", "coffee_arm", (0, 0.12, 0), (0.025, 0.2, 0.025), rotation=(0, 0, -side * 15))]))
        cubes.append(shape(f"Cube{i}", "cube", "coffee_crate", (-side * 0.36, 0.04, z + 0.6), (0.08, 0.08, 0.08),
                           rotation=(0, 17 * i, 0)))
    kerbs = []
    length = TRACK_END_Z - (START_Z - 1)
    count = int(length / KERB_STEP)
    for k in range(count):
        z = START_Z - 1 + KERB_STEP * (k + 0.5)
        for side, x in (("L", -1), ("R", 1)):
            kerbs.append(shape(f"Kerb{side}{k}", "cube", "coffee_kerb_red" if k % 2 == 0 else "coffee_kerb_white",
                               (x * (TRACK_HALF_WIDTH + 0.015), 0.008, z), (0.03, 0.03, KERB_STEP)))
    return obj("Scenery", children=[
        shape("Ground", "cube", "coffee_ground", (0, -0.06, 3.5), (6, 0.05, 24)),
        obj("Kerbs", children=kerbs),
        obj("Arms", children=arms), obj("Cubes", children=cubes)])


def scene():
    levels = [level(i, t) for i, t in enumerate(LEVELS)]
    sounds = [{"name": n, "volume": v, "clip": {"asset": n}, "pitch": 1}
              for n, v in [("col", 0.6), ("hit", 0.7), ("con", 0.8), ("win", 0.9), ("lose", 0.8),
                           ("collect_cube", 0.7)]]
    cam_pos = (CAMERA_OFFSET[0], CAMERA_OFFSET[1], START_Z + CAMERA_OFFSET[2])
    objects = [
        obj("AdsManager", components=[{"type": "AdsManager"}]),
        obj("SoundManager", components=[{"type": "SoundManager", "sounds": sounds}]),
        obj("Haptics", components=[{"type": "HapticsController"}]),
        # From high at the side, so fronts, tops and flanks of the props read apart.
        obj("Light", rotation=(45, -50, 0), components=[{"type": "Light", "color": [1, 0.97, 0.9, 1], "intensity": 1.1,
                                                          "shadowDistance": 3}]),
        obj("CameraRig", cam_pos, [{"type": "camFollow", "speed": CAMERA_FOLLOW, "winfollow": ref("FinishArea/WinView")}],
            [obj("Main Camera", rotation=(CAMERA_TILT, 0, 0), tag="MainCamera", components=[
                {"type": "Camera", "fieldOfView": 60, "near": 0.02, "far": 100},
                {"type": "Animator", "poses": [
                    {"parameter": "cameraup", "target": ".", "offset": [0, 0.12, -0.1], "rotation": [8, 0, 0],
                     "duration": 0.8},
                    {"parameter": "cameradown", "target": ".", "offset": [0, -0.1, 0.05], "rotation": [-6, 0, 0],
                     "duration": 0.8}]}])]),
        obj("Hand", (0.01, 0.05, START_Z), [{"type": "HandMove", "Player": ref("Runner"), "speed": HAND_SPEED}],
            [shape("Glove", "sphere", "coffee_glove", (0, 0, -0.06), (0.025, 0.025, 0.025))], tag="hand"),
        runner(),
        obj("FinishArea", children=[
            obj("Spot", (0, 0, SPOT_Z)),
            obj("PlayerPositionSet", (0, 0, ENDLINE_Z)),
            obj("CupPos", (0.3, 0.02, SELL_Z + 1.2), children=[
                shape("Counter", "cube", "coffee_crate", (0, -0.03, 0), (0.12, 0.04, 0.12))]),
            obj("WinView", (0, 0.62, SPOT_Z - 0.95)),
            tower(),
        ]),
        decor(),
        obj("Levels", children=levels),
        canvas(),
        obj("GameManager", components=[
            {"type": "gamemanager", "LevelsContenu": [ref(f"Levels/Level{i + 1}") for i in range(len(LEVELS))],
             "Arms": [ref(f"Scenery/Arms/Arm{i}") for i in range(DECOR_COUNT)],
             "Cubes": [ref(f"Scenery/Cubes/Cube{i}") for i in range(DECOR_COUNT)]},
            {"type": "UiManager", "LevelText": ref("Canvas/StartPanel/LevelText"),
             "skb": [{"asset": s} for s in SKIES], "startpanel": ref("Canvas/StartPanel"),
             "gameplaypanel": ref("Canvas/GameplayPanel"), "losepanel": ref("Canvas/LosePanel"),
             "winpanel": ref("Canvas/WinPanel"), "mats": [{"asset": "coffee_track"}, {"asset": "coffee_track_edge"}],
             "txts": [{"asset": t} for t in TRACK_TEXTURES], "effectwin": ref("Canvas/EffectWin"),
             "spillReason": ref("Canvas/LosePanel/Reason"), "runEarnings": ref("Canvas/WinPanel/Earnings")},
            {"type": "SandwichStack.SkipLevelOnVideo", "skipButton": ref("Canvas/GameplayPanel/Skip"),
             "gameStart": True},
        ]),
        # Its button sits top left, clear of the counters; the win effect counts as the win's panel.
        scenegen.pause_menu(["Canvas/EffectWin", "Canvas/WinPanel", "Canvas/LosePanel"],
                           binding("GameManager", "UiManager", "Home"), (0, 1), (30, -30)),
        obj("Music", components=[{"type": "MusicPlayer", "clip": {"asset": "music_coffee"}, "volume": 0.5}]),
    ]
    return {"name": "Coffee", "sky": {"asset": SKIES[0]},
            "assets": ["assets/common.json", "assets/sounds.json", str(ASSETS)], "objects": objects}


def outputs():
    files = {SCENE: scene(), ASSETS: assets(), CUP: cup_template(), STICKER: sticker_template()}
    for path, kind in zip(PIECES, ["cube", "sphere"]):
        files[path] = piece_template(kind)
    return {p: json.dumps(d, indent=1) + "\n" for p, d in files.items()}


if __name__ == "__main__":
    sys.exit(scenegen.main(outputs(), "tools/coffee/gen.py"))

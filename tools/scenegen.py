"""What the level generators share: the pieces of the scene, template and asset files
they write, and their command line (rewrite the files, or --check that the committed
ones are what the tables make).

A generator finds it beside its own folder:

    sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
    import scenegen
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCREEN = (720, 1280)


def num(v):
    """Rounds away float noise so the file reads as the table does (2.0 is written 2)."""
    r = round(v, 4)
    return int(r) if r == int(r) else r


def keep_float(v):
    """Rounds away float noise; a float stays a float (2.0 is written 2.0)."""
    return round(v, 4)


def vec(values, number=num):
    return [number(v) for v in values]


def obj(name, position=None, components=None, children=None, tag=None, active=True, rotation=None, scale=None,
        prefab=None, number=num):
    """A scene object with only the keys that differ from their defaults."""
    o = {"name": name}
    if prefab:
        o["prefab"] = prefab
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = vec(position, number)
    if rotation is not None:
        o["rotation"] = vec(rotation, number)
    if scale is not None:
        o["scale"] = vec(scale, number)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(path, index=None):
    r = {"ref": path}
    if index is not None:
        r["index"] = index
    return r


# The model each built-in shape draws with each material (tools/art/ makes them; each
# game's asset file lists its own). One model per pair: a part that needs another look
# has a material of its own.
MODELS = {
    ("cube", "sandwich_bread"): "sandwich_bread", ("cube", "sandwich_cheese"): "sandwich_cheese",
    ("cylinder", "sandwich_ham"): "sandwich_ham", ("cylinder", "sandwich_tomato"): "sandwich_tomato",
    ("cube", "sandwich_lettuce"): "sandwich_lettuce", ("cylinder", "sandwich_egg_white"): "sandwich_egg_white",
    ("cylinder", "sandwich_yolk"): "sandwich_yolk", ("cube", "sandwich_bacon"): "sandwich_bacon",
    ("cylinder", "sandwich_cucumber"): "sandwich_cucumber",
    ("cylinder", "sandwich_cucumber_skin"): "sandwich_cucumber_skin", ("cylinder", "sandwich_onion"): "sandwich_onion",
    ("cylinder", "sandwich_salami"): "sandwich_salami", ("cube", "sandwich_avocado"): "sandwich_avocado",
    ("cylinder", "sandwich_pickle"): "sandwich_pickle", ("cylinder", "sandwich_plate"): "sandwich_plate",
    ("cube", "sandwich_board"): "sandwich_board", ("cube", "sandwich_table"): "sandwich_table",

    ("capsule", "stack_shirt"): "stack_character_torso", ("capsule", "stack_shirt2"): "stack_character_torso",
    ("sphere", "stack_skin"): "stack_character_head", ("capsule", "stack_skin"): "stack_character_arm",
    ("cylinder", "stack_pancake"): "stack_pancake", ("cylinder", "stack_pancake_top"): "stack_pancake_top",
    ("cylinder", "stack_tomato"): "stack_tomato", ("cube", "stack_cheese"): "stack_cheese",
    ("cylinder", "stack_cheese"): "stack_cheese_round", ("cylinder", "stack_lettuce"): "stack_lettuce",
    ("cube", "stack_lettuce"): "stack_lettuce_square", ("cylinder", "stack_egg_white"): "stack_egg_white",
    ("sphere", "stack_yolk"): "stack_yolk", ("cube", "stack_chicken"): "stack_chicken",
    ("capsule", "stack_pepper"): "stack_pepper_red", ("capsule", "stack_pepper_green"): "stack_pepper_green",
    ("cylinder", "stack_shadow"): "stack_shadow", ("cube", "stack_marker"): "stack_box",
    ("cylinder", "stack_runner_plate"): "stack_runner_plate", ("cylinder", "stack_plate"): "stack_plate",
    ("sphere", "stack_bun"): "stack_bun", ("sphere", "stack_cherry"): "stack_cherry",
    ("cylinder", "stack_stem"): "stack_stem", ("sphere", "stack_cream"): "stack_cream",
    ("cylinder", "stack_cream"): "stack_nozzle", ("sphere", "stack_puff"): "stack_puff",
    ("cylinder", "stack_post"): "stack_post", ("cube", "stack_sweeper"): "stack_sweeper",
    ("cube", "stack_paddle"): "stack_paddle", ("cube", "stack_door"): "stack_door",
    ("cube", "stack_step_a"): "stack_step", ("cube", "stack_step_b"): "stack_step",
    ("cube", "stack_arm"): "stack_box", ("cube", "stack_beam"): "stack_box", ("cube", "stack_chair"): "stack_box",
    ("cube", "stack_table"): "stack_box", ("cube", "stack_finish"): "stack_box", ("cube", "stack_machine"): "stack_box",
    ("cylinder", "stack_machine"): "stack_cylinder", ("cylinder", "stack_machine_body"): "stack_machine",
    ("cube", "stack_track"): "stack_track", ("cube", "stack_rail"): "stack_rail", ("cube", "stack_grass"): "stack_grass",
    ("cylinder", "stack_trunk"): "stack_trunk", ("sphere", "stack_leaves"): "stack_leaves",
    ("sphere", "stack_rock"): "stack_rock",

    ("cylinder", "coffee_cup_white"): "coffee_cup", ("cylinder", "coffee_cup_red"): "coffee_cup",
    ("cylinder", "coffee_cup_teal"): "coffee_cup", ("cylinder", "coffee_cup_gold"): "coffee_cup",
    ("cylinder", "coffee_lid"): "coffee_lid", ("cylinder", "coffee_drink"): "coffee_drink",
    ("cylinder", "coffee_sleeve"): "coffee_sleeve", ("sphere", "coffee_skin"): "coffee_head",
    ("sphere", "coffee_glove"): "coffee_glove", ("sphere", "coffee_cap"): "coffee_cap",
    ("cube", "coffee_cap"): "coffee_brim", ("capsule", "coffee_shirt"): "coffee_capsule",
    ("cylinder", "coffee_shirt"): "coffee_torso", ("capsule", "coffee_trousers"): "coffee_capsule",
    ("cube", "coffee_apron"): "coffee_box", ("cube", "coffee_shoe"): "coffee_box", ("cube", "coffee_bill"): "coffee_bill",
    ("cube", "coffee_crate"): "coffee_crate", ("cube", "coffee_machine"): "coffee_machine",
    ("cylinder", "coffee_machine"): "coffee_cylinder", ("cube", "coffee_machine_trim"): "coffee_box",
    ("cylinder", "coffee_steel"): "coffee_cylinder", ("cube", "coffee_steel_dark"): "coffee_box",
    ("cylinder", "coffee_steel_dark"): "coffee_cylinder", ("cube", "coffee_post"): "coffee_box",
    ("cylinder", "coffee_post"): "coffee_cylinder", ("cylinder", "coffee_roll"): "coffee_cylinder",
    ("cylinder", "coffee_stream"): "coffee_cylinder", ("cube", "coffee_press_pad"): "coffee_box",
    ("cube", "coffee_arm"): "coffee_box", ("cylinder", "coffee_arm"): "coffee_cylinder",
    ("cube", "coffee_kerb_red"): "coffee_kerb", ("cube", "coffee_kerb_white"): "coffee_kerb",
    ("cube", "coffee_track"): "coffee_track", ("cube", "coffee_ground"): "coffee_ground",
    ("cube", "coffee_station_lid"): "coffee_pad", ("cube", "coffee_station_coffee"): "coffee_pad",
    ("cube", "coffee_station_sleeve"): "coffee_pad", ("cube", "coffee_station_look"): "coffee_pad",
    ("cube", "coffee_sell"): "coffee_pad", ("cube", "coffee_win"): "coffee_box", ("cube", "coffee_finish"): "coffee_box",
    ("cube", "coffee_endline"): "coffee_box", ("cube", "coffee_wheel"): "coffee_paddle",
    ("cube", "coffee_cup_paint"): "coffee_box", ("cube", "coffee_piece"): "coffee_box",
    ("sphere", "coffee_piece"): "coffee_sphere",

    ("cube", "minigames_table"): "tower_table_top", ("cylinder", "minigames_table"): "tower_table_leg",
    ("plane", "minigames_floor"): "tower_floor",
    ("cube", "minigames_block_light"): "tower_block", ("cube", "minigames_block_dark"): "tower_block",
}


def mesh(shape, material):
    r = {"type": "MeshRenderer", "mesh": shape, "material": {"asset": material}}
    if (shape, material) in MODELS:
        r["model"] = {"asset": MODELS[shape, material]}
    return r


def model_assets(game):
    """The asset file's `models` map: every model tools/art/ made for GAME."""
    return {p.stem: {"file": f"assets/models/{p.name}"} for p in sorted((ROOT / "assets" / "models").glob(game + "_*.glb"))}


def box(size, center=(0, 0, 0), trigger=False, number=num):
    c = {"type": "BoxCollider", "size": vec(size, number)}
    if any(center):
        c["center"] = vec(center, number)
    if trigger:
        c["isTrigger"] = True
    return c


# ---- UI ---------------------------------------------------------------------------
# Positions are pixels of the portrait screen; the defaults make a rect that covers it.

def rect(anchor=(0.5, 0.5), offset=(0, 0), size=SCREEN, pivot=None, number=num):
    return {"type": "UIRect", "anchor": vec(anchor, number), "pivot": vec(pivot or anchor, number),
            "offset": vec(offset, number), "size": vec(size, number)}


def announced(widget):
    """Marks the widget's text as one a screen reader is told, when it shows and when it changes."""
    for component in widget["components"]:
        if component["type"] == "UIText":
            component["announce"] = True
    return widget


def text(value, font, color=(1, 1, 1, 1), alignment="center", outline=0, outline_color=None, shadow=(3, 3)):
    """A UI text; an outline (with its colour and a shadow) makes it read over anything."""
    t = {"type": "UIText", "text": value, "fontSize": font, "color": list(color)}
    if alignment:
        t["alignment"] = alignment
    if outline:
        t.update({"outline": outline, "outlineColor": list(outline_color), "shadow": list(shadow)})
    return t


def image(color=(1, 1, 1, 1), sprite=None, **fields):
    i = {"type": "UIImage", "color": list(color)}
    if sprite:
        i["sprite"] = {"asset": sprite}
    i.update(fields)
    return i


def binding(target, type_, method, arg=None):
    """One call of a button's press: an operation of a component on the object at that path."""
    b = {"target": ref(target), "type": type_, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def on_click(bindings):
    return {"type": "UIButton", "onClick": bindings}


def button(name, frame, picture, bindings, caption):
    """A pressable widget: its rect, its image, the calls a press makes, and its caption object."""
    return {"name": name, "components": [frame, picture, on_click(bindings)], "children": [caption]}


def canvas(children, components=()):
    """The root of a scene's UI, covering the screen."""
    return {"name": "Canvas", "components": [rect(), *components], "children": children}


def pause_menu(hidden_by, home, corner=None, offset=None):
    """The pause control, for the end of a scene's objects so that its panel covers the game's own UI.
    HIDDEN_BY are the paths of the game's result panels: while one shows, the button is hidden.
    HOME is the binding of the game's own Home, which the panel's Home and the Escape key make.
    CORNER (anchor and pivot) and OFFSET move the button from the template's top right."""
    pause = {"name": "Pause", "prefab": "prefabs/pause_menu.json",
             "components": [{"type": "PauseMenu", "hiddenBy": [ref(path) for path in hidden_by], "home": [home]}]}
    if corner:
        place = {"type": "UIRect", "anchor": list(corner), "pivot": list(corner), "offset": list(offset)}
        pause["children"] = [{"name": "PauseButton", "components": [place]}]
    return pause


# ---- command line -----------------------------------------------------------------

def main(outputs, generator):
    """Writes each file of OUTPUTS ({path relative to the repository: text}), or with
    --check exits 1 naming those whose committed text differs."""
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text_ in outputs.items():
        full = ROOT / path
        if full.exists() and full.read_text(encoding="utf-8") == text_:
            continue
        if check:
            stale.append(path)
        else:
            full.write_text(text_, encoding="utf-8")
    for path in stale:
        print(f"{path} is stale: run python3 {generator}", file=sys.stderr)
    return 1 if stale else 0

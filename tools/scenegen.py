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


def mesh(shape, material):
    return {"type": "MeshRenderer", "mesh": shape, "material": {"asset": material}}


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


def pause_menu(hidden_by, corner=None, offset=None):
    """The pause control, for the end of a scene's objects so that its panel covers the game's own UI.
    HIDDEN_BY are the paths of the game's result panels: while one shows, the button is hidden.
    CORNER (anchor and pivot) and OFFSET move the button from the template's top right."""
    pause = {"name": "Pause", "prefab": "prefabs/pause_menu.json",
             "components": [{"type": "PauseMenu", "hiddenBy": [ref(path) for path in hidden_by]}]}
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

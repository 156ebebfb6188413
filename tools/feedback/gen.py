#!/usr/bin/env python3
"""Writes the shared feedback templates: the gesture hint's hand.

    python3 tools/feedback/gen.py          # rewrite the files
    python3 tools/feedback/gen.py --check  # exit 1 if a committed file is stale

The hand is a white cartoon glove pointing up, made of round pieces of the
common "round" sprite, each drawn first a little larger in the outline colour and
then in its own: the pieces read as one shape with one outline. The template's
rect is the fingertip: where it sits is the point the hand touches.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import scenegen  # noqa: E402
from scenegen import obj, rect, image  # noqa: E402

OUTLINE = (0.16, 0.14, 0.22, 1)
GLOVE = (1, 1, 1, 1)
CUFF = (0.35, 0.6, 0.95, 1)
OUTLINE_WIDTH = 7
FINGERTIP = (40, 40)

# (name, centre from the fingertip, size, colour), back to front; reference pixels.
PIECES = [
    ("Cuff", (22, -160), (78, 40), CUFF),
    ("Thumb", (-24, -104), (40, 66), GLOVE),
    ("Palm", (18, -108), (100, 96), GLOVE),
    ("Ring", (62, -72), (34, 46), GLOVE),
    ("Middle", (38, -62), (34, 50), GLOVE),
    ("Pinky", (80, -88), (28, 36), GLOVE),
    ("Finger", (0, -44), (38, 96), GLOVE),
]


def piece(name, centre, size, colour, grow=0):
    return obj(name, components=[rect(offset=centre, size=(size[0] + grow, size[1] + grow)),
                                 image(colour, "common_round")])


def hand():
    outline = [piece(name + "Outline", c, s, OUTLINE, OUTLINE_WIDTH * 2) for name, c, s, _ in PIECES]
    fill = [piece(name, c, s, colour) for name, c, s, colour in PIECES]
    ripple = obj("Ripple", components=[rect(size=FINGERTIP), image((1, 1, 1, 0), "common_ring")])
    root = obj("GestureHint", components=[
        rect(size=FINGERTIP),
        {"type": "GestureHint", "game": "", "gesture": "tap", "from": [0, 0], "to": [0, 0], "period": 1.6,
         "ripple": scenegen.ref("Ripple")},
    ], children=[ripple] + outline + fill)
    root["assets"] = ["assets/common.json"]
    return root


def outputs():
    return {"prefabs/gesture_hint.json": json.dumps(hand(), indent=1) + "\n"}


if __name__ == "__main__":
    sys.exit(scenegen.main(outputs(), "tools/feedback/gen.py"))

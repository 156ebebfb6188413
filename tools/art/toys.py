"""The toys' models: the snake's head (facing the camera, -z) and body, its eyes, the
spinner's hub and arm, and the floor (tools/art/tower.py's tiles in the toys' colours)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import WHITE  # noqa: E402

P = artlib.palette(belly="fff2b0", pupil="1d1d24", spot="d8efd0", cap="ffe07a", grout="efc9ae",
                   tile_a="ffe3cc", tile_b="fff4e4")


def snake_head(m):
    """A rounded head: the material gives its green, with a pale snout and nostrils."""
    m.box((0.8, 0.8, 0.8), WHITE, bevel=0.22, segments=4)
    m.box((0.62, 0.3, 0.1), P["belly"], center=(0, -0.2, -0.38), bevel=0.05)
    for x in (-0.1, 0.1):
        m.sphere(0.03, P["pupil"], center=(x, -0.08, -0.43), segments=8, rings=4)
    return "cube", ((-0.4, -0.4, -0.43), (0.4, 0.4, 0.4))


def snake_body(m):
    m.box((0.7, 0.7, 0.7), WHITE, bevel=0.2, segments=4)
    m.box((0.3, 0.04, 0.3), P["spot"], center=(0, 0.35, 0), bevel=0.04, rotation=(0, 45, 0))
    return "cube", ((-0.35, -0.35, -0.35), (0.35, 0.37, 0.35))


def eye(m):
    m.sphere(0.5, WHITE, segments=16, rings=10)
    m.sphere(0.3, P["pupil"], center=(0, 0.0, -0.3), scale=(1, 1, 0.7), segments=12, rings=6)
    m.sphere(0.09, WHITE, center=(0.09, 0.1, -0.5), segments=6, rings=4)
    return "sphere", ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))


def spinner_hub(m):
    m.cylinder(0.5, 1.6, WHITE, center=(0, -0.2, 0), bevel=0.12, segments=24)
    m.sphere(0.32, P["cap"], center=(0, 0.6, 0), scale=(1, 0.9, 1), segments=16, rings=8)
    return "cylinder", ((-0.5, -1.0, -0.5), (0.5, 0.89, 0.5))


def spinner_arm(m):
    """A rounded paddle bar with a soft stripe along its top."""
    m.box((2.0, 0.15, 0.3), WHITE, bevel=0.06, segments=3)
    m.box((1.7, 0.02, 0.08), (0.85, 0.92, 1.0, 1), center=(0, 0.075, 0), bevel=0.0)
    return "cube", ((-1.0, -0.075, -0.15), (1.0, 0.075, 0.15))


def floor(m):
    m.box((10, 0.05, 10), P["grout"], center=(0, -0.04, 0), bevel=0.0)
    for i in range(8):
        for j in range(8):
            m.box((1.18, 0.04, 1.18), P["tile_a" if (i + j) % 2 else "tile_b"],
                  center=(-4.375 + 1.25 * i, -0.02, -4.375 + 1.25 * j), bevel=0.0)
    return "plane"


if __name__ == "__main__":
    artlib.run({"toys_snake_head": snake_head, "toys_snake_body": snake_body, "toys_eye": eye,
                "toys_spinner_hub": spinner_hub, "toys_spinner_arm": spinner_arm, "toys_floor": floor})

"""The block tower's models: bevelled wooden blocks, the table and the tiled floor, at the
sizes the tower generator gives them (tools/minigames/gen.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import WHITE  # noqa: E402

P = artlib.palette(grain="d9cbb8", ring="e8dccb", knot="c4b29a", leg_foot="4a3526", grout="cfc8bc", tile_a="f7f3ea",
                   tile_b="e9f1f4")


def block(m):
    """A wooden block (light or dark by its material): grain along its top and sides, growth
    rings on its ends."""
    m.box((1.0, 0.5, 3.0), WHITE, bevel=0.06, segments=3)
    for i, x in enumerate((-0.28, 0.05, 0.3)):
        m.box((0.022, 0.506, 2.6 - 0.3 * i), P["grain"], center=(x, 0, 0.1 * i - 0.1), bevel=0.0)
    for i, y in enumerate((-0.12, 0.1)):
        m.box((1.006, 0.02, 2.5 - 0.4 * i), P["grain"], center=(0, y, 0.15 * i), bevel=0.0)
    for end in (-1, 1):
        for r in (0.07, 0.14):
            m.ring(r, 0.007, P["ring"], center=(0.12 * end, -0.04, end * 1.5), rotation=(90, 0, 0), segments=16,
                   sides=4, scale=(1.7, 1, 1))
    m.cylinder(0.06, 0.01, P["knot"], center=(0.18, 0.25, 0.7), bevel=0.0, segments=10, scale=(1, 1, 1.8))
    return "cube", ((-0.5, -0.25, -1.5), (0.5, 0.25, 1.5))


def table_top(m):
    """A chunky table top with a rounded edge and planks."""
    m.box((4.8, 0.6, 4.2), WHITE, bevel=0.12, segments=3)
    for x in (-1.2, 0.0, 1.2):
        m.box((0.03, 0.012, 4.0), (0.75, 0.7, 0.65, 1), center=(x, 0.3, 0), bevel=0.0)
    return "cube", ((-2.4, -0.3, -2.1), (2.4, 0.3, 2.1))


def table_leg(m):
    m.cylinder(0.5, 2.0, WHITE, radius_top=0.42, bevel=0.06, segments=16)
    m.cylinder(0.52, 0.14, P["leg_foot"], center=(0, -0.93, 0), bevel=0.04, segments=16)
    return "cylinder"


def floor(m):
    """Kitchen floor tiles in two soft tones on grout; flat, its top at y 0."""
    m.box((10, 0.05, 10), P["grout"], center=(0, -0.04, 0), bevel=0.0)
    for i in range(10):
        for j in range(10):
            m.box((0.94, 0.04, 0.94), P["tile_a" if (i + j) % 2 else "tile_b"], center=(-4.5 + i, -0.02, -4.5 + j),
                  bevel=0.0)
    return "plane"


if __name__ == "__main__":
    artlib.run({"tower_block": block, "tower_table_top": table_top, "tower_table_leg": table_leg,
                "tower_floor": floor})

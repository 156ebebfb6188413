"""The launcher's prop: the whole sandwich that spins above the game tiles, one model in
place of its five slices (scenes/launcher.json)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import sandwich  # noqa: E402

P = sandwich.P


def prop_sandwich(m):
    """Bread, lettuce, tomato, cheese and bread, stacked as the prop's slices were."""
    square = sandwich.rounded_square
    for y in (-0.3, 0.32):
        m.extrude_outline(square(1.0, 0.32), 0.3, P["crust"], center=(0, y, 0), bevel=0.1)
        m.extrude_outline(square(0.88, 0.26), 0.31, P["crumb"], center=(0, y, 0), bevel=0.06)
    leaf = [((1.1 + 0.1 * math.sin(9 * a)) * math.cos(a), (1.1 + 0.1 * math.sin(9 * a)) * math.sin(a))
            for a in (2 * math.pi * i / 40 for i in range(40))]
    m.extrude_outline(leaf, 0.08, P["lettuce"], center=(0, -0.1, 0), rotation=(0, 20, 0), bevel=0.03)
    m.cylinder(0.8, 0.08, P["tomato"], center=(0, 0.02, 0), bevel=0.03, segments=28)
    m.cylinder(0.68, 0.09, P["tomato_flesh"], center=(0, 0.02, 0), bevel=0.02, segments=28)
    m.extrude_outline(square(1.05, 0.08), 0.08, P["cheese"], center=(0, 0.12, 0), rotation=(0, 45, 0), bevel=0.03)
    m.bend(lambda x, y, z: (x, y + (0.03 * math.sin(4 * math.atan2(z, x)) if -0.05 < y < 0.16 and
                                     math.hypot(x, z) > 0.95 else 0), z))
    return "cube", ((-1.5, -1.5, -1.5), (1.5, 1.5, 1.5))


if __name__ == "__main__":
    artlib.run({"launcher_sandwich": prop_sandwich})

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
        m.extrude_outline(square(1.0, 0.32, 3), 0.3, P["crust"], center=(0, y, 0), bevel=0.1)
        m.extrude_outline(square(0.88, 0.26), 0.31, P["crumb"], center=(0, y, 0), bevel=0.06, segments=1)
    leaf = [((1.1 + 0.1 * math.sin(9 * a)) * math.cos(a), (1.1 + 0.1 * math.sin(9 * a)) * math.sin(a))
            for a in (2 * math.pi * i / 36 for i in range(36))]
    m.extrude_outline(leaf, 0.08, P["lettuce"], center=(0, -0.1, 0), rotation=(0, 20, 0), bevel=0.03, segments=1)
    for x, z in ((0.5, 0.45), (-0.55, -0.4)):  # two slices, peeking out at opposite corners
        m.cylinder(0.62, 0.08, P["tomato"], center=(x, 0.02, z), bevel=0.03, segments=24)
        m.cylinder(0.52, 0.09, P["tomato_flesh"], center=(x, 0.02, z), bevel=0.02, segments=24)
    m.extrude_outline(square(1.05, 0.08, 2), 0.08, P["cheese"], center=(0, 0.12, 0), rotation=(0, 45, 0), bevel=0.03,
                      segments=1)
    m.bend(lambda x, y, z: (x, y + (0.03 * math.sin(4 * math.atan2(z, x)) if -0.05 < y < 0.16 and
                                     math.hypot(x, z) > 0.95 else 0), z))
    return "cube", ((-1.5, -1.5, -1.5), (1.5, 1.5, 1.5))


if __name__ == "__main__":
    artlib.run({"launcher_sandwich": prop_sandwich})

"""The sandwich game's models: breads, fillings, plate, board and table, at the sizes the
level generator gives them (tools/sandwich/gen.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

P = artlib.palette(
    crumb="f7e2b0", crust="c98a3e", cheese="ffc83a", cheese_hole="f0a820", ham="f58d98", ham_fat="fcd3d3",
    tomato="e8392c", tomato_flesh="f2664f", seed="f7d46a", lettuce="6cc644", lettuce_vein="b5e88a",
    egg="fbfaf2", yolk="ffb21c", bacon="c8423a", bacon_fat="f6c6b0", avocado="c9e07a", avocado_skin="4f7a2a",
    cucumber="cfe9a4", cucumber_core="e8f5c8", cucumber_skin="2f7a2e", onion="d7a4e0", onion_inner="f2dcf5",
    pickle="8aa83a", pickle_core="c2d878", salami="b8283a", salami_fat="f4c4c4", plate="ffffff",
    plate_rim="7cc3f0", board="b4e2fb", board_dark="93cbea", table_a="f3ede2", table_b="e6dccb",
)


def rounded_square(half, corner, steps=4):
    """The outline of a square with rounded corners, counter-clockwise seen from above."""
    points = []
    for cx, cz, start in ((half - corner, half - corner, 0), (-half + corner, half - corner, 90),
                          (-half + corner, -half + corner, 180), (half - corner, -half + corner, 270)):
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((cx + corner * math.cos(a), cz + corner * math.sin(a)))
    return points


def wavy_circle(radius, waves, depth, count=32, phase=0.0):
    return [((radius + depth * math.sin(waves * 2 * math.pi * i / count + phase)) * math.cos(2 * math.pi * i / count),
             (radius + depth * math.sin(waves * 2 * math.pi * i / count + phase)) * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def bread(m, size=0.96, thick=0.065):
    """A square slice: crust all round its edge, soft crumb showing on both faces."""
    m.extrude_outline(rounded_square(size / 2, 0.16), thick, P["crust"], bevel=0.022)
    m.extrude_outline(rounded_square(size / 2 - 0.06, 0.12), thick + 0.006, P["crumb"], bevel=0.012)
    return "cube"


def cheese(m):
    m.extrude_outline(rounded_square(0.43, 0.05), 0.04, P["cheese"], bevel=0.01)
    for x, z, r in ((-0.2, -0.15, 0.07), (0.18, 0.2, 0.055), (0.22, -0.22, 0.045), (-0.15, 0.22, 0.05),
                    (0.02, 0.0, 0.035)):
        m.cylinder(r, 0.042, P["cheese_hole"], center=(x, 0, z), bevel=0.004, segments=12, bevel_segments=1)
    return "cube"


def ham(m):
    m.extrude_outline(wavy_circle(0.46, 7, 0.012), 0.044, P["ham_fat"], bevel=0.012)
    m.extrude_outline(wavy_circle(0.4, 7, 0.012), 0.05, P["ham"], bevel=0.01)
    return "cylinder"


def tomato(m):
    m.cylinder(0.39, 0.05, P["tomato"], bevel=0.015, segments=28)
    m.cylinder(0.33, 0.056, P["tomato_flesh"], bevel=0.008, segments=28)
    for i in range(5):
        a = 2 * math.pi * i / 5
        m.cylinder(0.06, 0.06, P["seed"], center=(0.19 * math.cos(a), 0, 0.19 * math.sin(a)), bevel=0.004,
                   segments=10, bevel_segments=1, scale=(1.0, 1, 1.6), rotation=(0, -math.degrees(a), 0))
    m.cylinder(0.07, 0.058, P["tomato"], bevel=0.004, segments=12, bevel_segments=1)
    return "cylinder"


def lettuce(m):
    outline = [((0.4 + 0.04 * math.sin(9 * a) + 0.02 * math.sin(23 * a)) * math.cos(a),
                (0.4 + 0.04 * math.sin(9 * a) + 0.02 * math.sin(23 * a)) * math.sin(a))
               for a in (2 * math.pi * i / 48 for i in range(48))]
    m.extrude_outline(outline, 0.03, P["lettuce"], bevel=0.008)
    for angle in (0, 60, 120):
        m.box((0.62, 0.034, 0.035), P["lettuce_vein"], rotation=(0, angle, 0), bevel=0.01)
    m.bend(lambda x, y, z: (x, y + 0.012 * math.sin(6 * math.atan2(z, x)) * min(1, math.hypot(x, z) / 0.4), z))
    return "cube", ((-0.4, -0.015, -0.4), (0.4, 0.015, 0.4))


def egg_white(m):
    outline = [((0.45 + 0.025 * math.sin(3 * a + 1) + 0.015 * math.sin(5 * a)) * math.cos(a),
                (0.45 + 0.025 * math.sin(3 * a + 1) + 0.015 * math.sin(5 * a)) * math.sin(a))
               for a in (2 * math.pi * i / 40 for i in range(40))]
    m.extrude_outline(outline, 0.04, P["egg"], bevel=0.015)
    return "cylinder", ((-0.45, -0.02, -0.45), (0.45, 0.02, 0.45))


def yolk(m):
    m.sphere(0.2, P["yolk"], scale=(1, 0.15, 1), segments=20, rings=10)
    return "cylinder"


def bacon(m):
    for i, color in enumerate(("bacon", "bacon_fat", "bacon", "bacon_fat", "bacon")):
        m.box((0.95, 0.03, 0.124), P[color], center=(0, 0.002 * (i % 2), -0.248 + 0.124 * i), bevel=0.01,
              segments=2)
    m.bend(lambda x, y, z: (x, y + 0.012 * math.sin(x * 14), z))
    return "cube", ((-0.475, -0.015, -0.31), (0.475, 0.015, 0.31))


def avocado(m):
    """Three half-moon slices side by side, dark skin round the curve."""
    def half_moon(rx, rz, z):
        return [(rx * math.cos(a), z + rz * math.sin(a)) for a in (math.pi * k / 14 for k in range(15))]
    for i in range(3):
        z = -0.26 + 0.18 * i
        m.extrude_outline(half_moon(0.45, 0.16, z), 0.036, P["avocado_skin"], bevel=0.008, segments=1)
        m.extrude_outline(half_moon(0.42, 0.135, z + 0.005), 0.04, P["avocado"], bevel=0.008, segments=1)
    return "cube", ((-0.45, -0.02, -0.28), (0.45, 0.02, 0.28))


def cucumber(m):
    m.cylinder(0.37, 0.05, P["cucumber"], bevel=0.012, segments=28)
    m.cylinder(0.2, 0.054, P["cucumber_core"], bevel=0.006, segments=20)
    for i in range(8):
        a = 2 * math.pi * i / 8
        m.cylinder(0.025, 0.056, P["seed"], center=(0.13 * math.cos(a), 0, 0.13 * math.sin(a)), bevel=0.0,
                   segments=8, scale=(1, 1, 1.5), rotation=(0, -math.degrees(a), 0))
    return "cylinder"


def cucumber_skin(m):
    m.cylinder(0.4, 0.04, P["cucumber_skin"], bevel=0.015, segments=28)
    return "cylinder"


def onion(m):
    m.ring(0.31, 0.035, P["onion"], segments=28, sides=8, scale=(1, 1, 0.6))
    m.ring(0.2, 0.03, P["onion_inner"], segments=24, sides=8, scale=(1, 1, 0.6))
    m.ring(0.1, 0.025, P["onion"], segments=16, sides=8, scale=(1, 1, 0.6))
    return "cylinder"


def pickle(m):
    m.extrude_outline(wavy_circle(0.29, 9, 0.01), 0.05, P["pickle"], bevel=0.012)
    m.cylinder(0.2, 0.055, P["pickle_core"], bevel=0.006, segments=20)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        m.cylinder(0.02, 0.058, P["pickle"], center=(0.1 * math.cos(a), 0, 0.1 * math.sin(a)), bevel=0.0,
                   segments=8)
    return "cylinder"


def salami(m):
    m.cylinder(0.42, 0.04, P["salami"], bevel=0.012, segments=28)
    spots = ((0.1, 0.05, 0.05), (-0.2, 0.12, 0.04), (0.25, -0.15, 0.045), (-0.08, -0.25, 0.035),
             (0.05, 0.28, 0.03), (-0.28, -0.1, 0.04), (0.28, 0.15, 0.03), (-0.05, -0.05, 0.03))
    for x, z, r in spots:
        m.cylinder(r, 0.044, P["salami_fat"], center=(x, 0, z), bevel=0.0, segments=8)
    return "cylinder"


def plate(m):
    """A round white plate with a blue rim, sized for the plate under the first bread."""
    m.profile([(0.0, 0.0), (0.4, 0.0), (0.44, 0.012), (0.55, 0.03), (0.6, 0.04), (0.61, 0.045), (0.6, 0.05),
               (0.55, 0.044), (0.45, 0.024), (0.4, 0.016), (0.0, 0.016)], P["plate"], segments=32)
    m.ring(0.56, 0.006, P["plate_rim"], center=(0, 0.044, 0), segments=32, sides=4)
    return "cylinder", ((-0.6, 0.0, -0.6), (0.6, 0.04, 0.6))


def board(m):
    """A plastic cutting board in a cool colour no filling has, with a juice groove."""
    m.extrude_outline(rounded_square(3.0, 0.35, 5), 0.08, P["board"], bevel=0.03)
    m.extrude_outline(rounded_square(2.8, 0.3, 5), 0.082, P["board_dark"], bevel=0.0)
    m.extrude_outline(rounded_square(2.74, 0.28, 5), 0.084, P["board"], bevel=0.0)
    m.bend(lambda x, y, z: (x, y, z * 2.8 / 3.0))
    return "cube"


def table(m):
    """The kitchen counter under the board: broad planks in two light tones."""
    m.box((30, 0.3, 30), P["table_b"], center=(0, -0.05, 0), bevel=0.0)
    for i in range(12):
        m.box((30 / 12 - 0.06, 0.4, 30), P["table_a" if i % 2 else "table_b"], center=(-15 + 1.25 + 2.5 * i, 0, 0),
              bevel=0.05, segments=2)
    return "cube"


if __name__ == "__main__":
    artlib.run({
        "sandwich_bread": bread, "sandwich_cheese": cheese, "sandwich_ham": ham, "sandwich_tomato": tomato,
        "sandwich_lettuce": lettuce, "sandwich_egg_white": egg_white, "sandwich_yolk": yolk,
        "sandwich_bacon": bacon, "sandwich_avocado": avocado, "sandwich_cucumber": cucumber,
        "sandwich_cucumber_skin": cucumber_skin, "sandwich_onion": onion, "sandwich_pickle": pickle,
        "sandwich_salami": salami, "sandwich_plate": plate, "sandwich_board": board, "sandwich_table": table,
    })

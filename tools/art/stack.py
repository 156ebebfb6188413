"""The stack runner's models: the character, pickups and pile pieces, plates, bun, cherry,
cream, obstacles, track, finish and the cheap scenery (trees and rocks), at the sizes the
level generator gives them (tools/stack/gen.py).

Parts drawn in one colour are white so their material (the game's palette, and a blink
at run time) colours them; parts of several colours carry their own, on white materials."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import WHITE  # noqa: E402

P = artlib.palette(
    pancake="e7a04e", pancake_brown="b86a2a", pancake_top="f6cf7e", butter="fff2a6", syrup="a4561f",
    tomato="e8392c", tomato_flesh="f2664f", seed="f7d46a", cheese="ffcf3a", cheese_hole="f2a91d",
    lettuce="62c23e", lettuce_vein="b9ec8c", egg="fbfaf2", yolk="ffb81c", chicken="d88b3a", chicken_dark="b0621f",
    pepper_red="e5291f", pepper_green="3fa535", stem="3f7d1e", bun="eb9a42", bun_top="d27a2c", sesame="fff3d6",
    post_red="ff5a66", post_white="fff8f2", trousers="3a3f55", shoe="2a2a30", hair="5b3a22", eye="1d1d24",
    cheek="f59a9a", dark="5a5d68", grass_a="8bd36a", grass_b="79c45a",
)


def tomato_slice(m, radius=0.5, height=0.12):
    m.cylinder(radius, height, P["tomato"], bevel=0.03, segments=28)
    m.cylinder(radius * 0.85, height + 0.008, P["tomato_flesh"], bevel=0.015, segments=28)
    for i in range(5):
        a = 2 * math.pi * i / 5
        m.cylinder(radius * 0.15, height + 0.012, P["seed"], center=(radius * 0.48 * math.cos(a), 0, radius * 0.48 * math.sin(a)),
                   bevel=0.0, segments=10, scale=(1, 1, 1.6), rotation=(0, -math.degrees(a), 0))
    m.cylinder(radius * 0.18, height + 0.01, P["tomato"], bevel=0.0, segments=12)
    return "cylinder"


def pancake(m):
    m.profile([(0, -0.07), (0.5, -0.07), (0.55, -0.04), (0.56, 0.0), (0.55, 0.04), (0.5, 0.07), (0, 0.07)],
              P["pancake"], segments=32)
    m.cylinder(0.47, 0.146, P["pancake_brown"], bevel=0.03, segments=32)
    return "cylinder", ((-0.55, -0.07, -0.55), (0.55, 0.07, 0.55))


def pancake_top(m):
    """The top of the pile's pancake: syrup pooled on it and a pat of butter."""
    outline = [((0.42 + 0.03 * math.sin(7 * a)) * math.cos(a), (0.42 + 0.03 * math.sin(7 * a)) * math.sin(a))
               for a in (2 * math.pi * i / 28 for i in range(28))]
    m.extrude_outline(outline, 0.04, P["syrup"], bevel=0.015, segments=1)
    m.box((0.22, 0.09, 0.22), P["butter"], center=(0.03, 0.02, -0.02), rotation=(0, 25, 0), bevel=0.03)
    return "cylinder", ((-0.45, -0.03, -0.45), (0.45, 0.03, 0.45))


def cheese_square(m):
    def rounded(h, c, steps=4):
        pts = []
        for cx, cz, start in ((h - c, h - c, 0), (-h + c, h - c, 90), (-h + c, -h + c, 180), (h - c, -h + c, 270)):
            pts += [(cx + c * math.cos(math.radians(start + 90 * i / steps)),
                     cz + c * math.sin(math.radians(start + 90 * i / steps))) for i in range(steps + 1)]
        return pts
    m.extrude_outline(rounded(0.525, 0.06), 0.08, P["cheese"], bevel=0.015)
    for x, z, r in ((-0.22, -0.18, 0.08), (0.2, 0.22, 0.065), (0.25, -0.25, 0.05), (-0.18, 0.25, 0.055)):
        m.cylinder(r, 0.083, P["cheese_hole"], center=(x, 0, z), bevel=0.005, segments=12, bevel_segments=1)
    return "cube"


def cheese_round(m):
    m.cylinder(0.5, 0.1, P["cheese"], bevel=0.02, segments=28)
    for x, z, r in ((-0.2, -0.12, 0.08), (0.18, 0.2, 0.06), (0.22, -0.2, 0.05)):
        m.cylinder(r, 0.104, P["cheese_hole"], center=(x, 0, z), bevel=0.005, segments=12, bevel_segments=1)
    return "cylinder"


def ruffled_leaf(m, radius, thick, square=False):
    count = 32
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1 + 0.08 * math.sin(9 * a) + 0.04 * math.sin(23 * a))
        if square:  # a leaf that fills a square box rather than a round one
            r *= 1 / max(abs(math.cos(a)), abs(math.sin(a))) ** 0.6
        pts.append((r * math.cos(a), r * math.sin(a)))
    m.extrude_outline(pts, thick, P["lettuce"], bevel=thick * 0.3, segments=1)
    for angle in (0, 60, 120):
        m.box((radius * 1.5, thick * 1.15, thick), P["lettuce_vein"], rotation=(0, angle, 0), bevel=thick * 0.3)
    m.bend(lambda x, y, z: (x, y + thick * 0.5 * math.sin(6 * math.atan2(z, x)) * min(1, math.hypot(x, z) / radius), z))


def lettuce_round(m):
    ruffled_leaf(m, 0.55, 0.08)
    return "cylinder", ((-0.625, -0.04, -0.625), (0.625, 0.04, 0.625))


def lettuce_square(m):
    ruffled_leaf(m, 0.5, 0.06, square=True)
    return "cube"


def egg_white(m):
    outline = [((0.5 + 0.03 * math.sin(3 * a + 1)) * math.cos(a), (0.45 + 0.02 * math.sin(5 * a)) * math.sin(a))
               for a in (2 * math.pi * i / 40 for i in range(40))]
    m.extrude_outline(outline, 0.08, P["egg"], bevel=0.03)
    return "cylinder", ((-0.5, -0.04, -0.45), (0.5, 0.04, 0.45))


def yolk(m):
    m.sphere(0.5, P["yolk"], segments=20, rings=10)
    return "sphere"


def chicken(m):
    """A breaded cutlet: a rounded slab with a few golden lumps."""
    m.box((1.0, 0.12, 0.75), P["chicken"], center=(0, -0.02, 0), bevel=0.05, segments=3)
    for i, (x, z) in enumerate(((-0.3, -0.2), (0.05, 0.15), (0.3, -0.1), (-0.1, -0.05), (0.25, 0.22), (-0.3, 0.2))):
        m.ico(0.13, P["chicken_dark" if i % 2 else "chicken"], center=(x, 0.03, z), scale=(1, 0.35, 1),
              subdivisions=1, jitter=0.15, seed=i + 3, smooth=True)
    return "cube", ((-0.5, -0.08, -0.375), (0.5, 0.08, 0.375))


def pepper(color):
    def build(m):
        """A chilli along y: fat at the stalk end, curling to a point."""
        pts = [(0.0, -0.45), (0.03, -0.42), (0.06, -0.33), (0.085, -0.2), (0.1, -0.05), (0.11, 0.1),
               (0.11, 0.25), (0.1, 0.33), (0.07, 0.37), (0.0, 0.38)]
        m.profile(pts, P[color], segments=14)
        m.bend(lambda x, y, z: (x + 0.05 * (1 - (y + 0.45) / 0.83) ** 2, y, z))
        m.cylinder(0.075, 0.04, P["stem"], center=(0, 0.385, 0), bevel=0.015, segments=10)
        m.cylinder(0.022, 0.08, P["stem"], center=(0.0, 0.43, 0), rotation=(0, 0, 12), bevel=0.008, segments=8)
        return "capsule", ((-0.11, -0.45, -0.11), (0.11, 0.45, 0.11))
    return build


def shadow_disc(m):
    m.cylinder(0.5, 0.02, WHITE, bevel=0.0, segments=20)
    return "cylinder"


def plate(rim_height):
    def build(m):
        m.profile([(0.0, 0.0), (0.34, 0.0), (0.37, 0.02), (0.45, rim_height * 0.6), (0.5, rim_height),
                   (0.505, rim_height * 1.1), (0.49, rim_height * 1.15), (0.44, rim_height * 0.8),
                   (0.36, rim_height * 0.45), (0.0, rim_height * 0.45)], WHITE, segments=36)
        return "cylinder"
    return build


def bun(m):
    """The top bun: a soft dome with sesame seeds."""
    m.profile([(0, -0.2), (0.5, -0.2), (0.55, -0.15), (0.55, -0.05), (0.5, 0.06), (0.4, 0.14), (0.25, 0.19),
               (0.0, 0.2)], P["bun"], segments=28)
    for i in range(14):
        a = i * 2.4
        r = 0.12 + 0.3 * ((i * 7) % 14) / 14
        y = 0.2 - 0.3 * (r / 0.55) ** 2
        m.sphere(0.03, P["sesame"], center=(r * math.cos(a), y, r * math.sin(a)), scale=(1.6, 0.5, 1),
                 rotation=(0, math.degrees(a), 0), segments=6, rings=3)
    return "sphere", ((-0.55, -0.2, -0.55), (0.55, 0.2, 0.55))


def cherry(m):
    m.sphere(0.5, WHITE, scale=(1.05, 0.92, 1), segments=18, rings=10)
    m.cylinder(0.06, 0.06, (0.55, 0.45, 0.45, 1), center=(0, 0.46, 0), bevel=0.02, segments=8)
    return "sphere", ((-0.525, -0.46, -0.5), (0.525, 0.46, 0.5))


def stem(m):
    m.cylinder(0.5, 2, WHITE, bevel=0.1, segments=8, radius_top=0.35)
    m.bend(lambda x, y, z: (x + 0.3 * (y / 1) ** 2, y, z))
    return "cylinder"


def cream_swirl(m):
    """A swirl of whipped cream: three stacked rings and a peak."""
    for i, (r, y) in enumerate(((0.42, -0.32), (0.32, -0.05), (0.2, 0.18))):
        m.ring(r * 0.75, r * 0.35, WHITE, center=(0, y, 0), segments=16, sides=8, rotation=(0, 30 * i, 0))
    m.profile([(0.12, 0.25), (0.06, 0.42), (0, 0.5)], WHITE, segments=10)
    return "sphere", ((-0.5, -0.46, -0.5), (0.5, 0.5, 0.5))


def nozzle(m):
    """The topping machine's star nozzle."""
    outline = [((0.5 if i % 2 == 0 else 0.36) * math.cos(math.pi * i / 8), (0.5 if i % 2 == 0 else 0.36) *
                math.sin(math.pi * i / 8)) for i in range(16)]
    m.extrude_outline(outline, 1.6, WHITE, center=(0, 0.2, 0), bevel=0.06)
    m.cylinder(0.5, 0.4, WHITE, center=(0, -0.8, 0), radius_top=0.3, bevel=0.05)
    return "cylinder"


def puff(m):
    for i, (x, y, z, r) in enumerate(((0, 0, 0, 0.32), (0.22, 0.08, 0.05, 0.22), (-0.2, 0.1, -0.05, 0.24),
                                      (0.05, 0.24, 0.1, 0.2), (0.02, -0.15, 0.18, 0.18))):
        m.ico(r, WHITE, center=(x, y, z), subdivisions=2, smooth=True)
    return "sphere"


def post(m):
    """A bollard in red and white bands with a rounded cap."""
    for i in range(5):
        m.cylinder(0.6, 0.6, P["post_red" if i % 2 == 0 else "post_white"], center=(0, -1.2 + 0.6 * i, 0),
                   bevel=0.04 if i in (0, 4) else 0.0, segments=24, bevel_segments=2)
    m.cylinder(0.66, 0.16, P["post_white"], center=(0, -1.42, 0), bevel=0.05, segments=24)
    m.sphere(0.6, P["post_red"], center=(0, 1.5, 0), scale=(1, 0.0001 + 0.25, 1), segments=24, rings=8)
    return "cylinder", ((-0.66, -1.5, -0.66), (0.66, 1.5, 0.66))


def sweeper(m):
    """A padded pillar: white body (the material colours it) with dark bumper rings."""
    m.box((1.0, 2.4, 1.0), WHITE, bevel=0.18, segments=3)
    for y in (-0.8, 0.0, 0.8):
        m.box((1.04, 0.14, 1.04), P["dark"], center=(0, y, 0), bevel=0.05, segments=2)
    return "cube"


def paddle(m):
    m.box((3.0, 1.6, 0.3), WHITE, bevel=0.12, segments=3)
    m.box((2.4, 0.16, 0.32), P["dark"], center=(0, 0.45, 0), bevel=0.05, segments=2)
    m.box((2.4, 0.16, 0.32), P["dark"], center=(0, -0.45, 0), bevel=0.05, segments=2)
    return "cube"


def sized_box(size, bevel, segments=3):
    def build(m):
        m.box(size, WHITE, bevel=bevel, segments=segments)
        return "cube"
    return build


def track(m):
    """The road: a slab with rounded shoulders; its tiles come from the material."""
    m.box((7.0, 0.5, 120.0), WHITE, bevel=0.12, segments=3)
    return "cube"


def character_torso(m):
    """Shirt (the material's colour) over trousers and shoes, filling the capsule's box."""
    m.capsule(0.3, 0.75, WHITE, center=(0, 0.2, 0), scale=(1, 1, 0.75), segments=18)
    m.cylinder(0.12, 0.05, WHITE, center=(0, 0.57, 0), bevel=0.02, segments=12)
    for side in (-1, 1):
        m.capsule(0.12, 0.62, P["trousers"], center=(side * 0.13, -0.27, 0), segments=12)
        m.box((0.2, 0.1, 0.3), P["shoe"], center=(side * 0.13, -0.55, 0.05), bevel=0.045, segments=2)
    return "capsule", ((-0.3, -0.6, -0.225), (0.3, 0.6, 0.225))


def character_head(m):
    """A round head (skin from the material) with hair, eyes and rosy cheeks; it faces +z."""
    m.sphere(0.5, WHITE, segments=20, rings=12)
    m.sphere(0.5, P["hair"], center=(0, 0.16, -0.07), scale=(1.05, 0.8, 0.98), segments=20, rings=12)
    for side in (-1, 1):
        m.sphere(0.07, P["eye"], center=(side * 0.17, 0.02, 0.45), scale=(0.8, 1.1, 0.5), segments=8, rings=6)
        m.sphere(0.08, P["cheek"], center=(side * 0.3, -0.12, 0.38), scale=(1, 0.6, 0.4), segments=8, rings=4)
    m.sphere(0.07, WHITE, center=(0, -0.06, 0.5), segments=8, rings=6)
    return "sphere", ((-0.52, -0.5, -0.52), (0.52, 0.54, 0.52))


def character_arm(m):
    m.capsule(0.5, 2.0, WHITE, segments=12)
    m.sphere(0.62, WHITE, center=(0, -0.75, 0), segments=12, rings=6)
    return "capsule", ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5))


def machine_body(m):
    """The topping machine's canister: bands, a window and a dome."""
    m.cylinder(0.6, 0.8, WHITE, center=(0, -0.05, 0), bevel=0.06, segments=28)
    m.cylinder(0.62, 0.08, P["dark"], center=(0, 0.3, 0), bevel=0.02, segments=28)
    m.cylinder(0.62, 0.08, P["dark"], center=(0, -0.4, 0), bevel=0.02, segments=28)
    m.sphere(0.55, WHITE, center=(0, 0.35, 0), scale=(1, 0.28, 1), segments=24, rings=8)
    m.box((0.3, 0.35, 0.1), (0.55, 0.8, 1, 1), center=(0, -0.05, 0.58), bevel=0.04)
    return "cylinder", ((-0.62, -0.5, -0.63), (0.62, 0.5, 0.63))


def trunk(m):
    m.cylinder(0.5, 2.0, WHITE, radius_top=0.32, bevel=0.0, segments=6)
    return "cylinder"


def leaves(m):
    """A cheap faceted crown of three lumps."""
    m.ico(0.42, WHITE, center=(0, -0.05, 0), subdivisions=2, jitter=0.08, seed=5)
    m.ico(0.3, WHITE, center=(0.16, 0.18, 0.05), subdivisions=1, jitter=0.12, seed=9)
    m.ico(0.28, WHITE, center=(-0.15, 0.2, -0.06), subdivisions=1, jitter=0.12, seed=13)
    return "sphere"


def rock(m):
    m.ico(0.5, WHITE, subdivisions=2, jitter=0.12, seed=21)
    return "sphere"


def grass(m):
    """A mown lawn: bands of two greens across the run."""
    for i in range(35):
        m.box((40, 0.5, 4), P["grass_a" if i % 2 else "grass_b"], center=(0, 0, -68 + 4 * i), bevel=0.0)
    return "cube"


def rail(m):
    m.box((0.2, 0.3, 120), WHITE, bevel=0.06, segments=2)
    return "cube"


if __name__ == "__main__":
    artlib.run({
        "stack_box": artlib.generic("cube", 0.06), "stack_cylinder": artlib.generic("cylinder", 0.08),
        "stack_character_torso": character_torso, "stack_character_head": character_head,
        "stack_character_arm": character_arm,
        "stack_pancake": pancake, "stack_pancake_top": pancake_top, "stack_tomato": tomato_slice,
        "stack_cheese": cheese_square, "stack_cheese_round": cheese_round, "stack_lettuce": lettuce_round,
        "stack_lettuce_square": lettuce_square, "stack_egg_white": egg_white, "stack_yolk": yolk,
        "stack_chicken": chicken, "stack_pepper_red": pepper("pepper_red"), "stack_pepper_green": pepper("pepper_green"),
        "stack_shadow": shadow_disc, "stack_runner_plate": plate(0.1), "stack_plate": plate(0.06), "stack_bun": bun,
        "stack_cherry": cherry, "stack_stem": stem, "stack_cream": cream_swirl, "stack_nozzle": nozzle,
        "stack_puff": puff, "stack_post": post, "stack_sweeper": sweeper, "stack_paddle": paddle,
        "stack_door": sized_box((1.2, 0.36, 0.05), 0.02), "stack_step": sized_box((3, 0.18, 0.9), 0.05),
        "stack_track": track, "stack_rail": rail, "stack_grass": grass, "stack_machine": machine_body,
        "stack_trunk": trunk, "stack_leaves": leaves, "stack_rock": rock,
    })

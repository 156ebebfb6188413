"""The coffee runner's models: the cup and each thing added to it (lid, coffee, sleeve),
the stations and machines, obstacles, hands, cash, track, kerbs, crates and the
runner, at the proportions the level generator gives them (tools/coffee/gen.py).

The runner's world is small (a cup is 7 cm tall), so shapes are drawn in centimetres and
fitted to the built-in box like every model. Parts in one colour are white so their
material colours them: the cup's paint stations swap the cup's material at run time."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import WHITE  # noqa: E402

P = artlib.palette(
    crema="c98a4b", coffee="6b3a1c", foam="f1dcc0", bill="6cc46a", bill_light="b9ecb0", bill_band="f4e9c8",
    dark="3a3a44", grey="b8bcc6", grass_a="9ad977", grass_b="86cb63", cuff="f7f7f7", eye="1d1d24", cheek="f59a9a", hair="5b3a22", glass="9fd8f5",
)


def cup(m):
    """A takeaway cup: tapered, with a rolled lip."""
    m.profile([(0.0, 0.0), (2.2, 0.0), (2.35, 0.15), (2.8, 6.8), (2.75, 7.0), (0.0, 7.0)], WHITE, segments=32)
    m.ring(2.8, 0.16, WHITE, center=(0, 6.9, 0), segments=32, sides=6)
    m.ring(2.25, 0.1, (0.88, 0.88, 0.9, 1), center=(0, 0.12, 0), segments=32, sides=6)
    return "cylinder", ((-2.8, 0, -2.8), (2.8, 7.0, 2.8))


def lid(m):
    """A snap-on lid: a rim, a raised dome and a sip slot."""
    m.profile([(0.0, 0.0), (3.2, 0.0), (3.25, 0.3), (3.1, 0.45), (2.7, 0.5), (2.5, 0.8), (0.0, 0.8)], WHITE,
              segments=32)
    m.box((1.0, 0.12, 0.3), P["dark"], center=(0, 0.82, 1.6), bevel=0.08)
    return "cylinder", ((-3.2, 0, -3.2), (3.2, 0.8, 3.2))


def drink(m):
    """The coffee's surface: dark coffee, a ring of crema and a pale heart of foam."""
    m.cylinder(2.6, 0.3, P["coffee"], bevel=0.05, segments=28)
    m.cylinder(2.1, 0.34, P["crema"], bevel=0.05, segments=28)
    heart = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        heart.append((0.07 * 16 * math.sin(t) ** 3,
                      0.07 * (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))))
    m.extrude_outline(heart, 0.38, P["foam"], bevel=0.03)
    return "cylinder", ((-2.6, -0.15, -2.6), (2.6, 0.15, 2.6))


def sleeve(m):
    """A corrugated card sleeve (its colour is the material's)."""
    m.profile([(2.98, 0.0), (3.1, 0.0), (3.1, 2.8), (2.98, 2.8)], WHITE, segments=32)
    for y in (0.6, 1.4, 2.2):
        m.ring(3.1, 0.06, (0.85, 0.85, 0.85, 1), center=(0, y, 0), segments=32, sides=4)
    return "cylinder", ((-3.1, 0, -3.1), (3.1, 2.8, 3.1))


def head(m):
    m.sphere(0.5, WHITE, segments=20, rings=12)
    for side in (-1, 1):
        m.sphere(0.07, P["eye"], center=(side * 0.17, 0.02, 0.45), scale=(0.8, 1.1, 0.5), segments=8, rings=6)
        m.sphere(0.08, P["cheek"], center=(side * 0.3, -0.12, 0.38), scale=(1, 0.6, 0.4), segments=8, rings=4)
    m.sphere(0.07, WHITE, center=(0, -0.06, 0.5), segments=8, rings=6)
    m.sphere(0.5, P["hair"], center=(0, 0.05, -0.12), scale=(1.03, 0.85, 0.9), segments=16, rings=8)
    return "sphere", ((-0.515, -0.5, -0.57), (0.515, 0.5, 0.5))


def cap(m):
    m.sphere(0.5, WHITE, scale=(1, 1, 1), segments=20, rings=10)
    m.cylinder(0.12, 0.1, WHITE, center=(0, 0.5, 0), bevel=0.03, segments=10)
    return "sphere", ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))


def torso(m):
    """The runner's shirt: a slightly tapered body with round shoulders and a collar."""
    m.profile([(0.0, -1.0), (0.44, -1.0), (0.49, -0.92), (0.5, 0.35), (0.46, 0.72), (0.34, 0.92), (0.16, 1.0),
               (0.0, 1.0)], WHITE, segments=24)
    m.ring(0.16, 0.05, (0.92, 0.92, 0.95, 1), center=(0, 0.97, 0), segments=16, sides=6)
    return "cylinder", ((-0.5, -1.0, -0.5), (0.5, 1.03, 0.5))


def brim(m):
    """The cap's peak: a rounded half-disc reaching forward."""
    outline = [(0.5 * math.cos(a), -0.5 + 0.95 * math.sin(a)) for a in (math.pi * k / 14 for k in range(15))]
    m.extrude_outline(outline, 0.3, WHITE, bevel=0.12, segments=2)
    return "cube", ((-0.5, -0.15, -0.5), (0.5, 0.15, 0.45))


def glove(m):
    """A cartoon hand: a round palm, four fingers, a thumb and a white cuff."""
    m.sphere(0.3, WHITE, scale=(1, 0.8, 0.6), segments=16, rings=8)
    for i, x in enumerate((-0.17, -0.06, 0.06, 0.17)):
        m.capsule(0.075, 0.36 - 0.03 * abs(i - 1.5), WHITE, center=(x, 0.3, 0), segments=10)
    m.capsule(0.08, 0.3, WHITE, center=(-0.3, 0.0, 0.05), rotation=(0, 0, 50), segments=10)
    m.cylinder(0.22, 0.12, P["cuff"], center=(0, -0.3, 0), bevel=0.04, segments=16, scale=(1.2, 1, 0.75))
    return "sphere", ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))


def bill_stack(m):
    """A bundle of notes with a paper band."""
    for i in range(4):
        m.box((9.0, 0.55, 6.0), P["bill"], center=(0.1 * (i % 2), -0.85 + 0.56 * i, 0.08 * (i % 3)), bevel=0.12,
              segments=1)
    m.box((3.0, 0.58, 3.4), P["bill_light"], center=(0, 0.85, 0), bevel=0.1, segments=1)
    m.box((1.6, 2.36, 6.08), P["bill_band"], bevel=0.1, segments=1)
    return "cube", ((-4.6, -1.15, -3.1), (4.6, 1.15, 3.1))


def crate(m):
    """A slatted crate: the frame is the material's colour, slats a shade darker."""
    m.box((8, 8, 8), WHITE, bevel=0.4)
    for y in (-2.2, 0, 2.2):
        for side in (-1, 1):
            m.box((7.0, 1.3, 0.4), (0.78, 0.72, 0.66, 1), center=(0, y, side * 4.0), bevel=0.15, segments=1)
            m.box((0.4, 1.3, 7.0), (0.78, 0.72, 0.66, 1), center=(side * 4.0, y, 0), bevel=0.15, segments=1)
    return "cube", ((-4.2, -4, -4.2), (4.2, 4, 4.2))


def machine(m):
    """A coffee machine head: rounded housing, a dark front panel and two buttons."""
    m.box((11.2, 7.0, 6.0), WHITE, bevel=1.0)
    m.box((8.0, 4.0, 0.4), P["dark"], center=(0, 0.5, 3.0), bevel=0.2)
    for x, c in ((-2, (0.4, 0.9, 0.5, 1)), (2, (1, 0.5, 0.4, 1))):
        m.cylinder(0.6, 0.4, c, center=(x, 0.5, 3.25), rotation=(90, 0, 0), bevel=0.1, segments=12)
    return "cube", ((-5.6, -3.5, -3.0), (5.6, 3.5, 3.0))


def kerb(m):
    m.box((3, 3, 40), WHITE, bevel=0.8)
    return "cube"


def track(m):
    m.box((44, 2, 1840), WHITE, bevel=0.6, segments=2)
    return "cube"


def ground(m):
    """A mown lawn: bands of two greens across the run."""
    for i in range(40):
        m.box((600, 5, 60), P["grass_a" if i % 2 else "grass_b"], center=(0, 0, -1170 + 60 * i), bevel=0.0)
    return "cube"


def pad(m):
    """A station's floor pad and head bar: thin, rounded."""
    m.box((30, 2, 6), WHITE, bevel=0.8)
    return "cube"


def paddle(m):
    m.box((14, 1.2, 10), WHITE, bevel=0.5)
    m.box((12, 1.3, 1.2), P["grey"], center=(0, 0, 3.5), bevel=0.3)
    return "cube"


if __name__ == "__main__":
    artlib.run({
        "coffee_box": artlib.generic("cube", 0.08), "coffee_cylinder": artlib.generic("cylinder", 0.08),
        "coffee_sphere": artlib.generic("sphere"), "coffee_capsule": artlib.generic("capsule"),
        "coffee_cup": cup, "coffee_lid": lid, "coffee_drink": drink, "coffee_sleeve": sleeve,
        "coffee_head": head, "coffee_torso": torso, "coffee_brim": brim, "coffee_cap": cap, "coffee_glove": glove, "coffee_bill": bill_stack,
        "coffee_crate": crate, "coffee_machine": machine, "coffee_kerb": kerb, "coffee_track": track,
        "coffee_ground": ground, "coffee_pad": pad, "coffee_paddle": paddle,
    })

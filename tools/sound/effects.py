"""Every sound effect of the games, one recipe per event. Each recipe returns
mono samples at synth.RATE; finish() sets the level and the edges."""
import numpy as np

import midi
from midi import Note
from synth import (RATE, at, bandpass, envelope, highpass, lowpass, mix, modes, noise, saw, seconds, sine,
                   slide, square, times, triangle)

FADE_IN = 0.004   # seconds; a sample that starts away from zero clicks
FADE_OUT = 0.012  # a short sound's tail
TAIL_OUT = 0.25   # a phrase's reverb tail, faded from where it falls quiet
QUIET_DB = -48


def finish(x, peak, loop=False):
    """Trims the silent tail, scales to `peak` and fades the edges in and out.
    A loop keeps its length and only fades in: its end runs into its start."""
    x = np.asarray(x, dtype=float)
    x = x - np.mean(x)
    out = 0
    if not loop:
        loud = np.nonzero(np.abs(x) > 10 ** (QUIET_DB / 20) * np.abs(x).max())[0]
        out = seconds(TAIL_OUT if len(x) > seconds(1) else FADE_OUT)
        x = x[:min(len(x), loud[-1] + out)]
    x = x * (peak / np.abs(x).max())
    n_in = seconds(FADE_IN)
    x[:n_in] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n_in))
    if out:
        x[-out:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, out))
    return x


def phrase(notes, programs, bpm, beats, gain=0.6, reverb=True):
    """A short phrase from the soundfont, mixed to mono, its lead-in silence cut."""
    stereo = midi.render(notes, programs, bpm, beats, RATE, gain=gain, reverb=reverb)
    mono = stereo.mean(axis=1)
    start = np.nonzero(np.abs(mono) > 1e-4)[0][0]
    return mono[start:]


def wood(base, decay, seed):
    """A struck wooden block: inharmonic modes, a short bright knock."""
    body = modes(decay * 4, [(base, decay, 1.0), (base * 2.32, decay * 0.6, 0.55),
                             (base * 4.1, decay * 0.3, 0.3)], seed)
    knock = highpass(noise(0.012, seed), 1500) * envelope(0.012, 0.0005, 0, 0.011)
    return mix(body, 0.6 * knock)


# ---- interface ------------------------------------------------------------------

def ui_tap():
    f = slide(1500, 820, 0.06)
    body = sine(f) * envelope(0.06, 0.002, 0.0, 0.058, 5)
    tick = bandpass(noise(0.01, 1), 3500, 1.5) * envelope(0.01, 0.0005, 0, 0.009)
    return mix(body, 0.5 * tick)


def ui_toggle():
    a = triangle(np.full(seconds(0.035), 880.0)) * envelope(0.035, 0.002, 0, 0.033, 4)
    b = triangle(np.full(seconds(0.06), 1320.0)) * envelope(0.06, 0.002, 0, 0.058, 4)
    return mix(at(0.12, 0, a), at(0.12, 0.045, b))


def refuse():
    def bump(f0):
        f = slide(f0, f0 * 0.7, 0.11)
        tone = lowpass(square(f), 700) * 0.5 + sine(f)
        return tone * envelope(0.11, 0.004, 0.0, 0.106, 4)
    return mix(at(0.26, 0, bump(190)), at(0.26, 0.12, bump(150)))


def coin():
    a = square(np.full(seconds(0.07), 988.0)) * envelope(0.07, 0.002, 0.06, 0.01, 1)
    b = square(np.full(seconds(0.32), 1319.0)) * envelope(0.32, 0.001, 0.02, 0.3, 3)
    tone = mix(a, at(0.39, 0.07, b))
    return lowpass(tone, 6000)


def confetti():
    pop = sine(slide(520, 150, 0.05)) * envelope(0.05, 0.001, 0, 0.049, 4)
    burst = highpass(noise(0.09, 2), 1200) * envelope(0.09, 0.001, 0, 0.089, 6)
    rng = np.random.default_rng(3)
    sparkles = [at(0.7, 0.06 + 0.05 * i + rng.uniform(0, 0.03),
                   sine(np.full(seconds(0.09), rng.uniform(2600, 4200))) * envelope(0.09, 0.002, 0, 0.088, 5)
                   * (1 - i / 12)) for i in range(10)]
    return mix(pop, 0.8 * burst, 0.25 * mix(*sparkles))


def whoosh():
    d = 0.38
    t = np.linspace(0, 1, seconds(d))
    centre = 350 + 2200 * np.sin(np.pi * t) ** 2
    air = bandpass(noise(d, 4), centre, 1.2)
    return air * np.sin(np.pi * t) ** 1.5


# ---- sandwich -------------------------------------------------------------------

def fold():
    # The slice lifts with a short swish and lands with a soft slap of bread.
    swish_d = 0.14
    t = np.linspace(0, 1, seconds(swish_d))
    swish = bandpass(noise(swish_d, 5), 500 + 1400 * t, 1.0) * np.sin(np.pi * t) ** 2
    slap = lowpass(noise(0.07, 6), 1800) * envelope(0.07, 0.001, 0, 0.069, 6)
    thump = sine(slide(170, 90, 0.08)) * envelope(0.08, 0.002, 0, 0.078, 5)
    return mix(0.5 * swish, at(0.26, 0.12, slap), at(0.26, 0.12, 0.8 * thump))


def sandwich_complete():
    notes = [Note(0, 0.5, 72, 100), Note(0.5, 0.5, 76, 100), Note(1, 0.5, 79, 105), Note(1.5, 2.5, 84, 110),
             Note(1.5, 2.5, 76, 70, 1), Note(1.5, 2.5, 79, 70, 1), Note(1.5, 2.5, 72, 70, 1)]
    return phrase(notes, {0: 9, 1: 11}, 180, 6)  # glockenspiel over vibraphone


# ---- coffee runner --------------------------------------------------------------

def col():
    # A cup joins the line: a bright, round plip.
    f = slide(700, 1500, 0.03)
    rise = sine(f)
    ring = sine(np.full(seconds(0.14), 1500.0)) * envelope(0.14, 0.0, 0, 0.14, 5)
    body = mix(rise * envelope(0.03, 0.003, 0.03, 0, 1), at(0.17, 0.03, ring))
    return body


def hit():
    thud = sine(slide(130, 55, 0.18)) * envelope(0.18, 0.002, 0, 0.178, 4)
    crunch = bandpass(noise(0.12, 7), 900, 1.2) * envelope(0.12, 0.001, 0, 0.119, 5)
    clack = modes(0.1, [(1250, 0.025, 1.0), (2900, 0.012, 0.5)], 8)
    return mix(thud, 0.7 * crunch, 0.35 * clack)


def con():
    notes = [Note(0, 1, 84, 100), Note(0.5, 2, 91, 95)]
    return phrase(notes, {0: 14}, 160, 4)  # tubular bells: ding-dong of a finished order


def win():
    brass = [Note(0, 0.33, 67, 100), Note(0.33, 0.33, 72, 100), Note(0.66, 0.34, 76, 105),
             Note(1, 0.6, 79, 110), Note(1.66, 0.34, 76, 100), Note(2, 2.5, 84, 115)]
    chord = [Note(2, 2.5, p, 85, 1) for p in (60, 64, 67, 72)]
    sparkle = [Note(2 + 0.125 * i, 0.25, p, 80, 2) for i, p in enumerate((84, 88, 91, 96))]
    return phrase(brass + chord + sparkle, {0: 56, 1: 61, 2: 9}, 150, 6)


def lose():
    notes = [Note(0, 0.5, 67, 95), Note(0.6, 0.5, 66, 92), Note(1.2, 0.5, 65, 90), Note(1.8, 1.6, 64, 88)]
    return phrase(notes, {0: 57}, 130, 5)  # trombone, falling by semitones


def collect_cube():
    # The rising chain raises its pitch play by play, so it is short and tonal.
    f = np.full(seconds(0.1), 1047.0)
    tone = 0.6 * triangle(f) + 0.4 * lowpass(square(f), 4000)
    return tone * envelope(0.1, 0.002, 0.01, 0.088, 4)


# ---- stack runner ---------------------------------------------------------------

def stack_pickup():
    f = slide(380, 980, 0.07)
    bloop = sine(f) * envelope(0.07, 0.003, 0.01, 0.057, 2)
    tail = sine(np.full(seconds(0.08), 980.0)) * envelope(0.08, 0, 0, 0.08, 6)
    return mix(bloop, at(0.15, 0.07, 0.5 * tail))


def stack_knock():
    thud = modes(0.25, [(240, 0.06, 1.0), (410, 0.04, 0.5), (780, 0.02, 0.3)], 9)
    splat = lowpass(noise(0.08, 10), 2500) * envelope(0.08, 0.001, 0, 0.079, 5)
    return mix(thud, 0.6 * splat)


def stack_win():
    lead = [Note(0, 0.25, 72, 100), Note(0.25, 0.25, 74, 100), Note(0.5, 0.25, 76, 100), Note(0.75, 0.25, 79, 105),
            Note(1, 0.5, 84, 110), Note(1.5, 0.25, 79, 95), Note(1.75, 2, 84, 115)]
    brass = [Note(1.75, 2, p, 85, 1) for p in (60, 67, 72, 76)]
    return phrase(lead + brass, {0: 13, 1: 61}, 150, 5)  # xylophone run into brass


def stack_lose():
    notes = [Note(0, 0.5, 55, 95), Note(0.5, 0.5, 51, 92), Note(1, 0.5, 48, 90), Note(1.5, 1.5, 43, 95)]
    return phrase(notes, {0: 58}, 140, 4)  # tuba, stepping down


def stack_cream():
    # The topping machine's spray, a loop: its end is blended into its start.
    d, blend = 1.0, 0.15
    raw = bandpass(noise(d + blend, 11), 3200, 0.8) + 0.3 * lowpass(noise(d + blend, 12), 600)
    t = np.arange(len(raw)) / RATE
    raw *= 1 + 0.15 * np.sin(2 * np.pi * 6 * t)
    n, b = seconds(d), seconds(blend)
    loop = raw[:n].copy()
    w = np.sin(np.linspace(0, np.pi / 2, b)) ** 2
    loop[:b] = raw[:b] * np.sqrt(w) + raw[n:n + b] * np.sqrt(1 - w)
    return loop


# ---- tower ----------------------------------------------------------------------

def tower_pick():
    return wood(820, 0.03, 13)


def tower_place():
    thump = sine(slide(110, 70, 0.1)) * envelope(0.1, 0.002, 0, 0.098, 4)
    return mix(wood(300, 0.07, 14), 0.7 * thump)


def tower_fall():
    rng = np.random.default_rng(15)
    knocks = [at(1.4, 0.05 + 0.11 * i + rng.uniform(0, 0.05), wood(rng.uniform(240, 520) * (1 - i / 20),
                                                                      0.06, 16 + i) * (1 - i / 12))
              for i in range(9)]
    rumble = lowpass(noise(1.3, 30), 180) * envelope(1.3, 0.05, 0.3, 0.95, 3) * 3
    return mix(*knocks, rumble)


def tower_star():
    notes = [Note(0.25 * i, 1.5, p, 90 + 5 * i, 0) for i, p in enumerate((84, 88, 91, 96))]
    return phrase(notes, {0: 8}, 150, 4)  # celesta sparkle


# ---- toys -----------------------------------------------------------------------

def toys_grow():
    d = 0.36
    t = times(d)
    f = slide(220, 880, d) * (1 + 0.04 * np.sin(2 * np.pi * 22 * t))
    tone = lowpass(0.5 * square(f) + sine(f), 2500)
    return tone * envelope(d, 0.01, 0.25, 0.1, 2)


def toys_spin():
    d = 0.42
    t = times(d)
    f = slide(420, 760, d)
    rate = 12 + 26 * t / d
    flutter = 0.55 + 0.45 * np.sin(2 * np.pi * np.cumsum(rate) / RATE)
    tone = lowpass(triangle(f) + 0.3 * saw(f), 3000) * flutter
    return tone * envelope(d, 0.02, 0.28, 0.12, 2)


def toys_goal():
    notes = [Note(0, 0.25, 79, 100), Note(0.25, 0.25, 84, 100), Note(0.5, 0.25, 88, 100), Note(0.75, 1.5, 91, 110),
             Note(0.75, 1.5, 79, 80, 1), Note(0.75, 1.5, 84, 80, 1)]
    return phrase(notes, {0: 12, 1: 9}, 160, 4)  # marimba with glockenspiel


# name -> (recipe, peak, pitch variation, what it is for)
EFFECTS = {
    'ui_tap': (ui_tap, 0.7, 0.05, 'a button press'),
    'ui_toggle': (ui_toggle, 0.7, 0.0, 'a settings switch'),
    'refuse': (refuse, 0.7, 0.03, 'a refused move: a soft bump'),
    'coin': (coin, 0.55, 0.03, 'a coin arriving at a counter'),
    'confetti': (confetti, 0.8, 0.05, 'a win burst'),
    'whoosh': (whoosh, 0.7, 0.08, 'something flying'),
    'fold': (fold, 0.85, 0.06, 'sandwich: a slice folds over and slaps down'),
    'sandwich_complete': (sandwich_complete, 0.9, 0.0, 'sandwich: the sandwich is done'),
    'col': (col, 0.7, 0.05, 'coffee: a cup joins the line'),
    'hit': (hit, 0.9, 0.06, 'coffee: a cup hits an obstacle'),
    'con': (con, 0.8, 0.0, 'coffee: the order is complete (with the win fanfare)'),
    'win': (win, 0.9, 0.0, 'coffee: the win fanfare'),
    'lose': (lose, 0.85, 0.0, 'coffee: the level is lost'),
    'collect_cube': (collect_cube, 0.6, 0.0, 'coffee: a cube collected; the game raises its pitch per chain'),
    'stack_pickup': (stack_pickup, 0.75, 0.08, 'stack: a piece picked up'),
    'stack_knock': (stack_knock, 0.85, 0.06, 'stack: a piece knocked off by an obstacle'),
    'stack_win': (stack_win, 0.9, 0.0, 'stack: the plate is served (win)'),
    'stack_lose': (stack_lose, 0.85, 0.0, 'stack: the run is lost'),
    'stack_cream': (stack_cream, 0.45, 0.0, 'stack: the topping machine pours (a loop)'),
    'tower_pick': (tower_pick, 0.7, 0.06, 'tower: a block picked up'),
    'tower_place': (tower_place, 0.85, 0.06, 'tower: a block set down'),
    'tower_fall': (tower_fall, 0.9, 0.0, 'tower: the tower falls'),
    'tower_star': (tower_star, 0.8, 0.0, 'tower: a star earned'),
    'toys_grow': (toys_grow, 0.7, 0.04, 'toys: something grows'),
    'toys_spin': (toys_spin, 0.7, 0.04, 'toys: a spin'),
    'toys_goal': (toys_goal, 0.85, 0.0, 'toys: the goal is reached'),
}
LOOPS = {'stack_cream'}

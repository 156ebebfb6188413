"""The music loops: each song is a few lines of choices (tempo, key, chords,
instruments, feel) that one small arranger turns into bass, chords, drums and
a melody. A loop is rendered three times over and the middle pass kept, so
its end runs into its start with the reverb and the tails of the pass before
already sounding; a pass is a whole number of the synthesiser's 64-sample
blocks and of milliseconds, so the passes are the same to the sample."""
import numpy as np

import midi
from midi import DRUMS, Note

RATE = 48000
MAJOR = [0, 2, 4, 5, 7, 9, 11]

# Chords as (semitones above the key, minor?)
I, ii, iii, IV, V, vi = (0, False), (2, True), (4, True), (5, False), (7, False), (9, True)
bVII = (10, False)

SONGS = {
    'music_launcher': dict(bpm=100, bars=16, key=60, chords=[I, vi, IV, V], seed=1, lead=11, pad=4, bass=33,
                           arp=9, drums='pop', swing=0.0, desc='the launcher: bright vibraphone and keys'),
    'music_sandwich': dict(bpm=96, bars=16, key=65, chords=[I, IV, ii, V], seed=2, lead=12, pad=45, bass=32,
                           arp=None, drums='light', swing=0.12, desc='sandwich: marimba over plucked strings'),
    'music_stack': dict(bpm=120, bars=16, key=62, chords=[I, V, vi, IV], seed=3, lead=80, pad=5, bass=38,
                        arp=13, drums='drive', swing=0.0, desc='stack: quick synth lead, xylophone, a steady beat'),
    'music_coffee': dict(bpm=128, bars=16, key=63, chords=[ii, V, I, vi], seed=4, lead=65, pad=4, bass=32,
                         arp=None, drums='brush', swing=0.18, desc='coffee: a café swing of sax, keys and brushes'),
    'music_tower': dict(bpm=80, bars=12, key=67, chords=[I, iii, IV, I, vi, ii, IV, V, I, IV, V, I], seed=5,
                        lead=13, pad=48, bass=32, arp=None, drums='soft', swing=0.0,
                        desc='tower: calm xylophone over strings'),
    'music_toys': dict(bpm=150, bars=24, key=64, chords=[I, IV, I, V, vi, IV, bVII, V], seed=6, lead=10, pad=24,
                       bass=58, arp=9, drums='bounce', swing=0.1, desc='toys: music box, guitar, tuba bounce'),
}


def chord_tones(key, chord):
    root, minor = chord
    third = 3 if minor else 4
    return [key + root, key + root + third, key + root + 7]


def scale_tones(key, low, high):
    return [p for p in range(low, high + 1) if (p - key) % 12 in MAJOR]


def nearest(pitches, target):
    return min(pitches, key=lambda p: (abs(p - target), p))


def swung(beat, swing):
    """Off-beat eighths late by `swing` of a beat."""
    frac = beat % 1
    return beat + swing if abs(frac - 0.5) < 1e-6 else beat


def motif(rng):
    """A bar's rhythm: note starts and lengths in beats."""
    patterns = [
        [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5)],
        [(0, 0.5), (0.5, 0.5), (1, 1), (2.5, 0.5), (3, 1)],
        [(0, 1.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3, 1)],
        [(0.5, 0.5), (1, 0.5), (1.5, 1), (3, 0.5), (3.5, 0.5)],
        [(0, 0.5), (0.5, 1), (2, 0.5), (2.5, 1.5)],
    ]
    return patterns[rng.integers(len(patterns))]


def melody(song, rng):
    """Phrases of four bars: A, A with a new ending, B, A again; each note
    falls on a chord tone on the beat and moves by step between."""
    key, chords, bars = song['key'], song['chords'], song['bars']
    tones = scale_tones(key, key + 10, key + 26)
    a = [motif(rng) for _ in range(4)]
    b = [motif(rng) for _ in range(4)]
    a_end = motif(rng)
    contour_a = rng.integers(-2, 3, 32)
    contour_b = rng.integers(-2, 3, 32)
    notes = []
    pitch = key + 16
    for bar in range(bars):
        phrase, inner = divmod(bar, 4)
        section = [a, a, b, a][phrase % 4]
        rhythm = a_end if (phrase % 4 == 1 and inner == 3) else section[inner]
        contour = contour_b if section is b else contour_a
        chord = chords[bar % len(chords)]
        ct = [p + o for p in chord_tones(key, chord) for o in (12, 24)]
        last_bar = bar == bars - 1
        for i, (start, length) in enumerate(rhythm):
            if last_bar and start >= 2:
                break
            step = int(contour[(inner * 5 + i) % len(contour)])
            # Steps from the last note, drawn back towards the middle of the range.
            target = pitch + 2 * step + round(0.3 * (key + 17 - pitch))
            on_beat = abs(start % 1) < 1e-6
            pitch = nearest(ct if on_beat else tones, target)
            pitch = min(max(pitch, key + 10), key + 26)
            if last_bar and start >= 1:
                pitch, length = nearest(ct, key + 24), 2 - start
            beat = bar * 4 + swung(start, song['swing'])
            notes.append(Note(beat, length * 0.9, pitch, 88 + int(rng.integers(0, 12)), 0))
    return notes


def accompaniment(song):
    key, chords, bars, swing = song['key'], song['chords'], song['bars'], song['swing']
    notes = []
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        root = key + chord[0] - 24
        tones = chord_tones(key, chord)
        t0 = bar * 4
        # Chords: short stabs on two and four, a held pad for the slow songs.
        if song['bpm'] <= 90:
            notes += [Note(t0, 3.9, p, 62, 1) for p in tones]
        else:
            for beat in (1, 3):
                notes += [Note(t0 + beat, 0.45, p, 70, 1) for p in tones]
            notes += [Note(t0 + swung(2.5, swing), 0.4, p, 58, 1) for p in tones]
        # Bass: root, fifth, and a lead-in to the next bar.
        nxt = key + chords[(bar + 1) % len(chords)][0] - 24
        approach = nxt - 1 if nxt > root else nxt + 2
        walk = [(0, root, 0.9), (1.5, root + 7, 0.4), (2, root + 7, 0.9), (3.5, approach, 0.4)]
        notes += [Note(t0 + swung(b, swing), ln, p, 92, 2) for b, p, ln in walk]
        # A bright arpeggio an octave up where the song has one.
        if song['arp'] is not None:
            up = [p + 24 for p in tones] + [tones[0] + 36]
            for i in range(8):
                notes.append(Note(t0 + swung(i * 0.5, swing), 0.4, up[i % 4], 55 if i % 2 else 68, 3))
    return notes


KICK, SNARE, CLAP, HAT, OPEN_HAT, RIDE, SHAKER, TAMBOURINE, RIM = 36, 38, 39, 42, 46, 51, 70, 54, 37


def drums(song):
    style, bars, swing = song['drums'], song['bars'], song['swing']
    hits = []
    for bar in range(bars):
        t0 = bar * 4
        def hit(beat, pitch, vel):
            hits.append(Note(t0 + swung(beat, swing), 0.1, pitch, vel, DRUMS))
        if style in ('pop', 'drive', 'bounce'):
            for b in (0, 2) if style != 'drive' else (0, 1, 2, 3):
                hit(b, KICK, 100)
            for b in (1, 3):
                hit(b, CLAP if style == 'bounce' else SNARE, 85)
            for i in range(8):
                hit(i * 0.5, HAT, 60 if i % 2 else 75)
            if style == 'bounce':
                hit(3.5, TAMBOURINE, 60)
        elif style == 'light':
            hit(0, KICK, 80)
            hit(2.5, KICK, 60)
            for b in (1, 3):
                hit(b, RIM, 70)
            for i in range(8):
                hit(i * 0.5, SHAKER, 45 if i % 2 else 60)
        elif style == 'brush':
            for b in range(4):
                hit(b, RIDE, 62 if b % 2 else 72)
            for b in (1, 3):
                hit(b, SNARE, 40)
                hit(b + 0.5, RIDE, 50)
            hit(0, KICK, 60)
        elif style == 'soft':
            hit(0, KICK, 55)
            for i in range(4):
                hit(i + 0.5, SHAKER, 40)
        # A fill into every fourth bar keeps the phrases moving.
        if bar % 4 == 3 and style in ('pop', 'drive', 'bounce'):
            hit(3.5, SNARE, 70)
            hit(3.75, SNARE, 80)
    return hits


def notes_for(song):
    rng = np.random.default_rng(song['seed'])
    return melody(song, rng) + accompaniment(song) + drums(song)


def pass_samples(song):
    beats = song['bars'] * 4
    ms = beats * 60_000 / song['bpm']
    samples = ms * RATE / 1000
    assert ms == int(ms) and samples == int(samples) and int(samples) % 64 == 0, song
    return int(samples)


def render_loop(name):
    song = SONGS[name]
    beats = song['bars'] * 4
    one = notes_for(song)
    three = [Note(n.beat + k * beats, n.length, n.pitch, n.velocity, n.channel) for k in range(3) for n in one]
    programs = {0: song['lead'], 1: song['pad'], 2: song['bass'], DRUMS: 0}
    if song['arp'] is not None:
        programs[3] = song['arp']
    volumes = {0: 100, 1: 72, 2: 96, 3: 60, DRUMS: 80}
    audio = midi.render(three, programs, song['bpm'], 3 * beats, RATE, gain=0.45, volumes=volumes)
    n = pass_samples(song)
    assert len(audio) >= 2 * n, (name, len(audio), n)
    loop = audio[n:2 * n].copy()
    return loop * (0.8 / np.abs(loop).max())

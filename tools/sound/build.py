#!/usr/bin/python3
"""Rebuilds every sound effect and music loop into assets/sounds/ and writes
their entries into assets/sounds.json (the clip names the scenes use). The
stack runner's own clips are written to assets/sounds/ too; its generator
names them.

Usage: tools/sound/build.py [NAME...]   (no names: everything)"""
import json
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import effects  # noqa: E402
import music  # noqa: E402
from synth import RATE  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(REPO, 'assets', 'sounds')
SOUNDS_JSON = os.path.join(REPO, 'assets', 'sounds.json')
# Clips whose entries live in another asset file (the stack runner's).
ELSEWHERE = {'stack_pickup', 'stack_knock', 'stack_win', 'stack_lose', 'stack_cream'}
QUALITY = '3'


def encode(samples, rate, path):
    """16-bit WAV in a scratch folder, then OGG Vorbis at quality 3."""
    data = np.clip(np.round(np.asarray(samples) * 32767), -32768, 32767).astype('<i2')
    channels = 1 if data.ndim == 1 else data.shape[1]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'clip.wav')
        with wave.open(wav, 'wb') as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(data.tobytes())
        # A fixed stream serial keeps a rebuild byte for byte the same.
        serial = str(zlib.crc32(os.path.basename(path).encode()) & 0x7fffffff)
        subprocess.run(['oggenc', '-Q', '-q', QUALITY, '-s', serial, '-o', path, wav], check=True)


def entry(name, **extra):
    return dict({'file': 'assets/sounds/%s.ogg' % name}, **extra)


def write_sounds_json():
    clips = {}
    for name, (_, _, variation, _) in effects.EFFECTS.items():
        if name in ELSEWHERE:
            continue
        clips[name] = entry(name, **({'variation': variation} if variation else {}))
    for name in music.SONGS:
        clips[name] = entry(name, music=True)
    with open(SOUNDS_JSON, 'w') as f:
        f.write('{\n  "clips": {\n')
        items = list(clips.items())
        for i, (k, v) in enumerate(items):
            f.write('    %s: %s%s\n' % (json.dumps(k), json.dumps(v), ',' if i < len(items) - 1 else ''))
        f.write('  }\n}\n')


def report(name, samples, rate):
    path = os.path.join(OUT, name + '.ogg')
    encode(samples, rate, path)
    print('%-18s %6.2f s %7d bytes' % (name, len(samples) / rate, os.path.getsize(path)))


def main(names):
    os.makedirs(OUT, exist_ok=True)
    wanted = set(names) or set(effects.EFFECTS) | set(music.SONGS)
    unknown = wanted - set(effects.EFFECTS) - set(music.SONGS)
    if unknown:
        raise SystemExit('unknown sound: %s' % ', '.join(sorted(unknown)))
    for name, (recipe, peak, _, _) in effects.EFFECTS.items():
        if name in wanted:
            samples = effects.finish(recipe(), peak, loop=name in effects.LOOPS)
            report(name, samples, RATE)
    for name in music.SONGS:
        if name in wanted:
            report(name, music.render_loop(name), music.RATE)
    write_sounds_json()


if __name__ == '__main__':
    main(sys.argv[1:])

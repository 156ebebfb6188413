#!/usr/bin/python3
"""Listens to the built files by numbers: each clip's length, peak and
size, how it starts (the first sample, and the largest step of its first
millisecond beside the clip's ordinary step), and for loops how the end
meets the start. Fails on a clip that clips, clicks at its start or at its
seam.

Usage: tools/sound/check.py"""
import glob
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import effects  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, '..', '..'))


def decode(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'x.wav')
        subprocess.run(['oggdec', '-Q', '-o', wav, path], check=True)
        with wave.open(wav) as w:
            ch, rate = w.getnchannels(), w.getframerate()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(float) / 32768
    return data.reshape(-1, ch), rate


def main():
    faults = []
    total = 0
    for path in sorted(glob.glob(os.path.join(REPO, 'assets', 'sounds', '*.ogg'))):
        name = os.path.basename(path)[:-4]
        x, rate = decode(path)
        size = os.path.getsize(path)
        total += size
        peak = np.abs(x).max()
        steps = np.abs(np.diff(x, axis=0)).max(axis=1)
        typical = np.percentile(steps, 99)
        start = steps[:int(0.001 * rate)].max() / typical
        loop = name.startswith('music_') or name in effects.LOOPS
        seam = np.abs(x[0] - x[-1]).max() / typical if loop else float('nan')
        print('%-18s %dch %5d Hz %6.2f s peak %.2f first %.4f start-step %.2f seam %.2f %7d bytes'
              % (name, x.shape[1], rate, len(x) / rate, peak, np.abs(x[0]).max(), start, seam, size))
        if peak > 0.99:
            faults.append('%s clips (peak %.3f)' % (name, peak))
        # A loop starts under the music's fade-in; only its seam counts.
        if not loop and (np.abs(x[0]).max() > 0.02 or start > 2.0):
            faults.append('%s starts with a click' % name)
        if loop and seam > 1.0:
            faults.append('%s jumps at its loop seam' % name)
    print('all files: %d bytes' % total)
    if faults:
        raise SystemExit('\n'.join(faults))


if __name__ == '__main__':
    main()

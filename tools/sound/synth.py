"""Building blocks for the effects: band-limited oscillators driven by a
frequency curve, envelopes, filters, noise and damped modes, all as numpy
float arrays at one sample rate."""
import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def times(duration):
    return np.arange(seconds(duration)) / RATE


def slide(f0, f1, duration, curve='exp'):
    """A frequency curve from f0 to f1 over the duration."""
    t = np.linspace(0, 1, seconds(duration), endpoint=False)
    if curve == 'exp':
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def phase(freq):
    return np.cumsum(2 * np.pi * np.asarray(freq) / RATE)


def sine(freq):
    return np.sin(phase(freq))


def _harmonics(freq, weights):
    """Sums harmonics k with weight(k), each faded out before it reaches
    Nyquist, so a slide never aliases."""
    freq = np.asarray(freq, dtype=float)
    ph = phase(freq)
    out = np.zeros_like(ph)
    nyquist = RATE / 2
    k = 1
    while k * freq.min() < nyquist:
        w = weights(k)
        if w:
            room = np.clip((nyquist - k * freq) / (0.15 * nyquist), 0, 1)
            out += w * room * np.sin(k * ph)
        k += 1
    return out


def square(freq):
    return _harmonics(freq, lambda k: 4 / (np.pi * k) if k % 2 else 0)


def saw(freq):
    return _harmonics(freq, lambda k: 2 / (np.pi * k) * (-1) ** (k + 1))


def triangle(freq):
    return _harmonics(freq, lambda k: 8 / (np.pi * k) ** 2 * (-1) ** ((k - 1) // 2) if k % 2 else 0)


def noise(duration, seed):
    return np.random.default_rng(seed).uniform(-1, 1, seconds(duration))


def envelope(duration, attack=0.004, hold=0.0, decay=0.1, curve=4.0):
    """Rises over `attack`, holds, then falls exponentially (`curve` sets how
    fast) to silence at the end of the duration."""
    n = seconds(duration)
    t = np.arange(n) / RATE
    env = np.ones(n)
    a = max(attack, 1 / RATE)
    env = np.where(t < a, t / a, env)
    after = np.clip((t - a - hold) / max(decay, 1 / RATE), 0, None)
    fall = np.exp(-curve * after) * np.clip(1 - after, 0, 1) if decay > 0 else 1
    return np.where(t >= a + hold, fall, env)


def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` is a number or a curve per sample."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    s = 0.0
    for i in range(len(x)):
        s += a[i] * (x[i] - s)
        y[i] = s
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bandpass(x, centre, q=2.0):
    """A state-variable band-pass whose centre may move per sample."""
    f = np.broadcast_to(np.asarray(centre, dtype=float), x.shape)
    g = 2 * np.sin(np.pi * np.clip(f, 20, RATE / 6) / RATE)
    damp = 1 / q
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += g[i] * high
        low += g[i] * band
        y[i] = band
    return y


def modes(duration, parts, seed=0):
    """Damped sine modes [(frequency, decay seconds, gain)]: wood, bells, thuds."""
    t = times(duration)
    rng = np.random.default_rng(seed)
    out = np.zeros_like(t)
    for f, decay, gain in parts:
        out += gain * np.sin(2 * np.pi * f * t + rng.uniform(0, 0.3)) * np.exp(-t / decay)
    return out


def at(total, offset, sound):
    """`sound` placed `offset` seconds into a silence of `total` seconds."""
    out = np.zeros(seconds(total))
    start = seconds(offset)
    end = min(len(out), start + len(sound))
    out[start:end] += sound[:end - start]
    return out


def mix(*sounds):
    n = max(len(s) for s in sounds)
    out = np.zeros(n)
    for s in sounds:
        out[:len(s)] += s
    return out

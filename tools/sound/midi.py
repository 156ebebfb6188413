"""Notes written as MIDI with mido and rendered by fluidsynth with the MIT
General MIDI soundfont. Only the FluidR3 file is used, by its full path: the
GPL soundfont that apt installs beside it is never picked up as a default."""
import os
import subprocess
import tempfile
import wave

import mido
import numpy as np

SOUNDFONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2'
TICKS = 480
DRUMS = 9  # the General MIDI percussion channel


class Note:
    def __init__(self, beat, length, pitch, velocity=90, channel=0):
        self.beat, self.length, self.pitch, self.velocity, self.channel = beat, length, pitch, velocity, channel


def write_midi(path, notes, programs, bpm, end_beat, volumes=None):
    """One track; `programs` maps channel -> General MIDI program."""
    track = mido.MidiTrack()
    track.append(mido.MetaMessage('set_tempo', tempo=int(round(60_000_000 / bpm)), time=0))
    events = []
    for ch, program in programs.items():
        if ch != DRUMS:
            events.append((0, 0, mido.Message('program_change', channel=ch, program=program)))
        level = (volumes or {}).get(ch, 100)
        events.append((0, 0, mido.Message('control_change', channel=ch, control=7, value=level)))
    for n in notes:
        on = int(round(n.beat * TICKS))
        off = int(round((n.beat + n.length) * TICKS))
        events.append((on, 2, mido.Message('note_on', channel=n.channel, note=n.pitch, velocity=n.velocity)))
        events.append((off, 1, mido.Message('note_off', channel=n.channel, note=n.pitch, velocity=0)))
    # A silent marker holds the file open to the end beat, tails and all.
    events.append((int(round(end_beat * TICKS)), 3, mido.MetaMessage('marker', text='end')))
    events.sort(key=lambda e: (e[0], e[1]))
    now = 0
    for tick, _, msg in events:
        msg.time = tick - now
        now = tick
        track.append(msg)
    track.append(mido.MetaMessage('end_of_track', time=0))
    f = mido.MidiFile(ticks_per_beat=TICKS)
    f.tracks.append(track)
    f.save(path)


def render(notes, programs, bpm, end_beat, rate, gain=0.5, reverb=True, volumes=None):
    """Stereo float samples [n, 2] of the notes, rendered to the end beat."""
    if not os.path.exists(SOUNDFONT):
        raise SystemExit('missing %s (Debian package fluid-soundfont-gm)' % SOUNDFONT)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, 'notes.mid')
        wav = os.path.join(tmp, 'notes.wav')
        write_midi(mid, notes, programs, bpm, end_beat, volumes)
        subprocess.run(['fluidsynth', '-ni', '-q', '-F', wav, '-T', 'wav', '-O', 's16', '-r', str(rate),
                        '-g', str(gain), '-R', '1' if reverb else '0', '-C', '0', SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL)
        with wave.open(wav) as w:
            assert w.getnchannels() == 2 and w.getframerate() == rate
            data = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2')
    return data.reshape(-1, 2).astype(np.float64) / 32768.0

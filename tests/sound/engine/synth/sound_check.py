#!/usr/bin/python3
"""Compares the engine's rendering of every program (keys 48, 60, 72; one second held, then
released) with FluidSynth rendering the same notes from the source SoundFont: pitch by a harmonic
product spectrum, equal temperament for the pitched programs, and the level of three windows of
each note under one gain for the whole bank. Also checks the engine's pitch-bend note.

usage: sound_check.py SOUNDFONT WORKDIR HELD_FRAMES SLOT_FRAMES
WORKDIR holds engine.raw (16-bit mono, one slot per note) and schedule.txt (program key bend)."""

import os
import subprocess
import sys
import wave

import numpy as np

RATE = 44100
PITCHED = range(0, 104)       # programs 104 and up are ethnic, percussive and effects
PITCH_PEER = 0.005
PITCH_TEMPERAMENT = 0.01
LEVEL_DB = 6.0
BEND = 2 ** (2 * 8191 / 8192 / 12)

# Programs whose level in one window differs from FluidSynth's by more than 6 dB, and why.
LEVEL_OUTSIDE = {
    119: "reverse cymbal: a low-pass from 201 Hz (the engine's lowest cutoff) that opens by 7087 cents "
         "over a modulation-envelope attack of 3.5 to 5 s, on a cymbal whose energy lies far above it. "
         "The difference is the filter's: without it the engine is 13 dB above FluidSynth's filtered "
         "note, with it 16 to 20 dB below in the first half second (the two filters part most this "
         "far below the signal); the release window agrees",
}
# Programs whose pitch differs from FluidSynth's by more than 0.5%, and why.
PEER_OUTSIDE = {
    120: "fret noise: key scaling of 50 cents a key and a sample correction of +24 cents; FluidSynth scales "
         "the correction by the key scaling too (12 cents lower), the bank applies it whole",
    125: "helicopter: key scaling of 10 cents a key and a correction of -24 cents (FluidSynth 21.6 cents "
         "higher, as for 120), and a noise whose spectral envelope (a filter sweep) dominates the ratio",
}
# Programs under 104 whose pitch is not that of equal temperament, in FluidSynth as in the engine
# (the peer check holds for them), and why.
TEMPERAMENT_OUTSIDE = {
    9: "glockenspiel: inharmonic partials; the product spectrum finds no fundamental at key 48",
    13: "xylophone: inharmonic partials (31 Hz found at key 48)",
    21: "accordion: the SoundFont's samples are tuned 18 cents flat at key 60",
    22: "harmonica: the sample at key 72 is 35 cents flat",
    23: "tango accordion: 18 cents flat at key 60, as program 21",
    30: "distortion guitar: a power chord (root, fifth, octave): the common partials are the fifth's",
    31: "guitar harmonics: the harmonic played, not the fundamental, at key 72",
    55: "orchestra hit: a chord; the product spectrum finds its 33 Hz common subharmonic",
    77: "shakuhachi: breathy; 152 Hz found at key 48, in FluidSynth's rendering as well",
    78: "whistle: breath noise with a weak fundamental",
    86: "fifths lead: two pitches a fifth apart; the common subharmonic is found",
    101: "goblins: an effect sweep; no steady pitch at key 72",
}
# Notes the source SoundFont has no zone for (FluidSynth plays nothing).
PEER_SILENT = {
}


def write_midi(path, notes, held_ms, slot_ms):
    """One track on channel 0, 1 ms a tick: for each note all sound off, program, note on,
    note off after held_ms."""
    events = []
    for i, (program, key) in enumerate(notes):
        t = i * slot_ms
        events.append((t, bytes([0xB0, 120, 0])))
        events.append((t, bytes([0xB0, 121, 0])))
        events.append((t, bytes([0xB0, 0, 0])))
        events.append((t, bytes([0xC0, program])))
        events.append((t, bytes([0x90, key, 127])))
        events.append((t + held_ms, bytes([0x80, key, 0])))
    events.append((len(notes) * slot_ms, bytes([0xB0, 120, 0])))
    track = bytearray()
    now = 0
    for t, data in events:
        delta = t - now
        now = t
        var = [delta & 0x7F]
        delta >>= 7
        while delta:
            var.insert(0, 0x80 | (delta & 0x7F))
            delta >>= 7
        track += bytes(var) + data
    track += bytes([0, 0xFF, 0x2F, 0])
    tempo = bytes([0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20])  # 500000 us a quarter
    body = tempo + bytes(track)
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") +
                (500).to_bytes(2, "big"))
        f.write(b"MTrk" + len(body).to_bytes(4, "big") + body)


def fluidsynth(sf2, mid, wav_path):
    run = subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-R", "0", "-C", "0",
                          "-o", "synth.default-soundfont=" + os.path.join(os.path.dirname(wav_path), "none.sf2"),
                          "-F", wav_path, sf2, mid], capture_output=True, text=True, timeout=300)
    if run.returncode != 0 or not os.path.exists(wav_path):
        sys.exit("fluidsynth failed: " + run.stdout + run.stderr)
    with wave.open(wav_path) as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, (w.getsampwidth(), w.getframerate())
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        return data.reshape(-1, w.getnchannels())


def pitch(x):
    """Harmonic product spectrum over the held part (0.1 to 0.9 s), refined on the first harmonic."""
    seg = x[int(0.1 * RATE):int(0.9 * RATE)]
    seg = seg - seg.mean()
    if not np.any(seg):
        return 0.0
    n = 1 << 18
    spec = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), n)) + 1e-9
    logs = np.log(spec)
    bins = len(spec) // 4
    hps = logs[:bins].copy()
    for h in (2, 3, 4):
        hps += logs[::h][:bins]
    lo, hi = int(25 * n / RATE), int(2500 * n / RATE)
    b = lo + int(np.argmax(hps[lo:hi]))
    # The strongest bin within 2% of the product's peak, then a parabola through its neighbours.
    w = max(2, int(b * 0.02))
    b = b - w + int(np.argmax(spec[b - w:b + w + 1]))
    a, c, d = logs[b - 1], logs[b], logs[b + 1]
    offset = 0.5 * (a - d) / (a - 2 * c + d) if a - 2 * c + d != 0 else 0.0
    return (b + offset) * RATE / n


GRID = 2 ** np.arange(np.log2(40.0), np.log2(10000.0), 0.001)  # 1/1000 octave


def log_spectrum(x):
    """Square-rooted magnitude of the held part on a log-frequency grid, mean removed."""
    seg = x[int(0.1 * RATE):int(0.9 * RATE)]
    seg = seg - seg.mean()
    n = 1 << 17
    spec = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), n))
    v = np.sqrt(np.interp(GRID, np.arange(len(spec)) * RATE / n, spec))
    return v - v.mean()


def pitch_ratio(a, b):
    """The frequency ratio that best lays the spectrum of `b` over that of `a`, within 1.2
    octaves either way: the pitch of one against the other without picking a fundamental."""
    n = 1 << int(np.ceil(np.log2(2 * len(a))))
    corr = np.fft.irfft(np.fft.rfft(a, n) * np.conj(np.fft.rfft(b, n)), n)
    lags = np.concatenate([np.arange(0, 1201), np.arange(-1200, 0)])
    values = np.concatenate([corr[:1201], corr[-1200:]])
    i = int(np.argmax(values))
    lag = float(lags[i])
    if 0 < i < len(values) - 1 and lags[i - 1] == lag - 1 and lags[(i + 1) % len(values)] == lag + 1:
        y0, y1, y2 = values[i - 1], values[i], values[i + 1]
        if y0 - 2 * y1 + y2 != 0:
            lag += 0.5 * (y0 - y2) / (y0 - 2 * y1 + y2)
    return 2 ** (lag / 1000)


def octave_fold(ratio):
    """A ratio moved by whole octaves into [0.707, 1.414): some presets of the SoundFont sound an
    octave or two from their key by design (the organs' 16-foot stops, for one), which the peer
    check covers."""
    while ratio >= 2 ** 0.5:
        ratio /= 2
    while ratio < 2 ** -0.5:
        ratio *= 2
    return ratio


def level(power, start, end):
    return 10 * np.log10(np.mean(power[int(start * RATE):int(end * RATE)]) + 1e-3)


def main():
    sf2, work, held, slot = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    schedule = [tuple(int(v) for v in line.split()) for line in open(os.path.join(work, "schedule.txt"))]
    engine = np.fromfile(os.path.join(work, "engine.raw"), dtype="<i2").astype(np.float64)
    assert len(engine) == slot * len(schedule), (len(engine), slot, len(schedule))
    plain = [(p, k) for p, k, bend in schedule if bend == 0]
    mid = os.path.join(work, "notes.mid")
    write_midi(mid, plain, held * 1000 // RATE, slot * 1000 // RATE)
    peer = fluidsynth(sf2, mid, os.path.join(work, "fluid.wav"))
    if len(peer) < slot * len(plain):
        peer = np.vstack([peer, np.zeros((slot * len(plain) - len(peer), peer.shape[1]))])

    failures = []
    held_s = held / RATE
    windows = [("attack", 0.0, 0.15), ("held", 0.45, 0.55), ("release", held_s + 0.25, held_s + 0.35)]
    ours = {}
    theirs = {}
    pitches = {}
    for i, (program, key, bend) in enumerate(schedule):
        x = engine[i * slot:(i + 1) * slot]
        rms = np.sqrt(np.mean(x[:held] ** 2))
        if rms < 8:
            failures.append("program %d key %d: silent (RMS %.1f)" % (program, key, rms))
            continue
        f = pitch(x)
        if bend:
            pitches[("bend", program, key)] = f
            continue
        pitches[(program, key)] = f
        y = peer[i * slot:(i + 1) * slot]
        mono = y.mean(axis=1)
        if np.sqrt(np.mean(mono[:held] ** 2)) < 8:
            if (program, key) not in PEER_SILENT:
                failures.append("program %d key %d: FluidSynth silent" % (program, key))
        else:
            r = pitch_ratio(log_spectrum(x), log_spectrum(mono))
            if abs(r - 1) > PITCH_PEER and program not in PEER_OUTSIDE:
                failures.append("program %d key %d: pitch %.4f x FluidSynth's" % (program, key, r))
        et = 440 * 2 ** ((key - 69) / 12)
        if (program in PITCHED and program not in TEMPERAMENT_OUTSIDE and
                abs(octave_fold(f / et) - 1) > PITCH_TEMPERAMENT):
            failures.append("program %d key %d: pitch %.2f Hz, equal temperament %.2f Hz" % (program, key, f, et))
        ours.setdefault(program, []).append(x ** 2)
        theirs.setdefault(program, []).append((y ** 2).mean(axis=1))

    bent = pitches.get(("bend", 0, 60))
    straight = pitches.get((0, 60))
    if not bent or not straight or abs(bent / straight / BEND - 1) > 0.005:
        failures.append("bend: %s Hz against %s Hz, ratio expected %.4f" % (bent, straight, BEND))
    else:
        print("bend: %.2f Hz over %.2f Hz = %.4f (expected %.4f)" % (bent, straight, bent / straight, BEND))

    # Levels per program and window over its three keys, under one gain (the median difference of
    # the held windows).
    table = {}
    for program in ours:
        a = np.mean(ours[program], axis=0)
        b = np.mean(theirs[program], axis=0)
        table[program] = [(level(a, s, e), level(b, s, e)) for _, s, e in windows]
    gain = float(np.median([o - t for program in table for o, t in table[program][:2]]))
    floor = 10.0  # dB of power: an RMS of about 3 in 16-bit units, where both count as silent
    outside = []
    for program, rows in sorted(table.items()):
        for (name, _, _), (o, t) in zip(windows, rows):
            o2, t2 = max(o - gain, floor), max(t, floor)
            if abs(o2 - t2) > LEVEL_DB:
                outside.append(program)
                if program not in LEVEL_OUTSIDE:
                    failures.append("program %d %s level: %.1f dB, FluidSynth %.1f dB (gain %.1f dB)" % (
                        program, name, o - gain, t, gain))
    for program in sorted(set(LEVEL_OUTSIDE) - set(outside)):
        print("note: program %d is listed as outside but is within %.0f dB now" % (program, LEVEL_DB))
    print("%d notes, one gain %.1f dB, %d programs outside %.0f dB (%d listed)" % (
        len(schedule), gain, len(set(outside)), LEVEL_DB, len(LEVEL_OUTSIDE)))
    for f in failures:
        print("FAIL " + f)
    print("notes: %d checked, %d failures" % (len(schedule), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

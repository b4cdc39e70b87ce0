"""midirender: songs of res/default rendered through the engine's public calls, read back with
Python's wave module; bad input files; and the engine's render of one short song against
FluidSynth's render of the same song from the SoundFont the bank is made from, compared by their
RMS envelopes in 50 ms windows (each normalised), which must correlate at 0.8 or more.

usage: midirender_check.py MIDIRENDER SOURCE_DIR SOUNDFONT WORK_DIR"""
import array
import math
import os
import subprocess
import sys
import wave


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=300)


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getframerate() == 44100 and w.getsampwidth() == 2, path
        channels = w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    frames = len(data) // channels
    mono = [sum(data[i * channels + c] for c in range(channels)) / channels for i in range(frames)]
    return channels, mono


def envelope(samples, window=2205):
    env = []
    for start in range(0, len(samples) - window + 1, window):
        part = samples[start:start + window]
        env.append(math.sqrt(sum(v * v for v in part) / window))
    peak = max(env) if env else 0
    return [v / peak for v in env] if peak else env


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = math.sqrt(sum((x - ma) ** 2 for x in a))
    vb = math.sqrt(sum((y - mb) ** 2 for y in b))
    return cov / (va * vb)


def main():
    tool, source, soundfont, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    songs = os.path.join(source, "res", "default")

    # A plain and a scrambled song file render to non-silent WAV files at least as long as the song.
    for name in ("row-your-boat.sng", "ode-to-joy.mid"):
        out = os.path.join(work, name + ".wav")
        result = run(tool, os.path.join(songs, name), out)
        assert result.returncode == 0, result.stderr
        lines = dict(line.split(": ", 1) for line in result.stdout.splitlines())
        assert set(lines) == {"song length", "render time", "peak memory"}, result.stdout
        length = float(lines["song length"].split()[0])
        channels, mono = read_wav(out)
        assert channels == 2
        assert len(mono) >= length * 44100, (len(mono), length)
        assert max(abs(v) for v in mono) > 1000, name
        print("%s: %s" % (name, result.stdout.replace("\n", "; ")))

    # Bad input: a clear message, status 1, no output file.
    bad = os.path.join(work, "bad.mid")
    with open(bad, "wb") as f:
        f.write(b"MThd\x00\x00\x00\x06\x00\x07\x00\x01\x00\x60")  # format 7
    for path, reason in ((bad, "not a MIDI or song file"),
                         (os.path.join(work, "missing.mid"), "No such file or directory")):
        out = os.path.join(work, "bad.wav")
        result = run(tool, path, out)
        assert result.returncode == 1, result
        assert result.stderr == "midirender: %s: %s\n" % (path, reason), result.stderr
        assert not os.path.exists(out) and not os.path.exists(out + ".part")

    # Both renders of one short song agree in time.
    song = os.path.join(songs, "twinkle.mid")
    if not os.path.exists(song):
        song = os.path.join(songs, "ode-to-joy.mid")
    ours = os.path.join(work, "ours.wav")
    theirs = os.path.join(work, "fluidsynth.wav")
    assert run(tool, song, ours).returncode == 0
    result = subprocess.run(["fluidsynth", "-ni", "-q", "-r", "44100", "-R", "0", "-C", "0",
                             "-o", "synth.default-soundfont=" + os.path.join(work, "none.sf2"),
                             "-F", theirs, soundfont, song], capture_output=True, text=True, timeout=300)
    assert result.returncode == 0 and os.path.exists(theirs), result.stdout + result.stderr
    r = correlation(envelope(read_wav(ours)[1]), envelope(read_wav(theirs)[1]))
    print("RMS envelope correlation with FluidSynth (%s): %.3f" % (os.path.basename(song), r))
    assert r >= 0.8, r


if __name__ == "__main__":
    main()

"""Checks the bank that the build made from the Debian SoundFont.

  mkbank_bank_check.py structure APPRES_DIR TWIN     both forms, every instrument and wave
  mkbank_bank_check.py render APPRES_DIR TWIN SONG.abc WORKDIR  FluidSynth plays a song with the twin
"""
import os
import array
import math
import re
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dlswalk  # noqa: E402

DRUM = 0x80000000


def structure(appres, twin_path):
    bank_bytes = open(os.path.join(appres, "MidiBank.dls"), "rb").read()
    assert open(os.path.join(appres, "mgres"), "rb").read() == bank_bytes
    twin_bytes = open(twin_path, "rb").read()
    bank, twin = dlswalk.Bank(bank_bytes), dlswalk.Bank(twin_bytes)
    assert (bank.outer, bank.form, bank.pool_tag) == (b"aiff", b"    ", b"ptb1")
    assert (twin.outer, twin.form, twin.pool_tag) == (b"RIFF", b"DLS ", b"ptbl")
    assert dlswalk.tag_differences(bank_bytes, twin_bytes) == [0, 1, 2, 3, 8, 9, 10,
                                                               twin_bytes.index(b"ptbl") + 3]
    dlswalk.check_playable(bank)
    keys = {(i["bank"], i["program"]) for i in bank.instruments}
    assert len(keys) == len(bank.instruments), "an instrument key appears twice"
    missing = [p for p in range(128) if (0, p) not in keys]
    assert not missing, "melodic programs missing from bank 0: %s" % missing
    assert (DRUM, 0) in keys, "no standard drum kit"
    kit = next(i for i in bank.instruments if (i["bank"], i["program"]) == (DRUM, 0))
    covered = {k for r in kit["regions"] for k in range(r["keys"][0], r["keys"][1] + 1)}
    assert set(range(35, 82)) <= covered, "the standard kit lacks General MIDI drum keys"
    # Melodic instruments before drum kits, as the engine's key scheme expects.
    drums = [i["bank"] & DRUM != 0 for i in bank.instruments]
    assert drums == sorted(drums)
    print("bank: %d instruments, %d regions, %d waves, %d bytes" % (
        len(bank.instruments), sum(len(i["regions"]) for i in bank.instruments),
        len(bank.waves), len(bank_bytes)))


def sox_rms(wav):
    out = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True, text=True).stderr
    match = re.search(r"RMS\s+amplitude:\s+([0-9.]+)", out)
    assert match, out
    return float(match.group(1))


def fluidsynth_rms(bank, mid, wav):
    """Renders a MIDI file with one bank and nothing else: FluidSynth falls back to the system's
    default SoundFont when a bank does not load, so that fallback is pointed at nothing."""
    if os.path.exists(wav):
        os.remove(wav)
    run = subprocess.run(["fluidsynth", "-ni", "-q", "-r", "44100",
                          "-o", "synth.default-soundfont=" + os.path.join(os.path.dirname(wav), "none.sf2"),
                          "-F", wav, bank, mid], capture_output=True, text=True, timeout=120)
    log = run.stdout + run.stderr
    assert run.returncode == 0 and os.path.exists(wav), log
    return sox_rms(wav), log


def expect_all_found(log):
    """FluidSynth substitutes another preset for one the bank lacks, and says so."""
    missing = [line for line in log.splitlines() if "not found" in line or "No preset" in line]
    assert not missing, "\n".join(missing[:10])


def render(appres, twin, song, work):
    os.makedirs(work, exist_ok=True)
    mid = os.path.join(work, "song.mid")
    subprocess.run(["abc2midi", song, "-o", mid], check=True, capture_output=True)
    rms, log = fluidsynth_rms(twin, mid, os.path.join(work, "twin.wav"))
    assert "not a SoundFont" not in log, log
    expect_all_found(log)
    assert rms > 0.001, "FluidSynth rendered silence with the twin (RMS %f)" % rms
    # The engine's own form is unknown to FluidSynth: rendering with it must come out silent, which
    # shows that the sound above came from the twin and not from some other SoundFont.
    silent, log = fluidsynth_rms(os.path.join(appres, "MidiBank.dls"), mid, os.path.join(work, "engine.wav"))
    assert silent < 0.0005, "FluidSynth played something with the engine's form (RMS %f)" % silent
    print("fluidsynth with the twin: RMS amplitude %f (engine form: %f)" % (rms, silent))
    program_sweep(twin, work)


def program_sweep(twin, work):
    """Every melodic program of the twin plays: one middle C per program, a quarter second apart at
    480 beats a minute, each window measured while its note is held."""
    abc = os.path.join(work, "programs.abc")
    lines = ["X:1", "T:Programs", "M:4/4", "L:1/4", "Q:1/4=480", "K:C"]
    for program in range(128):
        lines += ["%%%%MIDI program %d" % program, "c z |"]
    with open(abc, "w") as f:
        f.write("\n".join(lines) + "\n")
    mid = os.path.join(work, "programs.mid")
    subprocess.run(["abc2midi", abc, "-o", mid], check=True, capture_output=True)
    wav = os.path.join(work, "programs.wav")
    expect_all_found(fluidsynth_rms(twin, mid, wav)[1])
    with wave.open(wav) as w:
        assert w.getsampwidth() == 2
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    window = rate // 4
    quiet = []
    for program in range(128):
        part = samples[program * window * channels:(program * window + window // 2) * channels]
        rms = math.sqrt(sum(x * x for x in part) / max(1, len(part))) / 32768
        if rms < 0.001:
            quiet.append(program)
    assert not quiet, "programs silent with the twin: %s" % quiet


if __name__ == "__main__":
    if sys.argv[1] == "structure":
        structure(sys.argv[2], sys.argv[3])
    else:
        render(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])

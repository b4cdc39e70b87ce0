"""Runs the bank maker on a small SoundFont made here and checks the bank it writes.

  mkbank_fixture_check.py MKBANK WORKDIR      run the checks
  mkbank_fixture_check.py --write FILE        write the fixture SoundFont (tests/tools/fixtures/tiny.sf2)
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dlswalk  # noqa: E402
from sf2writer import *  # noqa: E402,F401,F403


def tiny_font():
    sine = [int(10000 * math.sin(2 * math.pi * i / 50)) for i in range(200)]
    samples = [
        Sample("sine", sine, rate=22050, pitch=62, correction=-5, loop=(50, 150)),
        Sample("padL", [1000] * 100, rate=32000, kind=LEFT, link=2, loop=(10, 90)),
        Sample("padR", [3000] * 100, rate=32000, kind=RIGHT, link=1, loop=(10, 90)),
        Sample("kick", [(-1) ** i * 8000 for i in range(80)], rate=44100),
        Sample("hat", [(i * 37) % 2000 - 1000 for i in range(60)], rate=44100),
    ]
    lead = ("Lead", [
        [gen(RELEASE_VOL_ENV, 1200), gen(SUSTAIN_VOL_ENV, 300), gen(VIB_LFO_TO_PITCH, 20),
         gen(VIB_LFO_FREQ, -500), gen(VIB_LFO_DELAY, -1200)],
        [gen(KEY_RANGE, (0, 59)), gen(ATTENUATION, 100), gen(SAMPLE_MODES, 1), gen(ROOT_KEY, 60),
         gen(SAMPLE_ID, 0)],
        [gen(KEY_RANGE, (60, 127)), gen(START_OFFSET, 5), gen(LOOP_START_OFFSET, 10),
         gen(LOOP_END_OFFSET, -10), gen(SAMPLE_MODES, 3), gen(COARSE_TUNE, 1),
         gen(FILTER_FC, 6000), gen(FILTER_Q, 50), gen(MOD_ENV_TO_FILTER, -1200),
         gen(ATTACK_MOD_ENV, 0), gen(DECAY_MOD_ENV, 1200), gen(SCALE_TUNING, 50),
         gen(KEY_TO_VOL_DECAY, 10), gen(DECAY_VOL_ENV, 0), gen(SAMPLE_ID, 0)],
    ])
    pad = ("Pad", [
        [gen(PAN, -500), gen(SAMPLE_MODES, 1), gen(SAMPLE_ID, 1)],
        [gen(PAN, 500), gen(SAMPLE_MODES, 1), gen(SAMPLE_ID, 2)],
    ])
    kit = ("Kit", [
        [gen(KEY_RANGE, (36, 36)), gen(SAMPLE_ID, 3)],
        [gen(KEY_RANGE, (42, 42)), gen(EXCLUSIVE_CLASS, 7), gen(SAMPLE_ID, 4)],
        [gen(KEY_RANGE, (46, 46)), gen(EXCLUSIVE_CLASS, 7), gen(PAN, 200), gen(SAMPLE_ID, 4)],
    ])
    presets = [
        ("Kit", 0, 128, [[gen(INSTRUMENT, 2)]]),
        ("Pad", 1, 0, [[gen(INSTRUMENT, 1)]]),
        # A global zone whose range narrows the instrument and whose attenuation adds to it.
        ("Lead", 0, 0, [[gen(KEY_RANGE, (0, 100)), gen(ATTENUATION, 20)], [gen(INSTRUMENT, 0)]]),
        ("Lead 8", 0, 8, [[gen(INSTRUMENT, 0)]]),
        ("Newer scheme", 3, 121, [[gen(INSTRUMENT, 0)]]),
    ]
    return build(presets, [lead, pad, kit], samples, name="Tiny")


def connection_map(region):
    return {(s, c, d): scale for s, c, d, t, scale in region["connections"]}


def check(mkbank, work):
    sf2 = os.path.join(work, "tiny.sf2")
    with open(sf2, "wb") as f:
        f.write(tiny_font())
    committed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "tiny.sf2")
    with open(committed, "rb") as f:
        assert f.read() == tiny_font(), "fixtures/tiny.sf2 is stale: rewrite it with --write"
    engine_path, twin_path = os.path.join(work, "engine.dls"), os.path.join(work, "twin.dls")
    run = subprocess.run([mkbank, "--engine", engine_path, "--standard", twin_path, sf2],
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert "Newer scheme" in run.stderr, run.stderr  # bank 121 cannot join a converted bank
    engine_bytes, twin_bytes = open(engine_path, "rb").read(), open(twin_path, "rb").read()
    engine, twin = dlswalk.Bank(engine_bytes), dlswalk.Bank(twin_bytes)

    # The two forms: the same bytes but for the outer id, its form type and the pool table id.
    assert (engine.outer, engine.form, engine.pool_tag) == (b"aiff", b"    ", b"ptb1")
    assert (twin.outer, twin.form, twin.pool_tag) == (b"RIFF", b"DLS ", b"ptbl")
    pool_at = twin_bytes.index(b"ptbl")
    assert dlswalk.tag_differences(engine_bytes, twin_bytes) == [0, 1, 2, 3, 8, 9, 10, pool_at + 3]

    dlswalk.check_playable(engine)
    keys = [(i["bank"], i["program"], i["name"]) for i in engine.instruments]
    assert keys == [(0, 0, "Lead"), (0, 1, "Pad"), (8 << 8, 0, "Lead 8"), (0x80000000, 0, "Kit")], keys
    lead, pad, lead8, kit = engine.instruments

    # Lead: the preset's range cuts the upper zone to 60..100; attenuation 100 + 20 cB at 0.4.
    low, high = lead["regions"]
    assert low["keys"] == (0, 59) and high["keys"] == (60, 100)
    assert low["wsmp"]["attenuation"] == -48 * 65536 and high["wsmp"]["attenuation"] == -8 * 65536
    assert (low["wsmp"]["unity"], low["wsmp"]["fine"]) == (60, -5)
    assert (high["wsmp"]["unity"], high["wsmp"]["fine"]) == (62, 95)  # sample root, +1 semitone
    # SoundFont loop [50, 150) is 100 frames from 50; the upper zone starts 5 frames in and moves
    # the loop to [60, 140): 80 frames from 55, looping only while the key is held.
    assert low["wsmp"]["loop"] == {"type": 0, "start": 50, "length": 100}
    assert high["wsmp"]["loop"] == {"type": 1, "start": 55, "length": 80}
    sine, sine5 = engine.waves[low["wave"]], engine.waves[high["wave"]]
    assert len(sine["frames"]) == 200 and sine5["frames"] == sine["frames"][5:]
    assert sine["rate"] == 22050 and sine["wsmp"]["unity"] == 62 and sine["wsmp"]["fine"] == -5
    assert lead8["regions"][0]["wave"] == low["wave"]  # shared, not copied

    c = connection_map(low)
    assert c[(0, 0, 0x209)] == 1200 * 65536                 # release
    assert c[(0, 0, 0x206)] == -0x80000000                  # the shortest attack is no attack
    assert c[(0, 0, 0x20A)] == 700 * 65536                  # 30 dB down of a 100 dB scale
    assert c[(9, 0, 3)] == 20 * 65536 and c[(0, 0, 0x114)] == -500 * 65536  # vibrato
    assert c[(0, 0, 0x115)] == -1200 * 65536
    assert (0, 0, 0x500) not in c and (3, 0, 3) not in c    # open filter, normal key scaling
    c = connection_map(high)
    assert c[(0, 0, 0x500)] == 6000 * 65536 and c[(0, 0, 0x501)] == 50 * 65536
    assert c[(5, 0, 0x500)] == -1200 * 65536 and c[(0, 0, 0x30B)] == 1200 * 65536
    assert c[(3, 0, 3)] == 50 * 128 * 65536                 # 50 cents a key
    # Key to decay: 10 time cents shorter per key above 60 becomes a slope over key / 128.
    assert c[(3, 0, 0x207)] == -1280 * 65536 and c[(0, 0, 0x207)] == 600 * 65536

    # Pad: the stereo pair is one mono wave, the mean of its sides, centred.
    (region,) = pad["regions"]
    wave = engine.waves[region["wave"]]
    assert wave["frames"] == [2000] * 100 and wave["rate"] == 32000
    assert (0, 0, 4) not in connection_map(region)
    assert region["wsmp"]["loop"] == {"type": 0, "start": 10, "length": 80}

    # Kit: a drum kit; the hi-hats share a key group.
    assert [r["keys"] for r in kit["regions"]] == [(36, 36), (42, 42), (46, 46)]
    assert [r["group"] for r in kit["regions"]] == [0, 1, 1]
    assert connection_map(kit["regions"][2])[(0, 0, 4)] == 200 * 65536
    assert kit["regions"][0]["wsmp"]["loop"] is None

    # The pool: the two sine stretches, the mixed pad, kick and hat; no wave for a lone side.
    assert len(engine.waves) == 5
    assert twin.waves == engine.waves and twin.instruments == engine.instruments

    # Bad input: a clear error, and nothing left behind in place of the bank.
    for name, content in (("empty.sf2", b""), ("text.sf2", b"not a soundfont"),
                          ("short.sf2", tiny_font()[:-40])):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        out = os.path.join(work, "bad.dls")
        run = subprocess.run([mkbank, "--engine", out, path], capture_output=True, text=True)
        assert run.returncode == 1 and run.stderr.startswith("mkbank: " + path + ": "), run.stderr
        assert not os.path.exists(out) and not os.path.exists(out + ".part")
    run = subprocess.run([mkbank, "--engine", engine_path, os.path.join(work, "missing.sf2")],
                         capture_output=True, text=True)
    assert run.returncode == 1 and "cannot read" in run.stderr
    assert open(engine_path, "rb").read() == engine_bytes  # the earlier bank is untouched


if __name__ == "__main__":
    if sys.argv[1] == "--write":
        with open(sys.argv[2], "wb") as f:
            f.write(tiny_font())
    else:
        os.makedirs(sys.argv[2], exist_ok=True)
        check(sys.argv[1], sys.argv[2])
        print("mkbank fixture checks passed")

"""A small SoundFont 2 writer for test fixtures: presets, instruments, zones of generators and
16-bit mono, left and right samples. Only what the bank maker's tests need."""
import struct

# Generator numbers used by the fixtures.
START_OFFSET, END_OFFSET, LOOP_START_OFFSET, LOOP_END_OFFSET = 0, 1, 2, 3
MOD_ENV_TO_FILTER = 11
FILTER_FC, FILTER_Q = 8, 9
PAN = 17
VIB_LFO_DELAY, VIB_LFO_FREQ, VIB_LFO_TO_PITCH = 23, 24, 6
ATTACK_MOD_ENV, DECAY_MOD_ENV = 26, 28
ATTACK_VOL_ENV, DECAY_VOL_ENV, SUSTAIN_VOL_ENV, RELEASE_VOL_ENV = 34, 36, 37, 38
KEY_TO_VOL_DECAY = 40
INSTRUMENT, KEY_RANGE, VEL_RANGE = 41, 43, 44
ATTENUATION, COARSE_TUNE, FINE_TUNE = 48, 51, 52
SAMPLE_ID, SAMPLE_MODES, SCALE_TUNING, EXCLUSIVE_CLASS, ROOT_KEY = 53, 54, 56, 57, 58

MONO, RIGHT, LEFT = 1, 2, 4


def chunk(tag, data):
    out = tag + struct.pack("<I", len(data)) + data
    return out + b"\0" if len(data) & 1 else out


def group(tag, form, children):
    return chunk(tag, form + b"".join(children))


def name20(text):
    return text.encode("ascii")[:19].ljust(20, b"\0")


class Sample:
    def __init__(self, name, frames, rate=22050, pitch=60, correction=0, loop=None, kind=MONO,
                 link=0):
        self.name, self.frames, self.rate, self.pitch = name, list(frames), rate, pitch
        self.correction, self.loop, self.kind, self.link = correction, loop, kind, link


def gen(oper, value):
    """A generator; value is a signed word, or a (low, high) pair for the range generators."""
    if isinstance(value, tuple):
        return struct.pack("<HBB", oper, value[0], value[1])
    return struct.pack("<Hh", oper, value)


def build(presets, instruments, samples, name="Fixture"):
    """presets: [(name, program, bank, [zone, ...])]; instruments: [(name, [zone, ...])]; a zone is
    a list of gen() byte strings (the last one INSTRUMENT or SAMPLE_ID unless it is global)."""
    smpl = b""
    headers = b""
    for s in samples:
        start = len(smpl) // 2
        smpl += struct.pack("<%dh" % len(s.frames), *s.frames) + b"\0" * 92  # 46 zero frames
        end = start + len(s.frames)
        loop = s.loop or (0, 0)
        headers += name20(s.name) + struct.pack("<5IBbHH", start, end, start + loop[0],
                                                start + loop[1], s.rate, s.pitch, s.correction,
                                                s.link, s.kind)
    headers += name20("EOS") + b"\0" * 26

    def tables(owners, header):
        hdr, bag, gens = b"", b"", b""
        nbag, ngen = 0, 0
        for owner in owners:
            hdr += header(owner, nbag)
            for zone in owner[-1]:
                bag += struct.pack("<HH", ngen, 0)
                gens += b"".join(zone)
                ngen += len(zone)
                nbag += 1
        return hdr, nbag, bag + struct.pack("<HH", ngen, 0), gens + b"\0" * 4

    phdr, nbag, pbag, pgen = tables(
        presets, lambda p, b: name20(p[0]) + struct.pack("<HHHIII", p[1], p[2], b, 0, 0, 0))
    phdr += name20("EOP") + struct.pack("<HHHIII", 0, 0, nbag, 0, 0, 0)
    inst, nibag, ibag, igen = tables(instruments, lambda i, b: name20(i[0]) + struct.pack("<H", b))
    inst += name20("EOI") + struct.pack("<H", nibag)
    pdta = [chunk(b"phdr", phdr), chunk(b"pbag", pbag), chunk(b"pmod", b"\0" * 10),
            chunk(b"pgen", pgen), chunk(b"inst", inst), chunk(b"ibag", ibag),
            chunk(b"imod", b"\0" * 10), chunk(b"igen", igen), chunk(b"shdr", headers)]
    info = [chunk(b"ifil", struct.pack("<HH", 2, 1)), chunk(b"isng", b"EMU8000\0"),
            chunk(b"INAM", name.encode() + b"\0")]
    return group(b"RIFF", b"sfbk", [group(b"LIST", b"INFO", info),
                                    group(b"LIST", b"sdta", [chunk(b"smpl", smpl)]),
                                    group(b"LIST", b"pdta", pdta)])

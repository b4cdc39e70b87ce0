"""Our own reader of DLS collections for the bank maker's tests: walks the chunk tree (either the
standard RIFF 'DLS ' form or the program's 'aiff' form) and decodes the records it holds."""
import struct

GROUPS = (b"RIFF", b"LIST", b"aiff")


class Chunk:
    def __init__(self, tag, offset, data, form=None, children=None):
        self.tag, self.offset, self.data, self.form = tag, offset, data, form
        self.children = children or []

    def find(self, tag, form=None):
        return [c for c in self.children if c.tag == tag and (form is None or c.form == form)]

    def one(self, tag, form=None):
        found = self.find(tag, form)
        assert len(found) == 1, "expected one %r %r in %r, found %d" % (tag, form, self.form, len(found))
        return found[0]


def walk(blob, offset, end):
    """Chunks from offset to end; every chunk must fit its parent exactly (with pad bytes)."""
    out = []
    while offset < end:
        assert end - offset >= 8, "stray bytes at %d" % offset
        tag = blob[offset:offset + 4]
        size = struct.unpack_from("<I", blob, offset + 4)[0]
        assert offset + 8 + size <= end, "chunk %r at %d runs past its parent" % (tag, offset)
        # The engine's chunk walker stops once fewer than 8 bytes of the parent follow a header's
        # start, so an empty chunk must never come last.
        assert offset + 8 < end, "empty chunk %r closes its parent at %d" % (tag, offset)
        data = blob[offset + 8:offset + 8 + size]
        if tag in GROUPS:
            out.append(Chunk(tag, offset, data, data[:4], walk(blob, offset + 12, offset + 8 + size)))
        else:
            out.append(Chunk(tag, offset, data))
        offset += 8 + size + (size & 1)
    assert offset == end or offset == end + 1, "children overrun their parent"
    return out


class Bank:
    """outer, form and pool_tag are the three tags in which the two bank forms differ."""

    def __init__(self, blob):
        self.blob = blob
        (top,) = walk(blob, 0, len(blob))
        self.outer, self.form = top.tag, top.form
        self.top = top
        pools = [c for c in top.children if c.tag in (b"ptbl", b"ptb1")]
        assert len(pools) == 1
        self.pool_tag = pools[0].tag
        (self.instrument_count,) = struct.unpack("<I", top.one(b"colh").data)
        self.instruments = [self._instrument(c) for c in top.one(b"LIST", b"lins").find(b"LIST", b"ins ")]
        wvpl = top.one(b"LIST", b"wvpl")
        size, cues = struct.unpack_from("<II", pools[0].data)
        assert size == 8 and len(pools[0].data) == 8 + 4 * cues
        self.pool_offsets = list(struct.unpack_from("<%dI" % cues, pools[0].data, 8))
        by_offset = {c.offset - (wvpl.offset + 12): c for c in wvpl.children}
        self.waves = [self._wave(by_offset[o]) for o in self.pool_offsets]
        assert len(wvpl.children) == cues

    @staticmethod
    def _wsmp(data):
        size, unity, fine, atten, options, loops = struct.unpack_from("<IHhiII", data)
        assert size == 20 and len(data) == 20 + 16 * loops
        loop = struct.unpack_from("<IIII", data, 20) if loops == 1 else None
        if loop:
            assert loop[0] == 16
            loop = {"type": loop[1], "start": loop[2], "length": loop[3]}
        return {"unity": unity, "fine": fine, "attenuation": atten, "loops": loops, "loop": loop}

    def _instrument(self, c):
        regions_n, bank, program = struct.unpack("<III", c.one(b"insh").data)
        regions = []
        for r in c.one(b"LIST", b"lrgn").children:
            assert r.tag == b"LIST" and r.form in (b"rgn ", b"rgn2")
            h = struct.unpack_from("<6H", r.one(b"rgnh").data)
            wlnk = struct.unpack("<HHII", r.one(b"wlnk").data)
            connections = []
            for art in r.find(b"LIST", b"lar2") + r.find(b"LIST", b"lart"):
                for block in art.children:
                    size, count = struct.unpack_from("<II", block.data)
                    assert size == 8 and len(block.data) == 8 + 12 * count
                    connections += [struct.unpack_from("<HHHHi", block.data, 8 + 12 * i)
                                    for i in range(count)]
            regions.append({"keys": (h[0], h[1]), "velocities": (h[2], h[3]), "options": h[4],
                            "group": h[5], "wsmp": self._wsmp(r.one(b"wsmp").data),
                            "wave": wlnk[3], "channel": wlnk[2], "connections": connections})
        assert len(regions) == regions_n
        names = [i for i in c.find(b"LIST", b"INFO")]
        name = names[0].one(b"INAM").data.rstrip(b"\0").decode() if names else ""
        return {"bank": bank, "program": program, "regions": regions, "name": name}

    def _wave(self, c):
        assert c.tag == b"LIST" and c.form == b"wave"
        fmt = c.one(b"fmt ").data
        tag, channels, rate, per_second, align, bits = struct.unpack_from("<HHIIHH", fmt)
        data = c.one(b"data").data
        frames = list(struct.unpack("<%dh" % (len(data) // 2), data)) if bits == 16 else None
        return {"format": tag, "format_size": len(fmt), "channels": channels, "rate": rate, "bits": bits,
                "bytes_per_second": per_second, "align": align, "frames": frames,
                "wsmp": self._wsmp(c.one(b"wsmp").data)}


# What the program's bank reader accepts (anything else fails the instrument).
ENGINE_SOURCES = set(range(0, 11)) | {0x81, 0x87, 0x8A, 0x8B, 0xDB, 0xDD, 0x101, 0x102} | set(range(0xC6, 0xD0))
ENGINE_DESTINATIONS = (set(range(0, 6)) | {0x80, 0x81, 0x104, 0x105, 0x114, 0x115, 0x116, 0x500, 0x501}
                       | set(range(0x206, 0x20E)) | set(range(0x30A, 0x311)))
ENGINE_CONTROLS = {0, 7, 8, 10, 0x81, 0x100, 0x101, 0x102}


def tag_differences(a, b):
    """Byte positions where two banks differ (they must be the same length)."""
    assert len(a) == len(b)
    return [i for i in range(len(a)) if a[i] != b[i]]


def check_playable(bank):
    """What every bank from the maker must satisfy, whatever its source."""
    assert bank.instrument_count == len(bank.instruments)
    for w in bank.waves:
        assert w["format_size"] == 18  # the full format record with its extra-size word
        assert w["format"] == 1 and w["channels"] == 1 and w["bits"] == 16 and w["rate"] > 0
        assert w["align"] == 2 and w["bytes_per_second"] == 2 * w["rate"]
        assert len(w["frames"]) >= 2
    for ins in bank.instruments:
        assert ins["regions"], ins["name"]
        # General MIDI bank space only: a bank select MSB other than 120 and 121, LSB 0, and the
        # drum flag for kits.
        assert ins["bank"] & ~0x80007F00 == 0 and (ins["bank"] >> 8) & 0x7F not in (120, 121)
        assert ins["program"] <= 127
        for r in ins["regions"]:
            assert 0 <= r["keys"][0] <= r["keys"][1] <= 127
            assert 0 <= r["velocities"][0] <= r["velocities"][1] <= 127
            assert r["group"] <= 15 and r["channel"] == 1
            assert r["wave"] < len(bank.waves)
            loop = r["wsmp"]["loop"]
            if loop:
                frames = len(bank.waves[r["wave"]]["frames"])
                # inclusive end = start + length - 1, after the start and inside the wave
                assert loop["length"] >= 2 and loop["start"] + loop["length"] <= frames, (ins["name"], loop, frames)
                assert loop["type"] in (0, 1)
            for src, ctl, dst, transform, scale in r["connections"]:
                assert src in ENGINE_SOURCES and dst in ENGINE_DESTINATIONS and ctl in ENGINE_CONTROLS, \
                    (ins["name"], hex(src), hex(ctl), hex(dst))

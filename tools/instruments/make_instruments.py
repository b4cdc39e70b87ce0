#!/usr/bin/python3
"""Writes the instrument list res/Program.ini and its icon strip res/Program.png.

Program.ini is an INI file in UTF-16 little-endian with a byte-order mark, in the form the program
saves its own INI files: one section per instrument family, one key per instrument whose value is
the General MIDI program number. Key names end at the first white space, so the spaces inside an
instrument's name are written as no-break spaces (U+00A0), which display as spaces. The last
section holds the two entries that are not programs: the percussion kit (128) and mixed (129).

Program.png is one column of 32 x 32 icons, one per section in section order.

Run from anywhere: /usr/bin/python3 tools/instruments/make_instruments.py
"""
import math
import os
import struct
import zlib

FAMILIES = [
    ("Piano", ["Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano",
               "Honky-tonk Piano", "Electric Piano 1", "Electric Piano 2", "Harpsichord",
               "Clavinet"]),
    ("Chromatic Percussion", ["Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba",
                              "Xylophone", "Tubular Bells", "Dulcimer"]),
    ("Organ", ["Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ",
               "Accordion", "Harmonica", "Tango Accordion"]),
    ("Guitar", ["Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)",
                "Electric Guitar (clean)", "Electric Guitar (muted)", "Overdriven Guitar",
                "Distortion Guitar", "Guitar Harmonics"]),
    ("Bass", ["Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass",
              "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2"]),
    ("Strings", ["Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings",
                 "Pizzicato Strings", "Orchestral Harp", "Timpani"]),
    ("Ensemble", ["String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2",
                  "Choir Aahs", "Voice Oohs", "Synth Voice", "Orchestra Hit"]),
    ("Brass", ["Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section",
               "Synth Brass 1", "Synth Brass 2"]),
    ("Reed", ["Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn",
              "Bassoon", "Clarinet"]),
    ("Pipe", ["Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi",
              "Whistle", "Ocarina"]),
    ("Synth Lead", ["Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)",
                    "Lead 4 (chiff)", "Lead 5 (charang)", "Lead 6 (voice)", "Lead 7 (fifths)",
                    "Lead 8 (bass + lead)"]),
    ("Synth Pad", ["Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)",
                   "Pad 5 (bowed)", "Pad 6 (metallic)", "Pad 7 (halo)", "Pad 8 (sweep)"]),
    ("Synth Effects", ["FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)",
                       "FX 4 (atmosphere)", "FX 5 (brightness)", "FX 6 (goblins)",
                       "FX 7 (echoes)", "FX 8 (sci-fi)"]),
    ("Ethnic", ["Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle",
                "Shanai"]),
    ("Percussive", ["Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum",
                    "Melodic Tom", "Synth Drum", "Reverse Cymbal"]),
    ("Sound Effects", ["Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet",
                       "Telephone Ring", "Helicopter", "Applause", "Gunshot"]),
]
EXTRA = ("Other", [("Percussion", 128), ("Mixed", 129)])

CELL = 32

# Background colour of each family's icon, in section order.
COLOURS = [
    (0x3b, 0x5b, 0xa8), (0x8e, 0x5b, 0xc4), (0x9c, 0x4a, 0x2e), (0xc9, 0x7b, 0x24),
    (0x5a, 0x3a, 0x1c), (0xa8, 0x32, 0x3a), (0xc4, 0x4d, 0x7a), (0xd4, 0xa0, 0x17),
    (0x2e, 0x7d, 0x32), (0x1f, 0x8a, 0x8a), (0xe0, 0x5a, 0x1e), (0x4a, 0x6f, 0xc9),
    (0x6a, 0x1b, 0x9a), (0x8d, 0x6e, 0x3f), (0x55, 0x55, 0x55), (0x26, 0x7a, 0xb8),
    (0x33, 0x33, 0x33),
]


def inside_round_rect(x, y, radius=6):
    cx = min(max(x, radius), CELL - 1 - radius)
    cy = min(max(y, radius), CELL - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


# One white mark per family: simple shapes that tell the rows apart at a glance.
def mark(index, x, y):
    u, v = x - 15.5, y - 15.5
    r = math.hypot(u, v)
    if index == 0:  # piano keys
        return 8 <= y <= 24 and 6 <= x <= 25 and (x - 6) % 5 != 4
    if index == 1:  # bell
        return (r <= 8 and v <= 3) or (abs(u) <= 10 and 3 <= v <= 5) or (u * u + (v - 8) ** 2 <= 4)
    if index == 2:  # pipes
        heights = [14, 18, 22, 18, 14]
        col = (x - 6) // 4
        return 0 <= col < 5 and (x - 6) % 4 != 3 and 26 - heights[col] <= y <= 26
    if index in (3, 4):  # guitar / bass: body and neck
        body = ((u + 2) ** 2 + (v - 5) ** 2 <= (36 if index == 3 else 49))
        neck = abs(u - v * -0.0 - 2) <= 1.5 and 3 <= y <= 16
        return body or neck
    if index == 5:  # bow strings
        return 6 <= x <= 25 and y in (10, 14, 18, 22)
    if index == 6:  # ensemble: three heads
        return any((x - cx) ** 2 + (y - 13) ** 2 <= 9 or (abs(x - cx) <= 4 and 18 <= y <= 24)
                   for cx in (9, 16, 23))
    if index == 7:  # horn bell
        return (abs(v) <= (u + 12) * 0.45 and -10 <= u <= 10) and not (u < 0 and abs(v) > 2)
    if index == 8:  # reed: slanted body with keys
        return abs((u + v) / 1.414) <= 2 and abs((u - v) / 1.414) <= 11
    if index == 9:  # pipe with holes
        return abs(v) <= 2.5 and abs(u) <= 11 and not (abs(v) <= 1 and round(u) in (-6, -2, 2, 6))
    if index == 10:  # square wave
        if not 6 <= x <= 25:
            return False
        high = ((x - 6) // 5) % 2 == 0
        edge = (x - 6) % 5 == 0
        return (y == 10 and high) or (y == 21 and not high) or (edge and 10 <= y <= 21)
    if index == 11:  # pad: soft rings
        return 5.5 <= r <= 7 or 10 <= r <= 11.5
    if index == 12:  # effects: star
        a = math.atan2(v, u)
        return r <= 5 + 6 * abs(math.cos(2.5 * a))
    if index == 13:  # ethnic: drum with strings
        return (abs(u) <= 8 and abs(v) <= 8 and (abs(u) >= 6.5 or abs(v) >= 6.5)) or abs(u) <= 0.6
    if index == 14:  # percussive: drum
        return (abs(u) <= 10 and -4 <= v <= 7) and not (abs(u) <= 8.5 and -2.5 <= v <= 5.5 and v > -2.5 and abs(v - 1.5) > 1)
    if index == 15:  # sound effects: speaker
        return (abs(v) <= 3 and -9 <= u <= -5) or (-5 <= u <= 1 and abs(v) <= 3 + (u + 5)) \
            or (7.5 <= r <= 9 and u > 3 and abs(v) < u)
    return (abs(u) <= 9 and abs(v) <= 1.5) or (abs(v) <= 9 and abs(u) <= 1.5)  # other: plus


def icon_pixels(index):
    rows = []
    for y in range(CELL):
        row = bytearray()
        for x in range(CELL):
            if not inside_round_rect(x, y):
                row += bytes((0, 0, 0, 0))
            elif mark(index, x, y):
                row += bytes((255, 255, 255, 255))
            else:
                row += bytes(COLOURS[index]) + b"\xff"
        rows.append(bytes(row))
    return rows


def png(width, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ini_text():
    text = "\ufeff"
    program = 0
    for family, names in FAMILIES:
        text += "\n[%s]\n" % family
        for name in names:
            text += "%s = %d\n" % (name.replace(" ", "\u00a0"), program)
            program += 1
    text += "\n[%s]\n" % EXTRA[0]
    for name, value in EXTRA[1]:
        text += "%s = %d\n" % (name, value)
    return text


def main():
    assert len(FAMILIES) == 16 and all(len(n) == 8 for _, n in FAMILIES)
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res")
    with open(os.path.join(res, "Program.ini"), "wb") as f:
        f.write(ini_text().encode("utf-16-le"))
    rows = []
    for index in range(len(FAMILIES) + 1):
        rows += icon_pixels(index)
    with open(os.path.join(res, "Program.png"), "wb") as f:
        f.write(png(CELL, rows))


if __name__ == "__main__":
    main()

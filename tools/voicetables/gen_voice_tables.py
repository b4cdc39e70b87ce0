#!/usr/bin/env python3
"""Writes the voice tables (sound/engine/voice/MeVoiceTables.cpp): the equal-power pan law, the
sustain levels of the volume envelope, and the resonant low-pass filter's coefficient tables.

The filter is a two-pole all-pole low-pass 1 / (1 + b1 z^-1 + b2 z^-2) whose gain is normalised at
DC by the engine (a0 = G[h] (1 + b1 + b2)). Row h of 16 sets the resonance: the peak of the response
stands 1.5 h dB above its DC level (h = 0 is the maximally flat design, b1 = -4 b2 / (1 + b2)).
Column j of 65 sets the cutoff in equal pitch steps from rate/240 to rate/6. The pole radius
r = sqrt(b2) is a smooth design curve: log(-log r) is a cubic in j for each of three reference rows
(h = 0, 8 and 15), fitted by least squares to the reference coefficients below, and quadratic in h
between them; b1 then follows from the peak height. Run with --check to compare against the
committed file instead of writing it; --report prints how far the tables lie from the references.
"""
import math
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parents[2] / "sound" / "engine" / "voice" / "MeVoiceTables.cpp"

ROWS, COLUMNS = 16, 65
PEAK_DB_PER_ROW = 1.5
GAIN_DB_PER_ROW = -0.75

# Reference (b1, b2) pairs at columns 0, 16, 32, 48 and 64 of rows 0, 8 and 15.
REFERENCE = {
    0: [(-1.96666, 0.96721), (-1.91603, 0.91942), (-1.78891, 0.80908), (-1.47540, 0.58443), (-0.74467, 0.22876)],
    8: [(-1.99348, 0.99405), (-1.98157, 0.98508), (-1.94115, 0.96291), (-1.78337, 0.91035), (-1.23767, 0.80354)],
    15: [(-1.99767, 0.99823), (-1.99202, 0.99556), (-1.96683, 0.98886), (-1.84158, 0.97256), (-1.33440, 0.93759)],
}
REFERENCE_COLUMNS = [0, 16, 32, 48, 64]


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting (small, well-conditioned systems only)."""
    n = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(col + 1, n):
            f = a[r][col] / a[col][col]
            for c in range(col, n + 1):
                a[r][c] -= f * a[col][c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (a[r][n] - sum(a[r][c] * x[c] for c in range(r + 1, n))) / a[r][r]
    return x


def fit_cubic(xs, ys):
    basis = [[x ** p for p in range(4)] for x in xs]
    normal = [[sum(b[i] * b[k] for b in basis) for k in range(4)] for i in range(4)]
    rhs = [sum(b[i] * y for b, y in zip(basis, ys)) for i in range(4)]
    return solve(normal, rhs)


def decay_curves():
    """Cubic coefficients of log(-log r) in u = j / 64 for each reference row."""
    curves = {}
    for h, pairs in REFERENCE.items():
        ys = [math.log(-0.5 * math.log(b2)) for _, b2 in pairs]
        curves[h] = fit_cubic([j / 64 for j in REFERENCE_COLUMNS], ys)
    return curves


def lagrange(h, points):
    """Quadratic through the three reference rows, evaluated at row h."""
    total = 0.0
    for hi, vi in points:
        w = 1.0
        for hk, _ in points:
            if hk != hi:
                w *= (h - hk) / (hi - hk)
        total += w * vi
    return total


def peak_db(b1, b2):
    """Height of the response's peak over its DC gain, in dB (0 when the response falls from DC)."""
    # |1 + b1 e^-jw + b2 e^-2jw|^2 = A + B c + C c^2 with c = cos w.
    a = 1 + b1 * b1 + b2 * b2 - 2 * b2
    b = 2 * b1 * (1 + b2)
    c = 4 * b2
    dc = a + b + c
    turn = -b / (2 * c)
    if turn >= 1:
        return 0.0
    lowest = a - b * b / (4 * c)
    return 10 * math.log10(dc / lowest)


def b1_for_peak(b2, db):
    """The b1 that puts the peak db above DC: the peak grows from the flat design towards b1 = 0."""
    flat = -4 * b2 / (1 + b2)
    if db <= 0:
        return flat
    lo, hi = flat, 0.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if peak_db(mid, b2) < db:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def design():
    curves = decay_curves()
    table = []
    for h in range(ROWS):
        coefs = [lagrange(h, [(hr, curves[hr][p]) for hr in (0, 8, 15)]) for p in range(4)]
        row = []
        for j in range(COLUMNS):
            u = j / 64
            decay = math.exp(sum(c * u ** p for p, c in enumerate(coefs)))
            b2 = math.exp(-2 * decay)
            row.append((b1_for_peak(b2, PEAK_DB_PER_ROW * h), b2))
        table.append(row)
    return table


def fixed(v):
    return int(math.floor(v * 65536 + 0.5))


def pan_table():
    # Equal power: round(65536 sin(pi i / 1000)), at most 65535.
    return [min(65535, fixed(math.sin(math.pi * i / 1000))) for i in range(500)]


def sustain_table():
    # 65536 x 2^(-i/32) truncated; entry 0 (65536) stands for full level and is never read.
    return [min(65535, (65536 * 2 ** (-i / 32)).__floor__()) for i in range(512)]


def gain_table():
    return [fixed(10 ** (GAIN_DB_PER_ROW * h / 20)) for h in range(ROWS)]


def rows(values, fmt, per_line, indent="    "):
    lines = []
    for start in range(0, len(values), per_line):
        lines.append(indent + " ".join(fmt % v + "," for v in values[start:start + per_line]))
    return "\n".join(lines)


def render():
    table = design()
    b1 = [[fixed(p[0]) for p in row] for row in table]
    b2 = [[fixed(p[1]) for p in row] for row in table]
    out = [
        "// Generated by tools/voicetables/gen_voice_tables.py; do not edit.",
        '#include "sound/engine/voice/MeVoiceTables.h"',
        "",
        "// round(65536 sin(pi i / 1000)), at most 65535.",
        "const uint16_t kMePanTable[ME_PAN_TABLE_SIZE] = {",
        rows(pan_table(), "%5d", 10),
        "};",
        "",
        "// floor(65536 x 2^(-i/32)); entry 0 stands for full level.",
        "const uint16_t kMeSustainTable[ME_SUSTAIN_TABLE_SIZE] = {",
        rows(sustain_table(), "%5d", 10),
        "};",
        "",
        "// round(65536 x 10^(-0.75 h / 20)): the DC gain of resonance row h.",
        "const uint32_t kMeFilterGain[ME_FILTER_ROWS] = {",
        rows(gain_table(), "%5d", 8),
        "};",
        "",
        "// b1 (16.16) by resonance row and cutoff column.",
        "const int32_t kMeFilterB1[ME_FILTER_ROWS][ME_FILTER_COLUMNS] = {",
    ]
    for row in b1:
        out += ["  {", rows(row, "%7d", 10), "  },"]
    out += ["};", "", "// b2 (0.16) by resonance row and cutoff column.",
            "const uint16_t kMeFilterB2[ME_FILTER_ROWS][ME_FILTER_COLUMNS] = {"]
    for row in b2:
        out += ["  {", rows(row, "%5d", 10), "  },"]
    out += ["};", ""]
    return "\n".join(out)


def report():
    table = design()
    worst = 0.0
    for h, pairs in REFERENCE.items():
        for j, (rb1, rb2) in zip(REFERENCE_COLUMNS, pairs):
            b1, b2 = table[h][j]
            e = max(abs(b1 - rb1), abs(b2 - rb2))
            worst = max(worst, e)
            print(f"h={h:2d} j={j:2d}  b1 {b1:.5f} ({rb1:.5f})  b2 {b2:.5f} ({rb2:.5f})  error {e:.5f}")
    print(f"largest error {worst:.5f}")


def main():
    if "--report" in sys.argv[1:]:
        report()
        return 0
    text = render()
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT} is out of date; run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

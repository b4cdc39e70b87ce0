#!/usr/bin/python3
# Writes one of the game feed's fixture songs with mido and prints what a player should do with
# it, timed by mido:
#   feed_fixtures.py ROW OUT.mid
# prints one line per channel event, in file order of its track:
#   E track channel tick status data1 data2 ms beat
# and one per text or lyric event:
#   M track tick type ms
# ms is mido's time of the tick (tick2second over the song's tempo map); beat is the beat length
# in ticks under the time signature in force (half the division in 3/8, else the division).
# Every tempo is a whole number of microseconds per tick, so whole-microsecond counting is exact.
import sys

import mido
from mido import Message, MetaMessage, MidiFile, MidiTrack

DIV = 480


def track(events):
    """A track of (tick, message) pairs, sorted by tick keeping the given order on equal ticks."""
    out = MidiTrack()
    last = 0
    for tick, msg in sorted(events, key=lambda e: e[0]):
        out.append(msg.copy(time=tick - last))
        last = tick
    out.append(MetaMessage('end_of_track', time=120))
    return out


def notes(channel, key, ticks, length=100, off_as_on=False):
    out = []
    for i, tick in enumerate(ticks):
        k = key + i % 12
        out.append((tick, Message('note_on', channel=channel, note=k, velocity=90)))
        off = Message('note_on', channel=channel, note=k, velocity=0) if off_as_on else \
            Message('note_off', channel=channel, note=k, velocity=64)
        out.append((tick + length, off))
    return out


def program(channel, number):
    return [(0, Message('program_change', channel=channel, program=number))]


def tempo(tick, us):
    assert us % DIV == 0
    return [(tick, MetaMessage('set_tempo', tempo=us))]


def signature(tick, numerator, denominator):
    return [(tick, MetaMessage('time_signature', numerator=numerator, denominator=denominator))]


def every(step, start, end):
    return list(range(start, end, step))


def row_tempo():
    # The player's channel 0 and the accompaniment's channel 1 on the same ticks, across two
    # tempo changes; note-offs of the player as note-ons of velocity 0, a controller and texts.
    events = tempo(0, 480000) + tempo(1920, 240000) + tempo(3840, 720000)
    events += program(0, 5) + program(1, 32)
    events += notes(0, 60, every(240, 0, 5760), off_as_on=True) + notes(1, 48, every(480, 0, 5760))
    events += [(2000, Message('control_change', channel=0, control=7, value=100))]
    events += [(960, MetaMessage('lyrics', text='la')), (2900, MetaMessage('text', text='Fine'))]
    return [track(events)]


def row_signatures():
    # 4/4, then 3/8, 6/8 and 4/4 again; no note on the tick of a change.
    events = tempo(0, 480000) + signature(0, 4, 4) + signature(1920, 3, 8)
    events += signature(2640, 6, 8) + signature(4080, 4, 4)
    events += notes(0, 60, every(240, 60, 5300)) + notes(1, 48, every(480, 0, 5300))
    return [track(events)]


def row_equal_ticks():
    # Format 1: a conductor track, then channel 0 in two tracks on the same ticks (both the
    # player's) and the accompaniment's channel 1 beside the second.
    conductor = tempo(0, 480000) + tempo(1920, 240000) + signature(0, 4, 4)
    first = program(0, 10) + notes(0, 60, every(240, 0, 4800))
    second = program(0, 20) + notes(0, 72, every(240, 0, 4800)) + program(1, 30)
    second += notes(1, 48, every(240, 0, 4800))
    return [track(conductor), track(first), track(second)]


def row_all_channels():
    events = tempo(0, 600000) + program(0, 1) + program(1, 2)
    events += notes(0, 60, every(360, 0, 4320)) + notes(1, 64, every(240, 120, 4320))
    return [track(events)]


def row_three_channels():
    events = tempo(0, 480000) + program(0, 40) + program(1, 50) + program(2, 60)
    events += notes(0, 60, every(480, 0, 4800)) + notes(1, 64, every(240, 0, 4800))
    events += notes(2, 48, every(480, 240, 4800))
    return [track(events)]


def row_no_part():
    events = tempo(0, 480000) + tempo(2400, 960000) + program(0, 3) + program(1, 4)
    events += notes(0, 60, every(240, 0, 3840)) + notes(1, 48, every(480, 0, 3840))
    return [track(events)]


ROWS = {
    'tempo': row_tempo,
    'signatures': row_signatures,
    'equal_ticks': row_equal_ticks,
    'all_channels': row_all_channels,
    'three_channels': row_three_channels,
    'no_part': row_no_part,
}


def main():
    name, path = sys.argv[1], sys.argv[2]
    tracks = ROWS[name]()
    song = MidiFile(type=0 if len(tracks) == 1 else 1, ticks_per_beat=DIV)
    song.tracks.extend(tracks)
    song.save(path)

    song = MidiFile(path)
    tempos, signatures, lines = [], [], []
    for t, trk in enumerate(song.tracks):
        tick = 0
        for msg in trk:
            tick += msg.time
            if msg.type == 'set_tempo':
                tempos.append((tick, msg.tempo))
            elif msg.type == 'time_signature':
                signatures.append((tick, msg.numerator, msg.denominator))
            lines.append((t, tick, msg))
    tempos.sort(key=lambda e: e[0])
    signatures.sort(key=lambda e: e[0])

    def ms(tick):
        seconds, at, us = 0.0, 0, 500000
        for change, value in tempos:
            if change >= tick:
                break
            seconds += mido.tick2second(change - at, song.ticks_per_beat, us)
            at, us = change, value
        return 1000 * (seconds + mido.tick2second(tick - at, song.ticks_per_beat, us))

    def beat(tick):
        length = song.ticks_per_beat
        for change, numerator, denominator in signatures:
            if change <= tick:
                length = song.ticks_per_beat // 2 if (numerator, denominator) == (3, 8) \
                    else song.ticks_per_beat
        return length

    for t, tick, msg in lines:
        if msg.type in ('lyrics', 'text'):
            print('M %d %d %d %.6f' % (t, tick, 5 if msg.type == 'lyrics' else 1, ms(tick)))
        elif not msg.is_meta:
            raw = msg.bytes() + [0, 0]
            print('E %d %d %d %d %d %d %.6f %d' % (t, msg.channel, tick, raw[0], raw[1], raw[2],
                                                   ms(tick), beat(tick)))


if __name__ == '__main__':
    main()

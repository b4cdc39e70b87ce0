#!/usr/bin/python3
"""finish_song.py IN.mid ABC OUT.mid

Turns a file that abc2midi wrote into one of our built-in songs:
- abc2midi's own bookkeeping texts ("note track", "gchord track", "@K...", "@I...") are removed, so that only
  words reach the game;
- the words of "w:" lines (abc2midi writes them as karaoke text events) become lyric events,
  one per syllable: a syllable that ends a word ends with a space, the game adds "-" to the
  others;
- "%zh:" comment lines of the ABC source hold Chinese words, one character per melody note
  ("_" skips a note); they become lyric events in code page 936 at the notes of the melody
  (the first channel of the first voice's track), because abc2midi splits UTF-8 text badly;
- every track ends at its last event (abc2midi can place the tempo track's end far too late,
  which would make the song look twice as long).
mido's writer uses running status.
"""
import re
import sys

import mido

# "note track", "notes/lyric track", "gchord track", ...
BOOKKEEPING = re.compile(r"^[a-z/]+ track$")


def is_bookkeeping(msg):
    # abc2midi also copies comment lines of the tune into text events; "%zh:" is one.
    return msg.type == "text" and (msg.text.startswith("@") or msg.text.startswith("zh:") or
                                   BOOKKEEPING.match(msg.text))


def absolute(track):
    tick = 0
    out = []
    for msg in track:
        tick += msg.time
        out.append((tick, msg))
    return out


def relative(events):
    track = mido.MidiTrack()
    last = 0
    for tick, msg in events:
        track.append(msg.copy(time=tick - last))
        last = tick
    return track


def karaoke_to_lyrics(events):
    texts = [i for i, (_, m) in enumerate(events) if m.type == "text"]
    starts_word = [events[i][1].text[:1] in ("/", "\\", " ") for i in texts]
    for n, i in enumerate(texts):
        tick, msg = events[i]
        syllable = msg.text.lstrip("/\\ ")
        word_ends = n + 1 == len(texts) or starts_word[n + 1]
        if word_ends:
            syllable += " "
        events[i] = (tick, mido.MetaMessage("lyrics", text=syllable))


def chinese_words(abc_path):
    words = []
    with open(abc_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("%zh:"):
                words += line[4:].split()
    return words


def add_chinese_lyrics(events, words):
    channel = next(m.channel for _, m in events if m.type == "note_on")
    notes = [t for t, m in events if m.type == "note_on" and m.velocity > 0 and m.channel == channel]
    # One event per note start: a chord in the melody takes one syllable.
    starts = sorted(set(notes))
    if len(words) > len(starts):
        sys.exit("%d Chinese syllables for %d notes" % (len(words), len(starts)))
    lyrics = []
    for tick, word in zip(starts, words):
        if word == "_":
            continue
        # mido writes meta text as Latin-1: these are the code page 936 bytes.
        text = word.encode("gbk").decode("latin1")
        lyrics.append((tick, mido.MetaMessage("lyrics", text=text)))
    merged = events[:-1] + lyrics
    # Lyrics go before the note they belong to (a stable sort keeps the rest in order).
    merged.sort(key=lambda e: (e[0], 0 if e[1].type == "lyrics" else 1))
    return merged + [events[-1]]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    song = mido.MidiFile(sys.argv[1])
    words = chinese_words(sys.argv[2])
    tracks = []
    for index, track in enumerate(song.tracks):
        events = [(t, m) for t, m in absolute(track) if not is_bookkeeping(m)]
        end = events.pop()
        assert end[1].type == "end_of_track"
        last = events[-1][0] if events else 0
        events.append((last, end[1]))
        if any(m.type == "text" for _, m in events):
            karaoke_to_lyrics(events)
        if words and index == 1:
            events = add_chinese_lyrics(events, words)
        tracks.append(relative(events))
    song.tracks = tracks
    song.save(sys.argv[3])


if __name__ == "__main__":
    main()

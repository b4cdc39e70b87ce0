#!/usr/bin/python3
"""karaoke_to_lyrics.py IN.mid OUT.mid

abc2midi writes the words of a tune as text events in its "lyric" track. This turns those into
lyric events (keeping each track's first text, its label) and saves the file again; mido's writer
uses running status, so the result also exercises that.
"""
import sys

import mido


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    song = mido.MidiFile(sys.argv[1])
    for track in song.tracks:
        texts = [m for m in track if m.type == "text"]
        if not texts or "lyric" not in texts[0].text:
            continue
        for i, msg in enumerate(track):
            if msg.type == "text" and msg is not texts[0]:
                track[i] = mido.MetaMessage("lyrics", text=msg.text, time=msg.time)
    song.save(sys.argv[2])


if __name__ == "__main__":
    main()

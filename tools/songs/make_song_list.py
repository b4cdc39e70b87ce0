#!/usr/bin/python3
"""make_song_list.py SOURCE.xml SONG_FOLDER OUT.ini

Writes the song list as the program reads it: the source (UTF-8) with every size="@" of a
file element replaced by that song file's size in bytes, stored as UTF-16LE with a byte-order
mark. Fails when a listed song file is missing.
"""
import os
import re
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, folder, out = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        text = f.read()

    def fill(match):
        path = os.path.join(folder, match.group(1))
        if not os.path.isfile(path):
            sys.exit("make_song_list: no song file %s" % path)
        return '<file name="%s" size="%d"/>' % (match.group(1), os.path.getsize(path))

    text = re.sub(r'<file name="([^"]+)" size="@"/>', fill, text)
    with open(out, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


if __name__ == "__main__":
    main()

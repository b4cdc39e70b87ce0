"""Checks the shipped game skins against what the skin reader and the game expect.

  skins_check.py APPRES_FOLDER    (the repository's res/)

For each skin: main.xml has its info element and all five sections, its fall distance (sliding
start y minus falling end y, with the reader's coordinate forms on a 480 x 320 screen) is 188,
no element uses tag 600 (lane backgrounds, which shorten every fall by a second), every file it
names exists in the skin folder (or, for pictures, as a frame of one of its sprite-frame lists)
with a joined path under 64 bytes, the hit-effect sheet is 1024 x 1024, the dialog can be cut by
its cap insets, and the bitmap fonts hold the characters the game writes with them.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

SKINS = ("SheetStyle", "Tiles")
SCREEN = (480, 320)
SECTIONS = ("background", "notechannel", "button", "status", "summarydialog")
FONT_CHARS = {"comboscore": "+0123456789", "summary": "<>^"}


def coord(text, size):
    """The reader's x / y forms: "-n" from the far edge, "0.f" a fraction, "cN" from the centre."""
    if text.startswith("-"):
        return size - int(text[1:])
    if len(text) > 1 and text[1] == ".":
        return int(size * float(text))
    if text[:1] in ("c", "C"):
        return size // 2 + int(text[1:])
    m = re.match(r"^\s*[-+]?\d+", text)
    return int(m.group(0)) if m else 0


def expand(name, count):
    """A name format with one integer conversion, for 1 to count; a plain name stands as it is."""
    if "%d" in name:
        return [name % i for i in range(1, count + 1)]
    return [name]


class SkinChecker:
    def __init__(self, appres, skin):
        self.folder = os.path.join(appres, "skins", skin)
        self.prefix = "skins/%s/" % skin
        self.skin = skin
        self.errors = []
        self.frames = {}

    def fail(self, message):
        self.errors.append("%s: %s" % (self.skin, message))

    def exists(self, name):
        if len(self.prefix + name) > 63:
            self.fail("%s: the joined path is longer than 63 bytes" % name)
        return os.path.isfile(os.path.join(self.folder, name))

    def picture(self, name):
        if not self.exists(name) and name not in self.frames:
            self.fail("missing picture %s" % name)

    def read_plist(self, name):
        if not self.exists(name):
            self.fail("missing sprite-frame list %s" % name)
            return
        root = ET.parse(os.path.join(self.folder, name)).getroot()
        top = root.find("dict")
        items = list(top)
        sections = dict((items[i].text, items[i + 1]) for i in range(0, len(items), 2))
        meta = list(sections["metadata"])
        meta = dict((meta[i].text, meta[i + 1]) for i in range(0, len(meta), 2))
        texture = meta["textureFileName"].text
        if not self.exists(texture):
            self.fail("%s: missing texture %s" % (name, texture))
            return
        with Image.open(os.path.join(self.folder, texture)) as img:
            tw, th = img.size
        frames = list(sections["frames"])
        for i in range(0, len(frames), 2):
            fields = list(frames[i + 1])
            fields = dict((fields[j].text, fields[j + 1]) for j in range(0, len(fields), 2))
            x, y, w, h = [int(v) for v in re.findall(r"-?\d+", fields["frame"].text)]
            if x < 0 or y < 0 or x + w > tw or y + h > th:
                self.fail("%s: frame %s outside its texture" % (name, frames[i].text))
            self.frames[frames[i].text] = (w, h)

    def read_font(self, name, chars):
        if not self.exists(name):
            self.fail("missing font %s" % name)
            return
        with open(os.path.join(self.folder, name), encoding="ascii") as f:
            text = f.read()
        page = re.search(r'^page id=0 file="([^"]+)"', text, re.M)
        if not page or not self.exists(page.group(1)):
            self.fail("%s: missing page texture" % name)
            return
        with Image.open(os.path.join(self.folder, page.group(1))) as img:
            tw, th = img.size
        common = re.search(r"^common .*scaleW=(\d+) scaleH=(\d+)", text, re.M)
        if not common or (int(common.group(1)), int(common.group(2))) != (tw, th):
            self.fail("%s: common scaleW / scaleH differ from the texture" % name)
        have = set()
        for m in re.finditer(r"^char id=(\d+) x=(\d+) y=(\d+) width=(\d+) height=(\d+)", text, re.M):
            cid, x, y, w, h = [int(v) for v in m.groups()]
            if x + w > tw or y + h > th:
                self.fail("%s: char %d outside the texture" % (name, cid))
            have.add(chr(cid))
        missing = [c for c in chars if c not in have]
        if missing:
            self.fail("%s lacks %s" % (name, "".join(missing)))

    def run(self):
        path = os.path.join(self.folder, "main.xml")
        try:
            root = ET.parse(path).getroot()
        except (OSError, ET.ParseError) as e:
            self.fail("main.xml: %s" % e)
            return
        elements = list(root.iter())
        info = [e for e in elements if e.tag.lower() == "info"]
        if len(info) != 1 or not all(info[0].get(k) for k in ("name", "author", "description")):
            self.fail("main.xml needs one info element with name, author and description")
        for e in elements:
            if e.tag.lower() == "plist":
                self.read_plist(e.get("file", ""))
        seen = set()
        section = None
        values = {}
        for e in elements:
            tag = e.tag.lower()
            a = dict((k.lower(), v) for k, v in e.attrib.items())
            if a.get("tag") == "600":
                self.fail("%s uses tag 600" % e.tag)
            if tag in SECTIONS:
                section = tag
                seen.add(tag)
                if tag == "summarydialog":
                    self.summary(a)
                continue
            if tag == "plist" or section is None:
                continue
            if section == "background":
                if "file" not in a:
                    self.fail("a picture without file")
                    continue
                frames = int(a.get("frame", "0"))
                for name in expand(a["file"], frames if frames >= 2 else 0):
                    self.picture(name)
            elif section == "notechannel":
                for key in ("file", "compoundfile", "emitter"):
                    if key in a:
                        self.picture(a[key])
                if tag == "noteexplode":
                    with Image.open(os.path.join(self.folder, a["file"])) as img:
                        if img.size != (1024, 1024):
                            self.fail("the hit-effect sheet is %d x %d, not 1024 x 1024" % img.size)
                if tag in ("slidingstartpos", "fallingend", "fallingstart", "judgepos"):
                    values[tag] = coord(a.get("y", "100"), SCREEN[1])
            elif section == "button":
                names = [a.get("normal", "")] + ([a["down"]] if "down" in a else [])
                for name in names:
                    for n in expand(name, 5 if tag == "key" else 0):
                        self.picture(n)
            elif section == "status":
                if tag in ("comboscore", "score"):
                    self.read_font(a["file"], FONT_CHARS.get(tag, ""))
                else:
                    self.picture(a.get("file", ""))
        for s in SECTIONS:
            if s not in seen:
                self.fail("main.xml lacks the %s section" % s)
        if values.get("slidingstartpos", 100) - values.get("fallingend", 100) != 188:
            self.fail("the fall distance is not 188")
        order = [values.get(k) for k in ("slidingstartpos", "fallingstart", "judgepos", "fallingend")]
        if None in order or order != sorted(order, reverse=True):
            self.fail("sliding start, falling start, judge line and falling end are not in falling order")

    def summary(self, a):
        for key in ("background", "button"):
            if not self.exists(a.get(key, "")):
                self.fail("the summary dialog's %s is missing" % key)
        with Image.open(os.path.join(self.folder, a["background"])) as img:
            w, h = img.size
        if w <= 43 + 207 or h <= 51 + 37:
            self.fail("the dialog (%d x %d) is too small for its cap insets" % (w, h))
        self.read_font(a.get("font", ""), FONT_CHARS["summary"])


def main():
    errors = []
    for skin in SKINS:
        checker = SkinChecker(sys.argv[1], skin)
        checker.run()
        errors += checker.errors
    for error in errors:
        sys.stderr.write(error + "\n")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

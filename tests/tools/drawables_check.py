"""Checks the shipped drawable files against what the controls ask for.

  drawables_check.py APPRES_FOLDER    (the repository's res/)

Every drawable file must be well-formed with the root `Drawables`; every `Drawable` has a name
and one of the five classes, no name repeats within a file (either fault ends the program's
reading of the file there), child elements and keywords are the ones the reader knows, every
image named exists below the resource folder and can be cut as its `ImgList` says. Every name a
control requests is present with a class its setter accepts, and the images the code opens by
name exist and cut into the cells it reads.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

FACE = {"color", "image", "null"}
TEXT = {"text"}
ICON = {"icon"}
COLOR = {"color"}

# (file below the resource folder, name) -> classes the requesting control accepts.
REQUIRED = {
    "res/DrawableView.xml": {"DefViewBkgnd": COLOR, "DefContainerBkgnd": FACE},
    "res/DrawableDlg.xml": {
        "DefDlgBkgnd": FACE, "DefDlgTitle": FACE, "DefDlgTop": FACE, "DefDlgMiddle": FACE,
        "DefDlgButton": FACE, "DefDlgBottom": FACE, "DefDlgTitleText": TEXT,
        "DefDlgTitleIcon": ICON, "DefDlgBtnLeftFace": FACE, "DefDlgBtnMiddleFace": FACE,
        "DefDlgBtnRightFace": FACE, "DefDlgBtnOneFace": FACE, "DefDlgButtonText": TEXT,
        "DefDlgButtonIcon": ICON, "DefDlgAlertText": TEXT, "DefDlgListFace": FACE,
        "DefDlgListText": TEXT, "DefDlgListGroupItemFace": FACE, "DefDlgListGroupItemText": TEXT,
        "DefDlgListTop": FACE, "DefDlgListMiddle": FACE, "DefDlgListBottom": FACE,
        "DefDlgPickerText": TEXT,
    },
    "res/DrawableBT.xml": {
        "DefButtonFace": FACE, "DefButtonFaceCheck": FACE, "DefButtonText": TEXT,
        "DefButtonTextCheck": TEXT, "DefButtonIcon": ICON,
    },
    "res/DrawableLB.xml": {
        "DefListBoxBkgnd": FACE, "DefListBoxFace": FACE, "DefListBoxIcon": ICON,
        "DefListBoxText1": TEXT, "DefListBoxText2": TEXT, "DefListBoxGroupFace": FACE,
        "DefListBoxGroupIcon": ICON, "DefListBoxGroupText1": TEXT, "DefListBoxGroupText2": TEXT,
        "DefListBoxGroupItemFace": FACE, "DefListBoxGroupItemText": TEXT,
        "DefListBoxGridFace": FACE, "DefListBoxGridIcon": ICON, "DefListBoxGridText": TEXT,
    },
    "res/DrawableTB.xml": {
        "DefToolBarBkgnd": FACE, "DefToolBarFace": FACE, "DefToolBarFaceCheck": FACE,
        "DefToolBarText": TEXT, "DefToolBarTextCheck": TEXT, "DefToolBarIcon": ICON,
    },
    "res/DrawableCtrl.xml": {
        "DefLabelText": TEXT, "DefLabelIcon": ICON, "DefStateBoxText": TEXT,
        "DefDeleteBoxIcon": ICON, "DefDeleteBoxCheck": ICON, "DefCheckBoxIcon": ICON,
        "DefCheckBoxCheck": ICON, "DefRadioBoxIcon": ICON, "DefRadioBoxCheck": ICON,
        "DefDropdownBoxIcon": ICON, "DefSubviewBoxIcon": ICON, "DefCtrlBorder": FACE,
    },
    "res/DrawableCB.xml": {"DefComboBoxFace": FACE, "DefComboBoxText": TEXT, "DefComboBoxIcon": ICON},
    "res/DrawableNP.xml": {
        "DefNumberPickerUpBtn": FACE, "DefNumberPickerDownBtn": FACE,
        "DefNumberPickerBkgnd": FACE, "DefNumberPickerText": TEXT,
    },
    "res/DrawableTC.xml": {
        "DefTreeCtrlBkgnd": FACE, "DefTreeCtrlFace": FACE, "DefTreeCtrlIcon": ICON,
        "DefTreeCtrlText": TEXT, "DefTreeCtrlButton": FACE,
    },
    "res/DrawableTitle.xml": {
        "DefTitleFace": FACE, "DefTitleText": TEXT, "DefTitleSmallText": TEXT,
        "DefTitleBtnFace": FACE, "DefTitleBtnLeft": FACE, "DefTitleBtnRight": FACE,
        "DefTitleBtnText": TEXT,
    },
    "MgDrawable.xml": {
        "MgSetListFace": FACE, "MgSetListText1": TEXT, "MgSetListText2": TEXT,
        "MgSetListGroupItemFace": FACE, "MgSetListGroupItemText": TEXT,
        "MgSongToolBarBkgnd": FACE, "MgSongToolBarFace": FACE, "MgSongToolBarCheck": FACE,
        "MgSongToolBarIcon": ICON, "MgSongListBkgnd": FACE, "MgSongBkgnd": FACE,
        "MgUpdateNumFace": FACE, "MgUpdateNumText": TEXT, "MgSongListFace": FACE,
        "MgSongListText1": TEXT, "MgSongListText2": TEXT, "MgTrackListBkgnd": FACE,
        "MgTrackListFace": FACE, "MgTrackListText": TEXT, "MgTrackButtonFace": FACE,
        "MgProgramListBkgnd": FACE, "MgProgramListFace": FACE, "MgProgramListText": TEXT,
    },
}

# Names that must not be there: with a common dialog button face every button gets that one face.
FORBIDDEN = {"res/DrawableDlg.xml": {"DefDlgButtonFace"}}

# Images the code opens by name: path below the resource folder -> (columns, rows, cell width,
# cell height); None leaves that value free.
CODE_IMAGES = {
    "res/CtrlBorder.png": (1, 4, 16, 16),
    "TitleIcon.png": (1, 2, None, None),
    "Progress.png": (1, 1, None, None),
    "StartupL.png": (1, 1, 480, 320),
    "Startup.png": (1, 1, 320, 480),
    "TbIcons.png": (None, None, 36, 36),
    "SongBtn.png": (None, None, 40, 40),
    "Star.png": (1, 3, None, None),
    "PlayBtn.png": (1, 5, None, None),
    "Program.png": (1, 17, None, None),
}
# Cells the code reads from the images it cuts by size.
CODE_IMAGE_CELLS = {"TbIcons.png": 5, "SongBtn.png": 7}

CHILDREN = {
    "margin": None, "padding": None,
    "multicolor": {"color"}, "border": {"color"},
    "textcolor": {"text"}, "textfont": {"text"},
    "image": {"image", "icon"}, "imglist": {"image", "icon"},
}
MODES = {"none", "solid", "g1c2", "g2c3", "g2c4", "g3c4", "l2c2"}
STATES = {"normal", "selected", "focused", "pressed", "disabled"}
CORNERS = {"auto", "rect", "left", "right", "top", "bottom", "topleft", "topright", "bottomleft",
           "bottomright"}
EDGES = {"auto", "rect", "left", "right", "top", "bottom"}
LENGTH = re.compile(r"^\s*-?[0-9.]+(px|in|mm|pt|HD|LD|hd|ld)?$")
COLOUR = re.compile(r"^(#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{8}|\d{1,3},\d{1,3},\d{1,3}(,\d{1,3})?)$")


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []

    def fail(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def lengths(self, where, text, most):
        parts = text.split(",")
        if len(parts) > most or not all(LENGTH.match(p) for p in parts):
            self.fail(where, "bad lengths %r" % text)

    def colours(self, where, text, most):
        found = re.findall(r"\{([^}]*)\}", text)
        if not found or len(found) > most or "".join("{%s}" % c for c in found) != text.strip():
            self.fail(where, "bad colour list %r" % text)
        for c in found:
            if not COLOUR.match(c.strip()):
                self.fail(where, "bad colour %r" % c)

    def keywords(self, where, text, allowed):
        for word in text.split(","):
            if word not in allowed:
                self.fail(where, "unknown keyword %r" % word)

    def image(self, where, element):
        src = element.get("src")
        if not src:
            self.fail(where, "no src")
            return
        path = os.path.join(self.root, src)
        if not os.path.isfile(path):
            self.fail(where, "missing image %s" % src)
            return
        with Image.open(path) as img:
            img.load()
            w, h = img.size
        if element.tag.lower() != "imglist":
            return
        count = element.get("count")
        if count:
            nums = [int(v) for v in count.split(",")]
            cols, rows = (nums[0], nums[1]) if len(nums) == 2 else (1, nums[0])
            if cols <= 0 or rows <= 0 or w % cols or h % rows:
                self.fail(where, "%s (%d x %d) does not cut into %s" % (src, w, h, count))
        elif element.get("size"):
            cw, ch = [int(v) for v in element.get("size").split(",")]
            cols, rows = w // cw, h // ch
            if not cols or not rows:
                self.fail(where, "%s is smaller than one cell" % src)
        else:
            self.fail(where, "an image list needs count or size")
            return
        for index in (element.get("index") or "0").split(","):
            if not 0 <= int(index) < cols * rows:
                self.fail(where, "cell %s outside %s" % (index, src))

    def child(self, where, cls, element):
        tag = element.tag.lower()
        if tag not in CHILDREN:
            self.fail(where, "unknown element %s" % element.tag)
            return
        allowed = CHILDREN[tag]
        if allowed is not None and cls not in allowed:
            self.fail(where, "%s does not apply to class %s" % (element.tag, cls))
        a = element.attrib
        for side in ("left", "top", "right", "bottom"):
            if tag in ("margin", "padding") and side in a:
                self.lengths(where, a[side], 1)
        if tag == "multicolor":
            if a.get("state", "normal") not in STATES:
                self.fail(where, "unknown state %r" % a.get("state"))
            if a.get("mode") not in MODES:
                self.fail(where, "unknown mode %r" % a.get("mode"))
            if a.get("mode") not in (None, "none") and "color" not in a:
                self.fail(where, "a %s fill without colours" % a.get("mode"))
            if "gradient" in a and a["gradient"] not in ("horz", "vert"):
                self.fail(where, "unknown gradient %r" % a["gradient"])
            if "color" in a:
                self.colours(where, a["color"], 4)
            if "round" in a:
                self.lengths(where, a["round"], 2)
            if "lines" in a:
                self.lengths(where, a["lines"], 2)
            if "redge" in a:
                self.keywords(where, a["redge"], CORNERS)
        if tag == "border":
            if "size" in a:
                self.lengths(where, a["size"], 1)
            if "edge" in a:
                self.keywords(where, a["edge"], EDGES)
            if "color" in a:
                self.colours(where, a["color"], 4)
        if tag == "textcolor":
            self.colours(where, a.get("color", ""), 4)
        if tag in ("image", "imglist"):
            if "ninepatch" in a:
                self.lengths(where, a["ninepatch"], 6)
            self.image(where, element)

    def drawable_file(self, rel):
        """Checks one file and returns {name: class}."""
        path = os.path.join(self.root, rel)
        try:
            tree = ET.parse(path)
        except (OSError, ET.ParseError) as e:
            self.fail(rel, "cannot read: %s" % e)
            return {}
        root = tree.getroot()
        if root.tag != "Drawables":
            self.fail(rel, "root is %s, not Drawables" % root.tag)
        found = {}
        for d in root:
            where = "%s:%s" % (rel, d.get("name"))
            if d.tag.lower() != "drawable":
                self.fail(where, "unexpected element %s" % d.tag)
                continue
            name, cls = d.get("name"), (d.get("class") or "").lower()
            if not name or cls not in FACE | TEXT | ICON:
                self.fail(where, "a drawable needs a name and a known class (has %r)" % cls)
                continue
            if name in found:
                self.fail(where, "duplicate name")
            found[name] = cls
            for element in d:
                self.child(where, cls, element)
        return found

    def code_images(self):
        for rel, (cols, rows, cw, ch) in sorted(CODE_IMAGES.items()):
            path = os.path.join(self.root, rel)
            if not os.path.isfile(path):
                self.fail(rel, "missing")
                continue
            with Image.open(path) as img:
                img.load()
                w, h = img.size
            if cols and (w % cols or (cw and w != cols * cw)):
                self.fail(rel, "%d pixels wide do not make %s columns of %s" % (w, cols, cw))
            if rows and (h % rows or (ch and h != rows * ch)):
                self.fail(rel, "%d pixels high do not make %s rows of %s" % (h, rows, ch))
            if cw and ch and not cols and (w // cw) * (h // ch) < CODE_IMAGE_CELLS.get(rel, 1):
                self.fail(rel, "fewer than %d cells of %d x %d" % (CODE_IMAGE_CELLS[rel], cw, ch))
        with Image.open(os.path.join(self.root, "TitleIcon.png")) as icons:
            if icons.size[1] // 2 > 24:
                self.fail("TitleIcon.png", "cells higher than the 24-pixel status bar")

    def run(self, required):
        self.code_images()
        for rel, names in sorted(required.items()):
            found = self.drawable_file(rel)
            for name, classes in sorted(names.items()):
                if name not in found:
                    self.fail(rel, "%s is missing" % name)
                elif found[name] not in classes:
                    self.fail(rel, "%s is a %s, needs one of %s" % (name, found[name], sorted(classes)))
            for name in FORBIDDEN.get(rel, ()):
                if name in found:
                    self.fail(rel, "%s must not be there" % name)


def main():
    checker = Checker(sys.argv[1])
    checker.run(REQUIRED)
    for error in checker.errors:
        sys.stderr.write(error + "\n")
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main())

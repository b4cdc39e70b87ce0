#!/usr/bin/python3
"""Draws the images of the toolkit, the application and the shipped skins into the repository.

  /usr/bin/python3 tools/images/make_images.py            write every image
  /usr/bin/python3 tools/images/make_images.py --check    exit 1 when a committed image differs
                                                          from what the scripts draw now, or
                                                          res/res or res/skins holds a picture
                                                          or font the scripts no longer make
  /usr/bin/python3 tools/images/make_images.py --out DIR  write below DIR instead of the tree

Needs Debian's python3-pil (under /usr/bin/python3) and fonts-dejavu-core. The PNG bytes depend on
the pixels only, so the check compares files byte for byte.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import imagelib  # noqa: E402
import toolkit_images  # noqa: E402

GROUPS = [toolkit_images]
for optional in ("app_images", "skin_images"):
    if os.path.exists(os.path.join(HERE, optional + ".py")):
        GROUPS.append(__import__(optional))


def all_outputs():
    """Relative path -> PNG (or other file) bytes."""
    out = {}
    for group in GROUPS:
        for rel, item in group.images().items():
            assert rel not in out, rel
            out[rel] = item if isinstance(item, bytes) else imagelib.png_bytes(item)
    return out


# Folders whose pictures and fonts all come from these scripts; the hand-written XML beside them is
# not theirs.
OWNED = ("res/res", "res/skins")
HAND_WRITTEN = (".xml",)


def unowned_files(root, outputs):
    """Files in the owned folders that the scripts no longer make."""
    extra = []
    for folder in OWNED:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for fn in sorted(filenames):
                rel = os.path.relpath(os.path.join(dirpath, fn), root).replace(os.sep, "/")
                if not fn.endswith(HAND_WRITTEN) and rel not in outputs:
                    extra.append(rel)
    return extra


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..")))
    args = ap.parse_args()
    outputs = all_outputs()
    if args.check:
        stale = []
        for rel, data in sorted(outputs.items()):
            path = os.path.join(args.out, rel)
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        for rel in stale:
            sys.stderr.write("%s is not the scripts' current output: run %s\n" % (rel, __file__))
        extra = unowned_files(args.out, outputs)
        for rel in extra:
            sys.stderr.write("%s is no longer drawn by %s: remove it\n" % (rel, __file__))
        return 1 if stale or extra else 0
    for rel, data in sorted(outputs.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

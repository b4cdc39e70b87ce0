#!/usr/bin/python3
"""Draws the images of the toolkit, the application and the shipped skins into the repository.

  /usr/bin/python3 tools/images/make_images.py            write every image
  /usr/bin/python3 tools/images/make_images.py --check    exit 1 when a committed image differs
                                                          from what the scripts draw now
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
        return 1 if stale else 0
    for rel, data in sorted(outputs.items()):
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

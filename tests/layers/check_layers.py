#!/usr/bin/python3
"""Checks the includes of every source folder against the layer order.

platform/ lies beneath everything and includes none of the other folders; base/ stands on it; the
engine reaches base/ only through its port (the wide character type aside, which its stream and
port interfaces carry); sound/players uses the engine and base/; songs/ uses base/; ui/ uses
base/; scene/ uses ui/, songs/ and sound/players/; app/ uses all. A folder that does not exist is
skipped. It first checks itself on a small tree of its own; then prints every include that breaks the order and exits 1 when there is one.

Run: /usr/bin/python3 tests/layers/check_layers.py [source root]"""
import os
import re
import sys

# Each folder's own code may include these top-level parts of the tree.
ALLOWED = {
    "platform": {"platform"},
    "base": {"base", "platform"},
    "sound/engine": {"sound/engine"},
    "sound/players": {"sound/players", "sound/engine", "base", "platform"},
    "songs": {"songs", "base", "platform"},
    "ui": {"ui", "base", "platform"},
    "scene": {"scene", "ui", "songs", "sound/players", "base", "platform"},
    "app": {"app", "scene", "ui", "songs", "sound/players", "sound/engine", "base", "platform"},
}
# The engine's one way to its host, and the host types its interfaces carry.
ENGINE_PORT = {"sound/engine/io/MePort.h", "sound/engine/io/MePort.cpp"}
ENGINE_HOST_TYPES = {"base/core/YTypes.h"}

PARTS = sorted({p for allowed in ALLOWED.values() for p in allowed} | set(ALLOWED), key=len, reverse=True)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc", ".S", ".s")


def part_of(path):
    """The layer an include names, or None for one outside the tree (a system header)."""
    for part in PARTS:
        if path == part or path.startswith(part + "/"):
            return part
    return None


def folder_of(relative):
    for folder in sorted(ALLOWED, key=len, reverse=True):
        if relative.startswith(folder + "/"):
            return folder
    return None


def breaks(root):
    found = []
    for folder in ALLOWED:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for directory, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if folder_of(relative) != folder:
                    continue  # a folder of its own (sound/players inside sound/), checked there
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        part = part_of(included)
                        if part is None or part in ALLOWED[folder]:
                            continue
                        if folder == "sound/engine" and part == "base" and (
                                relative in ENGINE_PORT or included in ENGINE_HOST_TYPES):
                            continue
                        found.append(f"{relative}:{number}: {folder} includes {included}")
    return found


def self_test():
    """The checker on a small tree of its own: each include below must be found, and only those."""
    import tempfile
    files = {
        "platform/window/A.cpp": ['#include "platform/window/B.h"', '#include "base/core/YTypes.h"'],
        "platform/scene2d/Node.cpp": ['#include "ui/View.h"', '#include "scene/Game.h"', "#include <GLES/gl.h>"],
        "base/text/S.cpp": ['#include "base/core/YTypes.h"', '#include "platform/window/Clock.h"',
                            '#include "sound/engine/io/MePort.h"'],
        "sound/engine/io/MePort.cpp": ['#include "base/files/CYFile.h"'],
        "sound/engine/io/MeStream.h": ['#include "base/core/YTypes.h"'],
        "sound/engine/io/MeFileStream.cpp": ['#include "base/text/TextConvert.h"'],
        "sound/players/P.cpp": ['#include "sound/engine/io/MeStream.h"', '#include "ui/View.h"'],
        "songs/L.cpp": ['#include "base/ini/CYIniW.h"', '#include "sound/players/YMidiSong.h"'],
        "ui/V.cpp": ['#include "base/xml/X.h"', '#include "scene/Game.h"'],
        "scene/G.cpp": ['#include "songs/L.h"', '#include "sound/engine/framework/MeEngine.h"'],
        "app/M.cpp": ['#include "scene/G.h"', '#include "sound/engine/framework/MeEngine.h"'],
    }
    expected = {
        "platform/window/A.cpp:2: platform includes base/core/YTypes.h",
        "platform/scene2d/Node.cpp:1: platform includes ui/View.h",
        "platform/scene2d/Node.cpp:2: platform includes scene/Game.h",
        "base/text/S.cpp:3: base includes sound/engine/io/MePort.h",
        "sound/engine/io/MeFileStream.cpp:1: sound/engine includes base/text/TextConvert.h",
        "sound/players/P.cpp:2: sound/players includes ui/View.h",
        "songs/L.cpp:2: songs includes sound/players/YMidiSong.h",
        "ui/V.cpp:2: ui includes scene/Game.h",
        "scene/G.cpp:2: scene includes sound/engine/framework/MeEngine.h",
    }
    with tempfile.TemporaryDirectory() as root:
        for relative, lines in files.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write("\n".join(lines) + "\n")
        found = set(breaks(root))
    if found != expected:
        print("layers self-test: missed", sorted(expected - found), "wrongly found", sorted(found - expected))
        return False
    return True


def main():
    if not self_test():
        return 1
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = breaks(os.path.abspath(root))
    for line in found:
        print(line)
    print(f"layers: {len(found)} include(s) against the layer order")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

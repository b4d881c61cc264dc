#!/usr/bin/env python3
"""Checks that the source folders include one another in one direction only.

The order of the folders, bottom to top, is written once, in the README's Layout section:
an indented block after the line "Engine folders, bottom to top:" (the subfolders of
src/platform/) and one after "Game folders, bottom to top:" (the game's folders under src/).
A file may include its own folder and the folders below it; the engine never includes game
code; src/main.cpp stands above everything. A folder missing from the order is a fault too,
so a new folder cannot slip past the check.

Usage: tools/check_layers.py [ROOT]   (ROOT defaults to the repository this file is in)
Prints one line per fault (file:line, the two folders, what is wrong) and exits 1 if any.
"""

import os
import re
import sys

ENGINE_HEADING = "Engine folders, bottom to top:"
GAME_HEADING = "Game folders, bottom to top:"
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


class OrderError(Exception):
    pass


def read_order(readme_path, heading):
    """The folder names of the indented block that follows `heading`."""
    try:
        with open(readme_path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise OrderError(f"{readme_path}: cannot be read ({e.strerror})")
    for i, line in enumerate(lines):
        if line.strip().endswith(heading):
            names = []
            for block_line in lines[i + 1:]:
                if not block_line.strip():
                    if names:
                        break
                    continue
                if not block_line.startswith("    "):
                    break
                names.extend(block_line.split())
            if not names:
                raise OrderError(f"{readme_path}: no folders listed after \"{heading}\"")
            duplicates = sorted({n for n in names if names.count(n) > 1})
            if duplicates:
                raise OrderError(f"{readme_path}: listed twice after \"{heading}\": {', '.join(duplicates)}")
            return names
    raise OrderError(f"{readme_path}: no line ending in \"{heading}\" (the order of the folders)")


class Layers:
    def __init__(self, engine, game):
        # One rank per layer: the engine's subfolders, the engine's own top files, the game's
        # folders, then src/main.cpp.
        names = ["platform/" + n for n in engine] + ["platform"] + game + ["<main>"]
        self.rank = {name: i for i, name in enumerate(names)}

    @staticmethod
    def layer_of(path):
        """The layer of a path relative to src/ ("vehicle/CarController.h" is vehicle)."""
        parts = path.split("/")
        if parts[0] == "platform":
            return "platform/" + parts[1] if len(parts) > 2 else "platform"
        if len(parts) == 1:
            return "<main>"
        return parts[0]

    @staticmethod
    def is_engine(layer):
        return layer == "platform" or layer.startswith("platform/")


def check(root):
    readme = os.path.join(root, "README.md")
    src = os.path.join(root, "src")
    try:
        layers = Layers(read_order(readme, ENGINE_HEADING), read_order(readme, GAME_HEADING))
    except OrderError as e:
        return [str(e)]
    faults = []
    known_roots = set(os.listdir(src))

    for entry in sorted(os.listdir(src)):
        full = os.path.join(src, entry)
        if os.path.isdir(full):
            folders = [f"platform/{d}" for d in sorted(os.listdir(full)) if os.path.isdir(os.path.join(full, d))] \
                if entry == "platform" else [entry]
            for folder in folders:
                if folder not in layers.rank:
                    faults.append(f"src/{folder}/: the folder is not in the README's order of folders")

    def walk_error(error):
        faults.append(f"{os.path.relpath(error.filename, root)}: cannot be read ({error.strerror})")

    for directory, subdirs, files in os.walk(src, onerror=walk_error):
        subdirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".inl")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            here = layers.layer_of(relative)
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read().splitlines()
            except OSError as e:
                faults.append(f"src/{relative}: cannot be read ({e.strerror})")
                continue
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if included.split("/")[0] not in known_roots:
                    continue  # a library header
                there = layers.layer_of(included)
                where = f"src/{relative}:{number}: {here} includes {included}"
                if here not in layers.rank or there not in layers.rank:
                    continue  # reported above as a folder missing from the order
                if layers.is_engine(here) and not layers.is_engine(there):
                    faults.append(f"{where}: the engine never includes game code ({there})")
                elif layers.rank[there] > layers.rank[here]:
                    faults.append(f"{where}: {there} stands above {here} in the README's order of folders")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the order of folders")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Makes the game's arenas, car models, car settings, driver templates and effects under
content/ (Python 3 standard library only). Run it after changing anything in
tools/contentgen/ and commit what it writes.

  tools/make_content.py            write the files
  tools/make_content.py --check    only compare: exit 1 if a file differs or is missing
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402
import pkgutil  # noqa: E402

from contentgen import arenas, cars, drivers, looks, textures  # noqa: E402
from contentgen.common import ContentWriter  # noqa: E402

# Folders whose every file is made here; a generator module may add its own OWNED_FOLDERS.
OWNED_FOLDERS = ["Levels", "Cars", "Scriptables/CarSettings", "Materials", "Scenes", "Textures/CarBase",
                 "Textures/CarDetail", "Textures/CarDamage"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"),
                        help="the content folder (default: the repository's)")
    args = parser.parse_args()
    writer = ContentWriter(os.path.normpath(args.content), check=args.check)
    owned = list(OWNED_FOLDERS)
    looks.make(writer)
    textures.make(writer, [design.key for design in cars.CARS])
    arenas.make(writer)
    cars.make(writer)
    drivers.make(writer)
    # Every other generator module (menus, garage, hud, ...) that has a make(writer), by name.
    for module in sorted(m.name for m in pkgutil.iter_modules([os.path.join(os.path.dirname(os.path.abspath(__file__)), "contentgen")])):
        if module in ("arenas", "cars", "drivers", "looks", "textures", "common"):
            continue
        generator = importlib.import_module("contentgen." + module)
        if hasattr(generator, "make"):
            generator.make(writer)
            owned += getattr(generator, "OWNED_FOLDERS", [])
    problems = writer.finish(owned)
    for p in problems:
        print("content: " + p, file=sys.stderr)
    if problems:
        print("content: run tools/make_content.py and commit the result", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

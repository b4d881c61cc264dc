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

from contentgen import arenas, cars, drivers, looks, menus  # noqa: E402
from contentgen.common import ContentWriter  # noqa: E402

# Folders whose every file is made here.
OWNED_FOLDERS = ["Levels", "Cars", "Scriptables/CarSettings", "Materials", "Scenes"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"),
                        help="the content folder (default: the repository's)")
    args = parser.parse_args()
    writer = ContentWriter(os.path.normpath(args.content), check=args.check)
    looks.make(writer)
    arenas.make(writer)
    cars.make(writer)
    drivers.make(writer)
    menus.make(writer)
    problems = writer.finish(OWNED_FOLDERS)
    for p in problems:
        print("content: " + p, file=sys.stderr)
    if problems:
        print("content: run tools/make_content.py and commit the result", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

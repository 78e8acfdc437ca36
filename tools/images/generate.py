#!/usr/bin/python3
"""Writes every generated picture of the program into resources/.

Run with Debian's interpreter, which has python3-pil:
    /usr/bin/python3 tools/images/generate.py
The pictures are committed, so building the program needs no generator. Each
picture module has a generate(resources_dir) function that returns the paths
it wrote; a module that is not present yet is skipped.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))

MODULES = ["test_pictures", "gui_pictures", "work_pictures"]


def main():
    sys.path.insert(0, HERE)
    only = set(sys.argv[1:])
    total = 0
    for name in MODULES:
        if only and name not in only:
            continue
        try:
            module = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name != name:
                raise
            print("skipping %s: not present" % name)
            continue
        written = module.generate(RESOURCES)
        total += len(written)
        print("%s: %d pictures" % (name, len(written)))
    print("%d pictures written under %s" % (total, RESOURCES))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fails when a C++ file includes a header of a folder that is not below its
own in layers.txt, or lies in a folder that the list does not place.

    check_layers.py ROOT [LAYERS]

ROOT is the source tree; LAYERS defaults to the layers.txt beside this file.
In a git checkout the files are those git tracks or would track; elsewhere
every file below ROOT.
"""
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    """Folder name -> its line's number, counted from the top."""
    layer_of = {}
    with open(path, encoding="utf-8") as lines:
        depth = 0
        for line in lines:
            folders = line.split("#", 1)[0].split()
            if not folders:
                continue
            for folder in folders:
                layer_of[folder] = depth
            depth += 1
    return layer_of


def source_files(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        listed = [os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names]
    return sorted(path for path in listed if path.endswith(SOURCE_SUFFIXES) and "/" in path)


def top_folder(path):
    return path.split("/", 1)[0]


def problems(root, layer_of):
    for path in source_files(root):
        own = top_folder(path)
        if own not in layer_of:
            yield f"{path}: its folder {own}/ has no line in the layer list"
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = PROJECT_INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                included = top_folder(match.group(1))
                if included == own:
                    continue
                if included not in layer_of:
                    yield f"{path}:{number}: includes {included}/, which has no line in the layer list"
                elif layer_of[included] <= layer_of[own]:
                    yield (f"{path}:{number}: {own}/ includes {match.group(1)}, "
                           f"but {included}/ is not below {own}/")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    layers = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "layers.txt")
    found = list(problems(root, read_layers(layers)))
    for problem in found:
        print(problem)
    print(f"{len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

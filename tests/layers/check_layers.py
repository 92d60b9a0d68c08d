#!/usr/bin/python3
"""Fails when a C++ file includes a header, or a Python file imports a module,
of a folder that is not below its own in layers.txt, or when either lies in a
folder that the list does not place.

A Python import names a folder by its first part (`harness.facts` is in
harness/), or, for a plain module name that is not beside the importing file,
by the folder that holds a module of that name (`import figures` reaches
bench/figures.py); names that neither way finds are the standard library's.

    check_layers.py ROOT [LAYERS]

ROOT is the source tree; LAYERS defaults to the layers.txt beside this file.
In a git checkout the files are those git tracks or would track; elsewhere
every file below ROOT.
"""
import ast
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".py")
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


def includes(root, path):
    """(line number, folder, what) of each project include of a C++ file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = PROJECT_INCLUDE.match(line)
            if match and "/" in match.group(1):
                yield number, top_folder(match.group(1)), match.group(1)


def imported_names(root, path):
    """(line number, module name) of each absolute import of a Python file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        tree = ast.parse(text.read(), path)
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for alias in node.names:
                yield node.lineno, alias.name
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            yield node.lineno, node.module


def imports(root, path, folders, module_homes):
    """(line number, folder, what) of each import of a Python file that
    reaches a folder of the tree; module_homes maps a module's name to the
    folders that hold a module of that name."""
    here = os.path.dirname(path)
    for number, name in imported_names(root, path):
        first = name.split(".", 1)[0]
        if first in folders:
            yield number, first, name
        elif here not in module_homes.get(first, ()):
            for home in sorted(module_homes.get(first, ())):
                yield number, top_folder(home), name


def problems(root, layer_of):
    files = source_files(root)
    folders = {top_folder(path) for path in files} | set(layer_of)
    module_homes = {}
    for path in files:
        if path.endswith(".py"):
            stem = os.path.splitext(os.path.basename(path))[0]
            module_homes.setdefault(stem, set()).add(os.path.dirname(path))
    for path in files:
        own = top_folder(path)
        if own not in layer_of:
            yield f"{path}: its folder {own}/ has no line in the layer list"
            continue
        if path.endswith(".py"):
            uses, verb = imports(root, path, folders, module_homes), "imports"
        else:
            uses, verb = includes(root, path), "includes"
        for number, used, what in uses:
            if used == own:
                continue
            if used not in layer_of:
                yield f"{path}:{number}: {verb} {used}/, which has no line in the layer list"
            elif layer_of[used] <= layer_of[own]:
                yield (f"{path}:{number}: {own}/ {verb} {what}, "
                       f"but {used}/ is not below {own}/")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    layers = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "layers.txt")
    found = list(problems(root, read_layers(layers)))
    for problem in found:
        print(problem)
    print(f"{len(found)} include(s) and import(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Fails when a C++ file includes a header, or a Python file imports a module,
of a folder that is not below its own in layers.txt, or when either lies in a
folder that the list does not place; and when the C++ files of one folder
include each other round in a circle, so that they cannot be stood one above
the other. There a file and its header are one unit (gui/runtime_win.h and
gui/runtime_win.cpp), since the header's callers reach the file's includes
too.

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


def unit_of(path):
    """A C++ file's unit: its path without the suffix."""
    return os.path.splitext(path)[0]


def circles(root, files):
    """(units, one way round) of each set of C++ units of a folder that
    include each other round in a circle."""
    reaches = {}
    for path in files:
        if path.endswith((".cpp", ".h")):
            own = os.path.dirname(path)
            targets = reaches.setdefault(unit_of(path), set())
            for _, _, what in includes(root, path):
                if os.path.dirname(what) == own and unit_of(what) != unit_of(path):
                    targets.add(unit_of(what))
    # Tarjan's strongly connected components; a component of more than one
    # unit is a circle.
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(reaches.get(unit, ())):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                found.append((sorted(component), way_round(sorted(component), reaches)))

    for unit in sorted(reaches):
        if unit not in index:
            visit(unit)
    return found


def way_round(component, reaches):
    """One path from the component's first unit back to itself."""
    members = set(component)
    start = component[0]
    came_from = {start: None}
    queue = [start]
    while queue:
        unit = queue.pop(0)
        for target in sorted(reaches.get(unit, ())):
            if target == start:
                path = [unit]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if target in members and target not in came_from:
                came_from[target] = unit
                queue.append(target)
    return component


def circle_problems(root):
    for units, circle in circles(root, source_files(root)):
        yield (f"{', '.join(units)}: these files of {os.path.dirname(units[0])}/ include "
               f"each other round in a circle, one way round {' -> '.join(circle)}")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    layers = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "layers.txt")
    found = list(problems(root, read_layers(layers))) + list(circle_problems(root))
    for problem in found:
        print(problem)
    print(f"{len(found)} include(s), import(s) and circle(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""The kinds of desktop that a Wine check's module runs on: those that its
desktops(...) marker names, bare alone when it has none. tests/conftest.py
parametrises the module's world with them, and ctest makes one test of each
(deskhop_add_wine_checks, cmake/DeskhopTesting.cmake) from what

    desktop_kinds.py MODULE.py...

prints: one line a module, its kinds comma-separated.
"""
import importlib.util
import os
import sys

WITHOUT_MARKER = ("bare",)


def of_marker(marker):
    """The kinds of a desktops(...) marker, or of none (None)."""
    return tuple(marker.args) if marker else WITHOUT_MARKER


def of_module(path):
    """The kinds of the module's own pytestmark, read by importing it from its
    folder, as pytest does."""
    folder = os.path.dirname(os.path.abspath(path))
    sys.path.insert(0, folder)
    try:
        name = os.path.splitext(os.path.basename(path))[0]
        spec = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
    finally:
        sys.path.remove(folder)
    marks = getattr(module, "pytestmark", [])
    marks = marks if isinstance(marks, list) else [marks]
    return of_marker(next((mark.mark for mark in marks if mark.name == "desktops"), None))


def main(paths):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sys.path.insert(0, root)
    for path in paths:
        print(",".join(of_module(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Checks that the built deskhop.exe carries nothing of the machine or the
moment that built it, so that two builds of one commit are the same bytes.

The linker would write the time of the link into the header's time stamp,
and a path compiled into the code would name the folders the tree was built
in. The stamp must be the time of the commit that was built, which this test
asks git for itself, and neither the source folder nor the build folder may
occur anywhere in the image.

    /usr/bin/python3 -m pytest tests/app/image_reproducibility_test.py [--tree build/win32]
"""

import os
import subprocess
import time

import pytest

from release import pe_image

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def commit_time(source_dir):
    """HEAD's commit time in seconds since 1970, or None outside a git tree."""
    try:
        result = subprocess.run(
            ["git", "-C", source_dir, "log", "-1", "--format=%ct"],
            capture_output=True, text=True, check=True,
        )
    except (OSError, subprocess.CalledProcessError):
        return None
    return int(result.stdout.strip())


def spellings(path):
    """The ways a folder's path can be stored: as given and resolved, in
    8-bit and UTF-16 text."""
    forms = {path.rstrip("/"), os.path.realpath(path)}
    return {form.encode(encoding) for form in forms for encoding in ("utf-8", "utf-16-le")}


@pytest.fixture(scope="module")
def data(programs):
    with open(programs.deskhop, "rb") as f:
        return f.read()


def test_time_stamp_is_the_commit_time(data):
    expected = commit_time(SOURCE_DIR)
    if expected is None:
        pytest.skip("the source tree has no git history to compare with")
    stamp = pe_image.load(data=data).FILE_HEADER.TimeDateStamp
    assert stamp == expected, f"image stamped {time.ctime(stamp)}, commit made {time.ctime(expected)}"


@pytest.mark.parametrize("folder", ["source", "build"])
def test_holds_no_path_of_the_build_machine(programs, data, folder):
    for spelling in spellings(SOURCE_DIR if folder == "source" else programs.tree):
        assert spelling not in data, spelling

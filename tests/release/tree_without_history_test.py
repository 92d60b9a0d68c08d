"""Builds deskhop.exe from the tree as an archive of it unpacks, with no git
history, and checks that the program says so: its version resource names no
commit, its header is dated SOURCE_DATE_EPOCH, and scripts/verify_release.sh
refuses it for want of a commit to rebuild.

    /usr/bin/python3 -m pytest tests/release/tree_without_history_test.py [--tree build/win32]
"""

import hashlib
import os
import re
import subprocess
import tempfile
import zipfile

import pytest

from package_test import image_time_stamp
from release import pe_image

SOURCE_TREE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# 2023-11-14 22:13:20 UTC: any time that no commit of the tree has.
SOURCE_DATE_EPOCH = 1700000000
PROGRAM = "deskhop.exe"


def run(command, **options):
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (command[0], result.stderr.decode(errors="replace")))
    return result.stdout


class Built:
    """deskhop.exe built from an archive of the tree, in folder."""

    def __init__(self, build_tree, folder):
        self.folder = folder
        source, build = (os.path.join(folder, name) for name in ("source", "build"))
        os.mkdir(source)
        archive = run(["git", "-C", SOURCE_TREE, "archive", "--format=tar", "HEAD"])
        subprocess.run(["tar", "-x", "-C", source], input=archive, check=True)
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(SOURCE_DATE_EPOCH))
        run(["cmake", "-S", source, "-B", build,
             "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(source, "cmake", "mingw-i686.cmake"),
             "-DDESKHOP_DEPS_PREFIX=" + build_tree.setting("DESKHOP_DEPS_PREFIX")], env=env)
        run(["cmake", "--build", build, "--target", "deskhop", "-j", str(os.cpu_count() or 2)], env=env)
        with open(os.path.join(build, PROGRAM), "rb") as f:
            self.exe = f.read()


@pytest.fixture(scope="module")
def built(build_tree):
    with tempfile.TemporaryDirectory(prefix="deskhop-no-history-") as folder:
        yield Built(build_tree, folder)


def test_version_resource_says_there_was_no_history(built):
    texts = pe_image.version_texts(pe_image.load(data=built.exe))
    assert re.match(r"^[0-9.]+ \(no git history\)$", texts["ProductVersion"]), texts
    assert texts["Comments"] == "Built from a tree without git history"


def test_header_is_dated_source_date_epoch(built):
    assert image_time_stamp(built.exe) == SOURCE_DATE_EPOCH


def test_release_check_refuses_it_for_want_of_a_commit(built):
    release = os.path.join(built.folder, "release")
    os.mkdir(release)
    zip_path = os.path.join(release, "deskhop-win32.zip")
    with zipfile.ZipFile(zip_path, "w") as archive:
        archive.writestr(PROGRAM, built.exe)
    with open(zip_path, "rb") as f:
        zip_data = f.read()
    with open(os.path.join(release, "SHA256SUMS"), "w") as f:
        for name, data in (("deskhop-win32.zip", zip_data), (PROGRAM, built.exe)):
            f.write("%s  %s\n" % (hashlib.sha256(data).hexdigest(), name))
    result = subprocess.run(["bash", os.path.join(SOURCE_TREE, "scripts", "verify_release.sh"), zip_path],
                            capture_output=True, text=True)
    assert result.returncode == 1, result.stdout + result.stderr
    assert ("deskhop.exe names no commit to rebuild; its version resource says: "
            "Built from a tree without git history") in result.stderr

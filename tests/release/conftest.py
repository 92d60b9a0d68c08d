"""What the release's tests take from the Windows build tree (--tree): its
CMake cache, the cpack of the cmake that configured it, its CPack settings
and the project's version."""

import os
import re

import pytest


class BuildTree:
    def __init__(self, path):
        self.path = path
        with open(os.path.join(path, "CMakeCache.txt")) as f:
            self._cache = f.read()
        self.cpack = os.path.join(os.path.dirname(self.setting("CMAKE_COMMAND")), "cpack")
        self.cpack_config = os.path.join(path, "CPackConfig.cmake")
        self.version = self.setting("CMAKE_PROJECT_VERSION")

    def setting(self, name):
        """A value of the tree's CMake cache."""
        return re.search(r"^%s:\w+=(.*)$" % name, self._cache, re.MULTILINE).group(1)


@pytest.fixture(scope="session")
def build_tree(programs):
    return BuildTree(programs.tree)

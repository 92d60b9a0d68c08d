"""The Python modules that the harness, the tests and the bench import from
Debian's packages, and the check that the interpreter running them has them.

Debian's python3-* packages install into Debian's own interpreter,
/usr/bin/python3; another python3 first on the PATH does not see them, so the
scripts and CMake name that one. require() fails with the interpreter's path
and the package to install. The package's import runs it first;
`python3 harness/requirements.py` checks them without importing the package.
"""

import importlib.util
import sys

INTERPRETER = "/usr/bin/python3"

# Each module, and the Debian package that installs it.
MODULES = {
    "pytest": "python3-pytest",
    "Xlib": "python3-xlib",
    "PIL": "python3-pil",
    "psutil": "python3-psutil",
    "pefile": "python3-pefile",
}


class MissingModule(ImportError):
    pass


def missing(modules=MODULES):
    return [name for name in modules if importlib.util.find_spec(name) is None]


def require(modules=MODULES):
    """Raises MissingModule naming this interpreter when a module is missing."""
    absent = missing(modules)
    if absent:
        packages = " ".join(MODULES[name] for name in absent)
        raise MissingModule(
            f"{sys.executable} has no module {', '.join(absent)} (Debian's {packages}); "
            f"scripts/setup.sh installs them for {INTERPRETER}")


if __name__ == "__main__":
    try:
        require()
    except MissingModule as error:
        sys.exit(f"harness.requirements: {error}")

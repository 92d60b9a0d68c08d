"""The Wines that Windows programs run under: each one a name and the way
its tools (wine, wineboot, wineserver) are started. The machine's own is
Debian 12's Wine 8.0; Debian 13's Wine 10 runs in a tree of its own
(harness/wine_chroot.py).

    host = wine("8")
    subprocess.run(host.argv("wineboot", "-i"), env=host.environment(env))

Every Wine tool the harness starts goes through a Wine of this module, so
that a prefix, a program and a probe run under the Wine that their test
asked for. The prefixes are kept per kind and per Wine (prefixes.py), since
one Wine's prefix is no other's.
"""

import shutil

from harness.wine_chroot import ChrootWine

DEFAULT = "8"


class HostWine:
    """The machine's own Wine (Debian 12's Wine 8.0), its tools on the PATH."""

    name = "8"

    def argv(self, tool, *args):
        """The command line that runs one of Wine's tools with args."""
        if shutil.which(tool) is None:
            raise RuntimeError(f"{tool} is not on PATH (scripts/setup.sh installs Wine)")
        return [tool, *map(str, args)]

    def environment(self, env):
        """The environment that tool runs in, from the one a program is given."""
        return dict(env)


WINES = {wine.name: wine for wine in (HostWine(), ChrootWine())}


def wine(name=DEFAULT):
    if name not in WINES:
        raise ValueError(f"no Wine called {name!r}; there are {sorted(WINES)}")
    return WINES[name]

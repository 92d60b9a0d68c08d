"""What the Python tests are given: the programs of the Windows build tree,
the Wine to run them under, and a world of their own to run them in, a
desktop of a kind with a copy of a Wine prefix of a kind on it.

    /usr/bin/python3 -m pytest tests/e2e/test_window.py          # build/win32, Wine 8
    /usr/bin/python3 -m pytest tests/e2e/test_hopping.py --desktop openbox --tree DIR

Fixtures:
  programs      BuiltPrograms of --tree (deskhop.exe, the twin with Windows'
                manners, the probe)
  wine          the Wine that --wine names (harness/wines.py)
  desktop_kind  the kind of desktop, one of the module's desktops(...) marker,
                bare when it has none; --desktop keeps only the kinds named
  prefix_kind   the project's prefix on the bare desktop, the one wineboot
                makes on a desktop with a window manager
  desktop       that desktop, one for each module and kind
  prefix        a copy of the kept prefix of that kind for that Wine, one for
                each module and kind, on that desktop
  world         the World of the two; before each test no deskhop window is
                open and the pointer is parked, and after it every program and
                probe stream the test started through it is ended
"""

import os

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A narrow screen keeps the walks short: the walker turns at 720 and -180.
SCREEN = "640x480x24"


def pytest_addoption(parser):
    from harness.desktops import WINDOW_MANAGERS
    from harness.wines import DEFAULT, WINES
    group = parser.getgroup("deskhop")
    group.addoption("--tree", default=os.path.join(ROOT, "build", "win32"),
                    help="the Windows build tree whose programs run (default build/win32)")
    group.addoption("--wine", default=DEFAULT, choices=sorted(WINES),
                    help="the Wine that the programs run under")
    group.addoption("--desktop", action="append", choices=sorted(WINDOW_MANAGERS),
                    help="run only the checks on desktops of this kind (again for more)")
    group.addoption("--prefixes", default=os.path.join(ROOT, "build", "wine"),
                    help="where the kept prefixes and the tests' copies of them live")


def pytest_generate_tests(metafunc):
    if "desktop_kind" in metafunc.fixturenames:
        from desktop_kinds import of_marker
        kinds = of_marker(metafunc.definition.get_closest_marker("desktops"))
        metafunc.parametrize("desktop_kind", kinds, indirect=True, scope="module")


def pytest_collection_modifyitems(config, items):
    """Leaves out the checks on kinds of desktop that --desktop does not
    name; a run that leaves out all of them fails as one that collected
    nothing."""
    asked = config.getoption("desktop")
    if not asked:
        return
    kept, left_out = [], []
    for item in items:
        call = getattr(item, "callspec", None)
        kind = call.params.get("desktop_kind") if call else None
        (kept if kind is None or kind in asked else left_out).append(item)
    if left_out:
        config.hook.pytest_deselected(items=left_out)
        items[:] = kept


@pytest.fixture(scope="session")
def programs(request):
    from harness.world import BuiltPrograms
    return BuiltPrograms(request.config.getoption("tree")).check()


@pytest.fixture(scope="session")
def wine(request):
    from harness.wines import wine
    return wine(request.config.getoption("wine"))


@pytest.fixture(scope="module")
def desktop_kind(request):
    return request.param


@pytest.fixture(scope="module")
def prefix_kind(desktop_kind):
    return "project" if desktop_kind == "bare" else "default"


@pytest.fixture(scope="module")
def desktop(desktop_kind):
    from harness.desktops import desktop
    with desktop(desktop_kind, screen=SCREEN) as opened:
        yield opened


@pytest.fixture(scope="module")
def prefix(request, prefix_kind, wine, desktop):
    from harness.prefixes import kept
    store = request.config.getoption("prefixes")
    copy = kept(prefix_kind, wine, os.path.join(store, "kept")).copy(
        os.path.join(store, "runs"), desktop.env())
    with copy:
        yield copy


@pytest.fixture(scope="module")
def module_world(desktop, prefix, programs):
    from harness.world import World
    opened = World.on(desktop, prefix, programs)
    yield opened
    opened.close()


@pytest.fixture
def world(module_world):
    # A copy left by an earlier test would turn this test's first start into
    # a second copy.
    assert module_world.probe.wait_for_no_windows() == [], \
        "a deskhop window is still open before the test"
    module_world.x.park_pointer()
    yield module_world
    module_world.end_programs()

"""The Debian package as a user of each Debian release of the test bed takes
it: installed with apt into a throwaway overlay of the Debian 12 tree and of
the Debian 13 tree (scripts/bookworm_chroot.sh, scripts/wine10_chroot.sh),
then used by an unprivileged user with a fresh home, on an openbox desktop
on Xvfb, in LANG=C.UTF-8: a first start that is cut short, the start that
prepares Wine and leaves the pig hopping, the box in Chinese glyphs, a
second start, the stop, bad input, a machine without (32-bit) Wine, and the
purge.

The checks of one tree run in order on one overlay: each builds on what the
one before left.

    /usr/bin/python3 -m pytest tests/release/debian_package_test.py [--tree build/win32] [-k bookworm]
"""

import os
import signal
import subprocess
import tempfile
import time

import psutil
import pytest

import packages
from harness import facts, hop_path, pig_windows, processes, screen, sprite_picture
from harness.debian_overlay import DebianOverlay
from harness.desktops import desktop
from harness.waiting import wait_until
from harness.x11 import GONE, XDisplay

TREES = {
    "bookworm": os.environ.get("DESKHOP_BOOKWORM_ROOT", "/var/cache/deskhop/bookworm"),
    "trixie": os.environ.get("DESKHOP_WINE10_ROOT", "/var/cache/deskhop/wine10-trixie"),
}
USER = "player"
HOME = "/home/" + USER
PREFIX = HOME + "/.local/share/deskhop/prefix"
# A narrow screen: the pig reaches the right edge and turns within a few hops.
SCREEN = "480x300x24"
USER_ENV = {"LANG": "C.UTF-8"}
PREPARING = "deskhop: preparing Wine"
INSTALL_COMMAND = "sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install wine wine32:i386"

# Wine's box puts its button row, about 30 px high with its margin, below
# the text.
BUTTON_ROW_HEIGHT = 35
# Bounds that only stop a check that would never end.
FIRST_START_BOUND = 300.0
PIG_BOUND = 60.0
WALK_BOUND = 90.0
BOX_BOUND = 30.0
SECOND_START_BOUND = 20.0
STOP_BOUND = 30.0


class InstalledTree:
    """One overlay of a tree with the package installed, a user in it and a
    desktop for them."""

    def __init__(self, overlay, display, deb):
        self.overlay, self.display, self.deb = overlay, display, deb
        self.pig = None
        self.files = []

    def as_user(self, *command, env=None, timeout=FIRST_START_BOUND):
        return self.overlay.run(list(command), user=USER,
                                env={"DISPLAY": self.display, **USER_ENV, **(env or {})}, timeout=timeout)

    def as_root(self, *command):
        return self.overlay.run(list(command))

    def pigs(self):
        """The deskhop.exe processes of the user's prefix in this tree (the
        other tree's user has a prefix of the same name)."""
        inside = set(self.overlay.processes())
        return [pid for pid in processes.of_prefix(PREFIX, "deskhop.exe") if pid in inside]

    def partial_prefix_processes(self):
        """The processes in this tree that run in a prefix that a start is making."""
        inside = set(self.overlay.processes())
        return [seen.pid for seen in processes.every() if seen.pid in inside
                and seen.environment.get("WINEPREFIX", "").startswith(PREFIX + ".partial-")]

    def exists(self, path):
        return os.path.lexists(self.overlay.path(path))


def cpack_deb(build_tree, folder):
    result = subprocess.run([build_tree.cpack, "--config", build_tree.cpack_config, "-B", folder],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("cpack failed:\n%s%s" % (result.stdout, result.stderr))
    return os.path.join(folder, "deskhop_%s_all.deb" % build_tree.version)


@pytest.fixture(scope="module", params=sorted(TREES))
def tree(request, build_tree):
    root = TREES[request.param]
    if not os.path.isfile(os.path.join(root, ".deskhop-packages")):
        pytest.fail(f"no Debian tree in {root}: run scripts/setup.sh")
    with tempfile.TemporaryDirectory(prefix="deskhop-deb-") as folder, \
            desktop("openbox", screen=SCREEN) as shown, DebianOverlay(root) as overlay:
        deb = cpack_deb(build_tree, folder)
        inside = "/tmp/" + os.path.basename(deb)
        subprocess.run(["cp", deb, overlay.path(inside)], check=True)
        installed = InstalledTree(overlay, shown.display, inside)
        result = installed.as_root("apt-get", "install", "-y", inside)
        assert result.returncode == 0, result.stdout + result.stderr
        listed = installed.as_root("dpkg", "-L", "deskhop").stdout.split()
        installed.files = [p for p in listed if os.path.isfile(overlay.path(p))]
        result = installed.as_root("useradd", "--create-home", "--shell", "/bin/bash", USER)
        assert result.returncode == 0, result.stderr
        yield installed


def test_apt_installs_the_launcher_on_the_users_path_which_answers_help_and_version(tree):
    assert "/usr/games/deskhop" in tree.files and "/" + packages.PACKAGE_EXE in tree.files
    result = tree.as_user("sh", "-c", "command -v deskhop && deskhop --version")
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines()[0] == "/usr/games/deskhop"
    result = tree.as_user("deskhop", "--help")
    assert (result.returncode, result.stderr) == (0, "")
    assert result.stdout.startswith("Usage: deskhop [--stop | --help | --version]\n")


def test_a_first_start_cut_short_leaves_no_prefix_behind(tree):
    start = tree.overlay.start(["deskhop"], user=USER, env={"DISPLAY": tree.display, **USER_ENV})
    # Cut short once Wine runs in the prefix being made: its wineserver,
    # which is no child of the launcher, outlives the cut.
    assert wait_until(tree.partial_prefix_processes, FIRST_START_BOUND), "the first start ran no Wine"
    # As a closed terminal would: the launcher and everything it started.
    for pid in [start.pid] + processes.descendants(start.pid):
        processes.send(pid, signal.SIGKILL)
    start.communicate()
    assert not tree.exists(PREFIX), "a half-made prefix stands where the next start looks"


# A Wine prefix of the user's own, which deskhop must neither use nor make.
OWN_PREFIX = {"WINEPREFIX": HOME + "/own-prefix", "WINEARCH": "win64"}


def test_deskhop_prepares_wine_once_returns_and_the_pig_hops_and_turns(tree):
    result = tree.as_user("deskhop", env=OWN_PREFIX)
    assert result.returncode == 0, result.stderr
    assert [line for line in result.stderr.splitlines() if line.startswith(PREPARING)] \
        == [line for line in result.stderr.splitlines()] and len(result.stderr.splitlines()) == 1, \
        result.stderr
    home = tree.overlay.path(os.path.dirname(PREFIX))
    assert sorted(os.listdir(home)) == ["prefix"], "the cut-short start's folder is still there"
    assert tree.partial_prefix_processes() == [], "Wine still runs in the cut-short start's prefix"
    assert not tree.exists(OWN_PREFIX["WINEPREFIX"]), "the user's own WINEPREFIX was made"

    pigs = wait_until(tree.pigs, PIG_BOUND)
    assert pigs and len(pigs) == 1, f"deskhop.exe processes of the user's prefix: {pigs}"
    tree.pig = pigs[0]
    with XDisplay(tree.display) as x:
        pig = PigWindow(x, tree.pig)
        assert wait_until(pig.place, PIG_BOUND), "the pig's window did not show"
        turn_left = hop_path.right_turn_left(x.screen_size()[0])
        places = []

        def turned():
            place = pig.place()
            if place:
                places.append(place[1:])
            return bool(places) and places[-1][0] < max(left for left, _ in places) == turn_left

        assert wait_until(turned, WALK_BOUND, every=0.02), \
            f"no turn at {turn_left} seen; places {places[:3]} ... {places[-3:]}"
    assert places[0][0] < turn_left - hop_path.HOP_LENGTH, "the pig did not walk up to the turn"
    assert len({top for _, top in places}) > 2, "the pig moved without hopping"


class PigWindow:
    """The X window that shows the pig of a process. Under Wine the program
    has its X window made anew once it is colour-keyed, so a window that has
    gone is looked for again. One found is kept: the look-up is by the
    window's size, and looked up afresh at every sample it was not found
    while it stood partly off the screen's right edge."""

    def __init__(self, x, pid):
        self.x, self.pid, self.window = x, pid, None

    def place(self):
        """(window, left, top) on the root, or None while there is none."""
        for _ in range(2):
            if not self.window:
                self.window = pig_windows.pig_window(self.x, self.pid)
                if not self.window:
                    return None
            try:
                return (self.window, *self.x.geometry(self.window)[:2])
            except GONE:
                self.window = None
        return None


def opaque_in_both_headings():
    """A pixel of the sprite that is opaque whichever way it faces."""
    right, left = sprite_picture.sprite("right"), sprite_picture.sprite("left")
    width, height = facts.SPRITE_SIZE
    spots = [(x, y) for y in range(height) for x in range(width)
             if right[y][x][3] == 255 and left[y][x][3] == 255]
    return min(spots, key=lambda spot: abs(spot[0] - width / 2) + abs(spot[1] - height / 2))


def test_the_box_shows_its_text_in_chinese_glyphs_not_squares(tree, tmp_path):
    spot = opaque_in_both_headings()
    with XDisplay(tree.display) as x:
        pig = PigWindow(x, tree.pig)

        def box_opened():
            place = pig.place()
            if place:
                x.pointer_to(place[1] + spot[0], place[2] + spot[1])
            return pig_windows.box_shown(x, tree.pig)

        assert wait_until(box_opened, BOX_BOUND, every=0.03), "no box opened with the pointer on the pig"
        x.park_pointer()
        boxes = [w for w in x.windows_of(tree.pig) if tuple(w[3:]) != facts.WINDOW_SIZE_UNDER_WINE]
        window, left, top, width, height = max(boxes, key=lambda w: w[3] * w[4])
        shot = screen.grab(tree.display)
        # The text stands above the button row.
        shapes = screen.glyph_shapes(shot, left, top, left + width, top + height - BUTTON_ROW_HEIGHT)
        shot.image.save(tmp_path / "box.png")
        pig_window = wait_until(pig.place, BOX_BOUND)[0]
        if not wait_until(lambda: pig_windows.box_has_the_keys(x, pig_window), BOX_BOUND):
            x.hand_the_keys_to(window)
        x.keys("Return")
        assert wait_until(lambda: not pig_windows.box_shown(x, tree.pig), BOX_BOUND), "the box stayed after Return"
    assert len(shapes) >= screen.LEGIBLE_GLYPH_SHAPES, \
        f"the box's text shows {len(shapes)} different glyph shapes (empty squares are all one); {tmp_path}/box.png"




def test_a_second_deskhop_starts_no_second_pig(tree):
    result = tree.as_user("deskhop")
    assert (result.returncode, result.stderr) == (0, "")
    seen, windows = set(), []
    with XDisplay(tree.display) as x:
        def second_came_and_went():
            running = tree.pigs()
            seen.update(running)
            windows.append(sum(1 for pid in running if pig_windows.pig_window(x, pid)))
            return len(seen) > 1 and running == [tree.pig]

        wait_until(second_came_and_went, SECOND_START_BOUND)
    assert max(windows) == 1, f"pig windows seen at once: {max(windows)}"
    assert tree.pigs() == [tree.pig], "the first pig did not keep running alone"


def test_stop_ends_the_pig_with_0_then_says_none_runs_with_1(tree):
    result = tree.as_user("deskhop", "--stop")
    assert result.returncode == 0, result.stderr
    assert wait_until(lambda: not psutil.pid_exists(tree.pig), STOP_BOUND), "the pig still runs after --stop"
    result = tree.as_user("deskhop", "--stop")
    assert (result.returncode, result.stderr) == (1, "deskhop: deskhop is not running\n")


def bad_input_cases():
    """Each case: the command, what it is given, the status, the start of its
    message, and the folder that must not be made."""
    fresh = HOME + "/fresh"
    locked = HOME + "/locked"
    return {
        "an unknown option": (["deskhop", "--hop"], {}, 2, "deskhop: unknown option: --hop", None),
        "two options": (["deskhop", "--stop", "--help"], {}, 2, "deskhop: one option at most", None),
        "an XDG_DATA_HOME that cannot be written": (
            ["deskhop"], {"XDG_DATA_HOME": locked}, 1,
            f"deskhop: cannot write to {locked}/deskhop, where deskhop keeps its Wine prefix", locked + "/deskhop"),
        "no display": (["env", "-u", "DISPLAY", "deskhop"], {"XDG_DATA_HOME": fresh}, 1,
                       "deskhop: no X display to show the pig on: DISPLAY is not set", fresh + "/deskhop"),
    }


@pytest.mark.parametrize("case", sorted(bad_input_cases()))
def test_bad_input_is_refused_with_a_message_and_leaves_nothing(tree, case):
    command, env, status, message, not_made = bad_input_cases()[case]
    locked = tree.overlay.path(HOME + "/locked")
    os.makedirs(locked, exist_ok=True)
    os.chmod(locked, 0o555)
    result = tree.as_user(*command, env=env)
    assert result.returncode == status, result.stderr
    assert result.stderr.startswith(message), result.stderr
    if not_made:
        assert not tree.exists(not_made)
    assert tree.pigs() == []


# In this order: the 32-bit half goes first, then Wine itself.
@pytest.mark.parametrize("removed, message", [
    ("wine32:i386", "the 32-bit Wine is not installed. deskhop needs the package wine32 (i386); install it with: "),
    ("wine", "Wine is not installed. deskhop needs the packages wine and wine32 (32-bit); install them with: "),
])
def test_without_the_wine_it_needs_it_names_the_packages_and_the_command(tree, removed, message):
    result = tree.as_root("dpkg", "--remove", "--force-depends", removed)
    assert result.returncode == 0, result.stderr
    result = tree.as_user("deskhop", env={"XDG_DATA_HOME": HOME + "/no-wine"})
    assert (result.returncode, result.stderr) == (1, f"deskhop: {message}{INSTALL_COMMAND}\n")
    assert not tree.exists(HOME + "/no-wine")


def test_apt_purge_leaves_no_file_of_the_package(tree):
    result = tree.as_root("apt-get", "purge", "-y", "deskhop")
    assert result.returncode == 0, result.stdout + result.stderr
    left = [path for path in tree.files if tree.exists(path)]
    assert left == []
    for folder in ("/usr/share/games/deskhop", "/usr/share/doc/deskhop"):
        assert not tree.exists(folder), folder
    assert tree.as_root("dpkg-query", "-W", "deskhop").returncode != 0

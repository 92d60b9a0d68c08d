"""The one way anything drives deskhop.exe from outside, under Wine on X.

Its public face, by what a test or a script needs:
  the world          World: a desktop, a prefix, a Wine and the built programs
                     (world.py), with its probe, its X display and its screen
  the walk           world.walk(seconds): a deskhop walking in the world, its
                     window's place sampled all along (walk.py)
  the desktop        desktop(kind): a private Xvfb screen ("bare": no window
                     manager; further kinds in desktops.WINDOW_MANAGERS)
  the prefix         prefix(kind, path, wine), kept(kind, wine, store): a Wine
                     prefix ("project", "default"), made once and copied
  the Wines          wines: the Wines that programs run under
  programs           WindowsProgram: started under Wine, ended by its id
  the probe          Probe, ProbeStream, BoxWatch and the questions built on
                     them (probe_client.py; the program is in win32_probe/)
  X and input        x11: the window tree, EWMH properties, XTEST pointer
                     and keys; pig_windows: which X windows are the pig's
                     and its box's
  the screen         screen (its pixels), stills (still shots and what they
                     show), aiming (the pointer onto the moving pig),
                     run_pictures (the run command's pictures)
  the program        facts (sizes, colours, classes, texts), hop_path (where
                     the window goes), sprite_picture (what the sprite shows)
  processes          processes: the machine's processes, read through psutil
  Debian trees       debian_overlay: a throwaway overlay of a Debian tree of
                     the test bed, with commands run inside as root or a user
  waiting            waiting: the one wait for a condition up to a bound
  Windows' numbers   win32 (window styles, button ids)
"""

from harness import requirements

# Before the modules below import them: a missing one is named with the
# interpreter that lacks it and the package that installs it.
requirements.require()

from harness import (aiming, desktops, facts, hop_path, pig_windows, prefixes, probe_client,
                     processes, programs, run_pictures, screen, sprite_picture, stills, waiting,
                     walk, win32, wines, world, x11)
from harness.desktops import WINDOW_MANAGERS, desktop
from harness.prefixes import kept, prefix
from harness.probe_client import BoxWatch, Probe, ProbeCapture, ProbeStream, positions
from harness.programs import EXIT_BOUND, PROBE_BOUND, START_BOUND, WindowsProgram
from harness.world import BuiltPrograms, World

__all__ = [
    "aiming", "desktops", "facts", "hop_path", "pig_windows", "prefixes", "probe_client",
    "processes", "programs", "run_pictures", "screen", "sprite_picture", "stills", "waiting",
    "walk", "win32", "wines", "world", "x11",
    "WINDOW_MANAGERS", "desktop", "kept", "prefix", "BoxWatch", "Probe", "ProbeCapture",
    "ProbeStream", "positions", "EXIT_BOUND", "PROBE_BOUND", "START_BOUND", "WindowsProgram",
    "BuiltPrograms", "World",
]

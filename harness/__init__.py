"""The one way anything drives deskhop.exe from outside, under Wine on X.

Its public face, by what a test or a script needs:
  the desktop        desktop(kind): a private Xvfb screen ("bare": no window
                     manager; further kinds in desktops.WINDOW_MANAGERS)
  the prefix         prefix(kind, path): a Wine prefix ("project", "default")
  programs           WindowsProgram, Deskhop: started under Wine, ended by id
  the probe          probe, probe_one, ProbeStream, BoxWatch and the questions
                     built on them (probe_client.py; the program is in
                     win32_probe/)
  pointer and keys   pointer_to, pointer_to_window, park_pointer, keys
  the screen         screen (the X screen and windows), stills (still shots
                     and what they show), capture (the run command's pictures)
  the program        facts (sizes, colours, classes, texts), hop_path (where
                     the window goes), sprite_picture (what the sprite shows)
  Windows' numbers   win32 (window styles, button ids)
  tests              DeskhopCase, the base of the checks that start deskhop

Each name is loaded from the module that keeps it when it is first used, so
that a script that needs one module (python3 -m harness.prefixes, say) does
not load them all.
"""

import importlib

_HOMES = {
    "DeskhopCase": "harness.case",
    "desktop": "harness.desktops",
    "prefix": "harness.prefixes",
    "keys": "harness.pointer",
    "park_pointer": "harness.pointer",
    "pointer_to": "harness.pointer",
    "pointer_to_window": "harness.pointer",
    "BoxWatch": "harness.probe_client",
    "Capture": "harness.probe_client",
    "ProbeStream": "harness.probe_client",
    "boxes": "harness.probe_client",
    "find_window": "harness.probe_client",
    "main_windows": "harness.probe_client",
    "positions": "harness.probe_client",
    "probe": "harness.probe_client",
    "probe_one": "harness.probe_client",
    "screen_size": "harness.probe_client",
    "wait_for_no_windows": "harness.probe_client",
    "wait_for_walker": "harness.probe_client",
    "watch_main_windows": "harness.probe_client",
    "window_info": "harness.probe_client",
    "EXIT_BOUND": "harness.programs",
    "PROBE_BOUND": "harness.programs",
    "START_BOUND": "harness.programs",
    "Deskhop": "harness.programs",
    "WindowsProgram": "harness.programs",
}
_MODULES = ("capture", "facts", "hop_path", "pointing", "screen", "sprite_picture", "stills",
            "win32")

__all__ = sorted(_HOMES) + list(_MODULES)


def __getattr__(name):
    if name in _HOMES:
        return getattr(importlib.import_module(_HOMES[name]), name)
    if name in _MODULES:
        return importlib.import_module("harness." + name)
    raise AttributeError(f"the harness has no {name}")

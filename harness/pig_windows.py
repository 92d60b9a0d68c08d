"""Which X windows show deskhop's: the pig's window, its box beside it, and
whether the box has the keys, told from what X says of a program's windows
(x11.XDisplay) and the window's size (facts.WINDOW_SIZE_UNDER_WINE).

    window = pig_windows.pig_window(world.x, pid)
"""

from harness import facts


def pig_window(x, pid):
    """The X window that shows the pig's window of that process, or None."""
    for window, *_, width, height in x.windows_of(pid):
        if (width, height) == facts.WINDOW_SIZE_UNDER_WINE:
            return window
    return None


def box_shown(x, pid):
    """Whether the process shows a window besides the pig's: its box."""
    return any((width, height) != facts.WINDOW_SIZE_UNDER_WINE
               for *_, width, height in x.windows_of(pid))


def box_has_the_keys(x, pig_window):
    """Whether the keyboard's focus is on another window of the program that
    shows the pig in that X window: its box. A key sent before the box has it
    goes to whichever window has it instead."""
    focus = x.input_focus()
    if focus is None or focus == pig_window:
        return False  # PointerRoot, None or the pig
    owner, pig = x.pid_of(focus), x.pid_of(pig_window)
    return owner is not None and pig is not None and owner == pig

"""The X display, through python-xlib: every question the harness asks X
(the window tree, where a window stands, the window manager's EWMH
properties) and all pointer and key input, which goes through XTEST as a
person's hand would: X input reaches a layered window only over its opaque
pixels, where Wine's own hit test is rectangle-based. Which of the windows
are deskhop's is asked on top of this (pig_windows.py).

    with XDisplay(":5") as x:
        x.pointer_to_window(window, 10, 5)
        x.keys("Return")
"""

import time

from Xlib import X, XK, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

from harness.waiting import wait_until

# A pause after each key, as the checks were written with (12 ms): a
# program sees the keys one after another, as quick as a person's hand.
KEY_PAUSE = 0.012
# What a window that has gone in the meantime answers.
GONE = (error.BadWindow, error.BadDrawable, error.BadMatch)


class DisplayConnection:
    """A connection of its own to the X display of that name, closed at the
    end of a with block."""

    def __init__(self, name):
        self.name = name
        self._display = display.Display(name)
        self._root = self._display.screen().root

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self._display.close()


class XDisplay(DisplayConnection):

    # ---- the screen and its windows ------------------------------------------

    def screen_size(self):
        screen = self._display.screen()
        return screen.width_in_pixels, screen.height_in_pixels

    def _window(self, window):
        return self._display.create_resource_object("window", int(window))

    def _atom(self, name):
        return self._display.intern_atom(name)

    def geometry(self, window):
        """Where an X window (without a window manager's frame) stands on the
        root, and its size: (x, y, width, height)."""
        handle = self._window(window)
        size = handle.get_geometry()
        place = self._root.translate_coords(handle, 0, 0)
        return place.x, place.y, size.width, size.height

    def rect(self, window):
        """The same as (left, top, right, bottom)."""
        x, y, width, height = self.geometry(window)
        return x, y, x + width, y + height

    def _property(self, window, name, kind=X.AnyPropertyType):
        found = window.get_full_property(self._atom(name), kind)
        return list(found.value) if found else []

    def _tree(self, window=None):
        """Every window below window (the root by default), top-level ones first."""
        pending = [window or self._root]
        while pending:
            try:
                children = pending.pop(0).query_tree().children
            except GONE:
                continue
            yield from children
            pending += children

    def windows_of(self, pid):
        """The X windows that the process with that pid has named itself in
        (_NET_WM_PID), on the screen (viewable), as (id, x, y, width,
        height); Wine's own 1 x 1 helper windows left out."""
        atom, found = self._atom("_NET_WM_PID"), []
        for window in self._tree():
            try:
                owner = window.get_full_property(atom, Xatom.CARDINAL)
                if not owner or owner.value[0] != pid:
                    continue
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                x, y, width, height = self.geometry(window.id)
            except GONE:
                continue
            if (width, height) != (1, 1):
                found.append((window.id, x, y, width, height))
        return found

    def input_focus(self):
        """The X window that has the keyboard's focus, or None for
        PointerRoot or none."""
        focus = self._display.get_input_focus().focus
        return focus.id if hasattr(focus, "id") else None

    def pid_of(self, window):
        """The pid that the window names itself by (_NET_WM_PID), or None
        when it names none or has gone."""
        try:
            owner = self._window(window).get_full_property(self._atom("_NET_WM_PID"),
                                                           Xatom.CARDINAL)
        except GONE:
            return None
        return owner.value[0] if owner else None

    def window_named(self, name):
        """A viewable X window whose WM_NAME is name, or None: how a plain X
        client with no _NET_WM_PID is found."""
        for window in self._tree():
            try:
                if (window.get_wm_name() == name
                        and window.get_attributes().map_state == X.IsViewable):
                    return window.id
            except GONE:
                continue
        return None

    def first_window_of(self, pid, bound):
        """The first X window of the process, once it has one."""
        atom = self._atom("_NET_WM_PID")

        def named():
            for window in self._tree():
                try:
                    owner = window.get_full_property(atom, Xatom.CARDINAL)
                except GONE:
                    continue
                if owner and owner.value[0] == pid:
                    return window.id
            return None

        window = wait_until(named, bound)
        if not window:
            raise RuntimeError(f"process {pid} showed no X window within {bound} s")
        return window

    # ---- the window manager (EWMH) -----------------------------------------

    def window_manager_check(self):
        """The window manager's check window (_NET_SUPPORTING_WM_CHECK), or
        None while no window manager has taken the screen."""
        found = self._property(self._root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        return found[0] if found else None

    def window_manager_name(self):
        check = self.window_manager_check()
        if check is None:
            return None
        name = self._window(check).get_full_property(self._atom("_NET_WM_NAME"),
                                                      self._atom("UTF8_STRING"))
        return name.value.decode("utf-8") if name else None

    def client_list(self):
        """The windows that the window manager manages (_NET_CLIENT_LIST)."""
        return set(self._property(self._root, "_NET_CLIENT_LIST", Xatom.WINDOW))

    def window_states(self, window):
        """The names of the window's _NET_WM_STATE atoms."""
        atoms = self._property(self._window(window), "_NET_WM_STATE", Xatom.ATOM)
        return {self._display.get_atom_name(atom) for atom in atoms}

    def _ask_window_manager(self, window, message, data):
        request = event.ClientMessage(window=self._window(window), client_type=self._atom(message),
                                      data=(32, (data + [0] * 5)[:5]))
        self._root.send_event(request, event_mask=X.SubstructureRedirectMask
                              | X.SubstructureNotifyMask)
        self._display.sync()

    def move_resize(self, window, x, y, width, height):
        """Asks the window manager to put the window there (_NET_MOVERESIZE_WINDOW),
        with the window's own gravity and all four values given."""
        self._ask_window_manager(window, "_NET_MOVERESIZE_WINDOW",
                                 [0xF00, x, y, width, height])

    def activate_and_raise(self, window):
        """As a click on it would: the window manager asked to activate it
        (_NET_ACTIVE_WINDOW), and the window raised."""
        self._ask_window_manager(window, "_NET_ACTIVE_WINDOW", [0, X.CurrentTime])
        self._window(window).configure(stack_mode=X.Above)
        self._display.sync()

    def hand_the_keys_to(self, window):
        """Gives the window the keyboard as a user's choice would: the window
        manager is asked to activate it as a task list does
        (_NET_ACTIVE_WINDOW from a pager, which window managers grant past
        their focus-stealing prevention); with no window manager, the focus
        is set on it directly, as one would."""
        if self.window_manager_check() is None:
            self._window(window).set_input_focus(X.RevertToParent, X.CurrentTime)
            self._display.sync()
            return
        self._ask_window_manager(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime])

    # ---- pointer and keys --------------------------------------------------

    def pointer_to(self, x, y):
        xtest.fake_input(self._display, X.MotionNotify, x=int(x), y=int(y))
        self._display.sync()

    def pointer_to_window(self, window, dx, dy):
        """Puts the pointer at (dx, dy) of an X window."""
        place = self._root.translate_coords(self._window(window), int(dx), int(dy))
        self.pointer_to(place.x, place.y)

    def pointer_location(self):
        pointer = self._root.query_pointer()
        return pointer.root_x, pointer.root_y

    def park_pointer(self):
        """Puts the pointer in the screen's bottom-right corner, below the
        band of heights that the window keeps to, where no hop reaches it:
        Wine tells a window that moves under a resting pointer that the mouse
        moved. Returns where it put it."""
        width, height = self.screen_size()
        self.pointer_to(width - 1, height - 1)
        return width - 1, height - 1

    def keys(self, *names):
        """Presses and lets go of each key in turn (X keysym names: Return, Escape, ...)."""
        for name in names:
            code = self._display.keysym_to_keycode(XK.string_to_keysym(name))
            if not code:
                raise ValueError(f"no key {name!r} on this display")
            xtest.fake_input(self._display, X.KeyPress, code)
            xtest.fake_input(self._display, X.KeyRelease, code)
            self._display.sync()
            time.sleep(KEY_PAUSE)

    def click(self, button=1):
        xtest.fake_input(self._display, X.ButtonPress, button)
        xtest.fake_input(self._display, X.ButtonRelease, button)
        self._display.sync()

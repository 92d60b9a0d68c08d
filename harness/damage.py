"""What X is told to repaint: the damage that the X server reports on
windows (the DAMAGE extension, through python-xlib), as a compositor sees
it. Every rectangle that a drawing, a shape change or an exposure adds to
a window comes as one event (raw rectangles), so the count is the work that
a compositor is handed. A moved window is reported as the rectangles of its
shape, so the moves and the shape changes of each watched window are
counted beside them: rectangles a move is what its shape costs.

    with DamageCounter(":5", windows=[pig]) as counter:
        reading = counter.count(10.0)
    reading["rectangles_per_second"], reading["moves_per_second"], reading["by_window"]

With no windows given it watches every top-level window, those made later
included. From the command line:

    python3 -m harness damage [--display :N] [--seconds S] [--window XID]...
"""

import argparse
import json
import os
import select
import time

from Xlib import X, error
from Xlib.ext import damage

from harness.x11 import DisplayConnection

# What a window that has gone in the meantime answers.
GONE = (error.BadWindow, error.BadDrawable, error.BadMatch, damage.BadDamageError)


class DamageCounter(DisplayConnection):
    def __init__(self, name, windows=None):
        """windows: the X windows to watch (ids), or None for every top-level
        window of the screen, present and to come."""
        super().__init__(name)
        if not self._display.has_extension("DAMAGE"):
            self.close()
            raise RuntimeError(f"the X server of {name} has no DAMAGE extension")
        self._display.damage_query_version()
        self._follow_new = windows is None
        self._watched = {}
        if self._follow_new:
            self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
            windows = [child.id for child in self._root.query_tree().children]
        for window in windows:
            self._watch(int(window))
        self._display.sync()

    def _watch(self, window):
        if window in self._watched:
            return
        handle = self._display.create_resource_object("window", window)
        try:
            # An input-only window has no contents to damage.
            if handle.get_attributes().win_class != X.InputOutput:
                return
            self._watched[window] = handle.damage_create(damage.DamageReportRawRectangles)
            # Moves come as ConfigureNotify (so do restacks, which a moving
            # window seldom has), shape changes as ShapeNotify; each client
            # has event masks of its own on a window.
            handle.change_attributes(event_mask=X.StructureNotifyMask)
            handle.shape_select_input(1)
        except GONE:
            pass

    def count(self, seconds):
        """The damage reported over the next seconds: events (one
        rectangle each), their area in pixels, the watched windows' moves
        and shape changes, and all of them by window."""
        by_window = {}
        events = area = moves = shape_changes = 0
        # What was reported before the count began stays out.
        self._drain(lambda event: None)
        start = time.monotonic()
        deadline = start + seconds

        def seen_on(window):
            return by_window.setdefault(window, {"rectangles": 0, "area": 0, "moves": 0,
                                                 "shape_changes": 0})

        def take(event):
            nonlocal events, area, moves, shape_changes
            if event.type == self._display.extension_event.DamageNotify:
                rect = event.area
                events += 1
                area += rect.width * rect.height
                seen = seen_on(event.drawable.id)
                seen["rectangles"] += 1
                seen["area"] += rect.width * rect.height
            elif event.type == self._display.extension_event.ShapeNotify:
                if event.affected_window.id in self._watched:
                    shape_changes += 1
                    seen_on(event.affected_window.id)["shape_changes"] += 1
            elif (event.type == X.ConfigureNotify and event.window.id in self._watched
                  and event.event.id == event.window.id):
                # The root's own copy of a child's configure (with no list)
                # is left out: each move counts once.
                moves += 1
                seen_on(event.window.id)["moves"] += 1
            elif event.type == X.CreateNotify and self._follow_new:
                self._watch(event.window.id)

        while (left := deadline - time.monotonic()) > 0:
            readable, _, _ = select.select([self._display.fileno()], [], [], left)
            if readable:
                self._drain(take)
        elapsed = time.monotonic() - start
        return {"seconds": round(elapsed, 3), "rectangles": events, "area": area,
                "moves": moves, "shape_changes": shape_changes,
                "rectangles_per_second": round(events / elapsed, 1),
                "area_per_second": round(area / elapsed),
                "moves_per_second": round(moves / elapsed, 1),
                "shape_changes_per_second": round(shape_changes / elapsed, 1),
                "by_window": {hex(window): seen
                              for window, seen in sorted(by_window.items(),
                                                         key=lambda item: -item[1]["rectangles"])}}

    def _drain(self, take):
        # Events come in as the server sends them; pending_events reads what
        # the socket holds without waiting.
        self._display.sync()
        while self._display.pending_events():
            take(self._display.next_event())


def main(argv):
    parser = argparse.ArgumentParser(prog="python3 -m harness damage",
                                     description="Counts the damage rectangles X reports.")
    parser.add_argument("--display", default=os.environ.get("DISPLAY"))
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--window", action="append", type=lambda text: int(text, 0),
                        help="an X window to watch (again for more); "
                             "by default every top-level window")
    args = parser.parse_args(argv)
    with DamageCounter(args.display, args.window) as counter:
        print(json.dumps(counter.count(args.seconds)))
    return 0

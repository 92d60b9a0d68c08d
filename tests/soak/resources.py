"""What a deskhop process holds, read from outside (the probe's `resources`),
and whether it has grown between two readings.

Under Wine only some of it can be counted from another process: kernel
handles, GDI objects (from the process's own GDI handle table), windows (the
USER objects that can be enumerated: top-level, child and message-only), and
committed private memory (PagefileUsage, which Wine fills in once a page has
been written). Menus, icons, cursors and hooks are USER objects too, and no
count of them is to be had.
"""

from typing import NamedTuple


# The counts are read this many times a millisecond apart, and one value of
# each is compared. Handles: the greatest, because the walker's step timer is
# open for much of every step and closed between steps, and on a loaded
# machine the work between two pauses can stretch until the timer is closed
# for most of the reads; one read that finds it open is enough, and a leaked
# handle raises the greatest value as it raises every other. GDI objects and
# windows: the value held most often, because painting holds a DC for a
# moment now and then.
READS = 60
COMPARED_VALUE = {"handles": "max", "gdi_objects": "usual", "windows": "usual"}

# Between two readings taken after the warm-up the counts must be equal.
# Memory may grow by a few pages: Wine's own heaps and caches take a page now
# and then as they go, and a page is 4 KiB. A leak of 32 bytes a step would
# pass this within the half minute of the short run.
COUNTS = ("handles", "gdi_objects", "windows")
MEMORY_ALLOWANCE = 16 * 4096


class Reading(NamedTuple):
    handles: int
    gdi_objects: int
    windows: int
    pagefile_bytes: int
    window_classes: dict
    ranges: dict  # count -> its least and greatest value over the reads

    def figures(self):
        return {"handles": self.handles, "gdi_objects": self.gdi_objects,
                "windows": self.windows, "pagefile_bytes": self.pagefile_bytes,
                "window_classes": self.window_classes, "ranges": self.ranges}


def read(probe, pid):
    reading = probe.one("resources", pid, READS)["reading"]
    if not reading["read"]:
        raise AssertionError(f"the process {pid} could not be opened for reading")
    for count in ("handles", "gdi_objects"):
        if reading[count]["min"] < 0:
            raise AssertionError(f"{count} of process {pid} could not be read: {reading}")
    return Reading(*(reading[c][COMPARED_VALUE[c]] for c in COUNTS), reading["pagefile_bytes"],
                   reading["window_classes"],
                   {c: (reading[c]["min"], reading[c]["max"]) for c in COUNTS})


def growth(start, end):
    """How each figure changed from start to end."""
    return {name: getattr(end, name) - getattr(start, name)
            for name in (*COUNTS, "pagefile_bytes")}


def beyond_allowance(start, end):
    """The figures that changed more than they may, as readable lines."""
    grown = growth(start, end)
    lines = [f"{name}: {getattr(start, name)} -> {getattr(end, name)}"
             for name in COUNTS if grown[name]]
    if grown["pagefile_bytes"] > MEMORY_ALLOWANCE:
        lines.append(f"pagefile_bytes: {start.pagefile_bytes} -> {end.pagefile_bytes} "
                     f"(+{grown['pagefile_bytes']}, allowed +{MEMORY_ALLOWANCE})")
    if start.window_classes != end.window_classes:
        lines.append(f"windows by class: {start.window_classes} -> {end.window_classes}")
    return lines

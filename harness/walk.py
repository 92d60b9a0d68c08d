"""One deskhop walking in a world while the probe samples its window's place
all along: how a test or the soak watches the pig walk.

    with world.walk(sample_seconds) as walk:
        box = aiming.hover_until_box(world, walk.info, walk.aim())
        walked = walk.wait_for_positions(10)
"""

from harness import aiming, hop_path
from harness.probe_client import positions

# A bound for waits that end as soon as their condition holds; it only stops
# a broken run from hanging.
WALK_BOUND = 120.0


class Walk:
    """A deskhop (or another build of it, exe) started in the world and
    walking (its start-up done and its window keyed), its window sampled for
    up to sample_seconds, or not at all when that is None. As a context manager it ends the sampler and the
    program when the block ends; the world ends both anyway when it ends its
    programs."""

    def __init__(self, world, sample_seconds=None, exe=None):
        self.world = world
        self.width, self.height = world.probe.screen_size()
        self.deskhop = world.start_deskhop(exe)
        self.info = world.probe.wait_for_walker(self.deskhop)
        self.sampler = None if sample_seconds is None else self._sampler(sample_seconds)

    def _sampler(self, sample_seconds):
        return self.world.stream("sample", self.hwnd, int(sample_seconds * 1000))

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        if self.sampler:
            self.sampler.stop()
        self.deskhop.end()

    @property
    def hwnd(self):
        return self.info["hwnd"]

    @property
    def pid(self):
        return self.info["pid"]

    @property
    def screen(self):
        return self.width, self.height

    def resample(self, sample_seconds):
        """Goes on with a fresh sampler, so that a long run need not keep
        every sample; returns the lines of the one before."""
        lines = self.sampler.stop()
        self.sampler = self._sampler(sample_seconds)
        return lines

    def positions(self):
        return positions(self.sampler.lines())

    def path(self):
        """Every sample so far placed on the path (hop_path.place_on_path);
        raises when one is not a later point of it."""
        return hop_path.place_on_path(self.positions(), self.width, self.height)

    def wait_for_positions(self, count, bound=WALK_BOUND):
        lines = self.sampler.wait_until(lambda lines: len(positions(lines)) >= count, bound)
        walked = positions(lines)
        if len(walked) < count:
            raise AssertionError(f"the window made {len(walked)} moves, not {count}, "
                                 f"within {bound} s (running: {self.deskhop.running()})")
        return walked

    def wait_for_turns(self, count, bound=WALK_BOUND):
        """Waits until the walk has turned count times since its sampler began."""
        lines = self.sampler.wait_until(
            lambda lines: _direction_changes(positions(lines)) >= count, bound)
        if _direction_changes(positions(lines)) < count:
            raise AssertionError(f"fewer than {count} turns within {bound} s "
                                 f"(running: {self.deskhop.running()})")

    def aim(self):
        """A point of the window that the pointer hits the figure at
        (aiming.aim)."""
        return aiming.aim(self.world, self.deskhop, self.info, self.screen)

    def boxes(self):
        return self.world.probe.boxes(self.pid)


def _direction_changes(walked):
    """Turns, told cheaply from the left edges alone, for waiting on."""
    changes, last = 0, 0
    for (a, _), (b, _) in zip(walked, walked[1:]):
        sign = (b > a) - (b < a)
        if sign and last and sign != last:
            changes += 1
        last = sign or last
    return changes

"""A deskhop that walks while another process samples its window, and the
samples placed on the path that hop_path works out from the start."""

from contextlib import contextmanager

from harness import hop_path, positions


# A bound for waits that end as soon as their condition holds; it only stops
# a broken run from hanging.
WALK_BOUND = 120.0


class Walk:
    """One deskhop whose window is sampled all along."""

    def __init__(self, world, deskhop, info, sample_seconds):
        self.world, self.deskhop, self.info = world, deskhop, info
        self.width, self.height = world.probe.screen_size()
        self.sampler = self._sampler(sample_seconds)

    def _sampler(self, sample_seconds):
        return self.world.probe.stream("sample", self.hwnd, int(sample_seconds * 1000))

    @property
    def hwnd(self):
        return self.info["hwnd"]

    @property
    def pid(self):
        return self.info["pid"]

    def resample(self, sample_seconds):
        """Goes on with a fresh sampler, so that a long run need not keep
        every sample; returns the lines of the one before."""
        lines = self.sampler.stop()
        self.sampler = self._sampler(sample_seconds)
        return lines

    def positions(self):
        return positions(self.sampler.lines())

    def path(self):
        """Every sample so far placed on the path (see place_on_path); raises
        when one is not a later point of it."""
        return place_on_path(self.positions(), self.width, self.height)

    def wait_for_positions(self, count, bound=WALK_BOUND):
        lines = self.sampler.wait_until(lambda lines: len(positions(lines)) >= count, bound)
        walked = positions(lines)
        if len(walked) < count:
            raise AssertionError(f"the window made {len(walked)} moves, not {count}, "
                                 f"within {bound} s (running: {self.deskhop.running()})")
        return walked


@contextmanager
def walking(world, sample_seconds):
    """Starts deskhop in the world, waits for its walker and samples its
    window for up to sample_seconds; ends both afterwards."""
    deskhop = world.start_deskhop()
    try:
        walk = Walk(world, deskhop, world.probe.wait_for_walker(deskhop), sample_seconds)
        try:
            yield walk
        finally:
            walk.sampler.stop()
    finally:
        deskhop.end()


# A sampler that starts mid-walk may begin where a hop to the right crosses
# a hop to the left. The path from the start passes that point twice, the
# first sample may then be placed on the wrong pass, and the second cannot
# follow it; leaving the first few samples out places the rest.
LEADING_SAMPLES_LEFT_OUT = 4


def place_on_path(samples, width, height):
    """hop_path.match for samples that may begin anywhere in the walk; the
    samples left out at the start come back as None."""
    for left_out in range(LEADING_SAMPLES_LEFT_OUT + 1):
        try:
            return [None] * left_out + hop_path.match(samples[left_out:], width, height)
        except AssertionError as failure:
            last_failure = failure
    raise AssertionError(f"with the first {LEADING_SAMPLES_LEFT_OUT} samples left out, "
                         f"{last_failure}")


def turns(path):
    """How often the heading changes along matched positions."""
    placed = [p for p in path if p is not None]
    return sum(a.heading != b.heading for a, b in zip(placed, placed[1:]))


def _direction_changes(walked):
    """Turns, told cheaply from the left edges alone, for waiting on."""
    changes, last = 0, 0
    for (a, _), (b, _) in zip(walked, walked[1:]):
        sign = (b > a) - (b < a)
        if sign and last and sign != last:
            changes += 1
        last = sign or last
    return changes


def wait_for_turns(walk, count, bound=WALK_BOUND):
    """Waits until the walk has turned count times since its sampler began."""
    lines = walk.sampler.wait_until(
        lambda lines: _direction_changes(positions(lines)) >= count, bound)
    if _direction_changes(positions(lines)) < count:
        raise AssertionError(f"fewer than {count} turns within {bound} s "
                             f"(running: {walk.deskhop.running()})")

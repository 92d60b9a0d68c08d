"""The one way the harness waits: for a condition, up to a bound.

Bounds only stop a broken run from hanging; a wait ends as soon as its
condition holds.
"""

import time


class Deadline:
    """A moment some seconds from now."""

    def __init__(self, seconds):
        self._end = time.monotonic() + seconds

    def left(self):
        return max(0.0, self._end - time.monotonic())

    def passed(self):
        return time.monotonic() >= self._end


def wait_until(condition, bound, every=0.05):
    """Calls condition until it returns something true or bound seconds have
    passed; returns what it returned last."""
    deadline = Deadline(bound)
    while True:
        value = condition()
        if value or deadline.passed():
            return value
        time.sleep(every)

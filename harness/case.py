"""The base of the tests that drive deskhop: each test starts its copies
through start_deskhop() and its probe streams through stream(), and both are
ended after it, whatever it did."""

import unittest

from harness.pointer import park_pointer
from harness.probe_client import ProbeStream, wait_for_no_windows
from harness.programs import Deskhop


class DeskhopCase(unittest.TestCase):
    maxDiff = None

    def start_deskhop(self):
        deskhop = Deskhop()
        self.addCleanup(deskhop.end)
        return deskhop

    def stream(self, *args):
        stream = ProbeStream(*args)
        self.addCleanup(stream.stop)
        return stream

    def setUp(self):
        # A copy left by an earlier test would turn this test's first start
        # into a second copy.
        self.assertEqual(wait_for_no_windows(), [],
                         "a deskhop window is still open before the test")
        park_pointer()

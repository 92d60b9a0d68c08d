"""Half a minute of hopping through several turns leaves deskhop holding
what it held after its first turn: as many handles, GDI objects and windows,
and no more memory than a few pages more. The counters are first shown to
see objects come and go, so that a flat count is not one that sees nothing."""

import json
import sys
import time
import unittest

import harness as h
import resources
import sampled_walk

SOAK_SECONDS = 30
LEAST_TURNS = 2


class Resources(h.DeskhopCase):
    def test_counters_see_objects_of_each_kind_come_and_go(self):
        kinds = h.probe("self-check")
        self.assertEqual([k["kind"] for k in kinds],
                         ["handles", "gdi_objects", "windows", "pagefile_bytes"])
        for kind in kinds:
            with self.subTest(kind=kind["kind"]):
                made = kind["holding"] - kind["before"]
                if kind["kind"] == "pagefile_bytes":
                    self.assertGreaterEqual(made, kind["made"], kind)
                else:
                    self.assertEqual(made, kind["made"], kind)
                self.assertEqual(kind["after"], kind["before"], kind)

    def test_hopping_through_turns_holds_no_more_than_after_the_first(self):
        walk = self.enterContext(
            sampled_walk.walking(SOAK_SECONDS + sampled_walk.WALK_BOUND))
        # The first turn has destroyed a sprite and made one: whatever Wine
        # makes lazily for that is made by then.
        sampled_walk.wait_for_turns(walk, 1)
        start = resources.read(walk.pid)
        seen = len(walk.positions())
        time.sleep(SOAK_SECONDS)
        end = resources.read(walk.pid)

        path = walk.path()
        turns = sampled_walk.turns(path[seen - 1:])
        print(json.dumps({"seconds": SOAK_SECONDS, "turns": turns, "start": start.figures(),
                          "end": end.figures()}), file=sys.stderr)
        self.assertTrue(walk.deskhop.running())
        self.assertGreaterEqual(turns, LEAST_TURNS, "the walk did not get through enough turns")
        self.assertEqual(resources.beyond_allowance(start, end), [])


if __name__ == "__main__":
    unittest.main()

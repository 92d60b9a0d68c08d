"""Half a minute of hopping through several turns leaves deskhop holding
what it held after its first turn: as many handles, GDI objects and windows,
and no more memory than a few pages more. The counters are first shown to
see objects come and go, so that a flat count is not one that sees nothing."""

import json
import sys
import time

import resources
from harness import hop_path
from harness.walk import WALK_BOUND

SOAK_SECONDS = 30
LEAST_TURNS = 2


def test_counters_see_objects_of_each_kind_come_and_go(world):
    kinds = world.probe.run("self-check")
    assert [k["kind"] for k in kinds] == ["handles", "gdi_objects", "windows", "pagefile_bytes"]
    for kind in kinds:
        made = kind["holding"] - kind["before"]
        if kind["kind"] == "pagefile_bytes":
            assert made >= kind["made"], kind
        else:
            assert made == kind["made"], kind
        assert kind["after"] == kind["before"], kind


def test_hopping_through_turns_holds_no_more_than_after_the_first(world):
    with world.walk(SOAK_SECONDS + WALK_BOUND) as walk:
        # The first turn has destroyed a sprite and made one: whatever Wine
        # makes lazily for that is made by then.
        walk.wait_for_turns(1)
        start = resources.read(world.probe, walk.pid)
        seen = len(walk.positions())
        time.sleep(SOAK_SECONDS)
        end = resources.read(world.probe, walk.pid)

        path = walk.path()
        turns = hop_path.turns(path[seen - 1:])
        print(json.dumps({"seconds": SOAK_SECONDS, "turns": turns, "start": start.figures(),
                          "end": end.figures()}), file=sys.stderr)
        assert walk.deskhop.running()
        assert turns >= LEAST_TURNS, "the walk did not get through enough turns"
        assert resources.beyond_allowance(start, end) == []

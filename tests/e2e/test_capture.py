"""The run command's pictures of the pig (harness/run_pictures.py): the
still shows the whole sprite where the window is, facing the way it says, and
the animation holds the hop, cut to the band that the pig travels."""

import os
import time

import pytest
from PIL import Image

from harness import START_BOUND, facts, run_pictures, stills

# Long enough for a few hops' worth of frames.
RECORDING = 1.5


@pytest.fixture
def pid(world):
    return world.walk().deskhop.pid


def test_still_shows_the_whole_sprite_as_the_picture_says(world, pid):
    still = run_pictures.whole_pig(world.x, pid, bound=START_BOUND)
    rect = {"left": still.x, "top": still.y}
    mismatches = stills.sprite_mismatches(still.frame, rect, still.heading)
    assert mismatches[:10] == [], (f"{len(mismatches)} pixels of the sprite facing "
                                   f"{still.heading} at ({still.x}, {still.y}) show otherwise")


def test_animation_holds_frames_of_the_band_with_the_pig_moving(world, pid, tmp_path):
    recorder = run_pictures.Recorder(world.x, pid, str(tmp_path))
    time.sleep(RECORDING)
    recorder.stop()
    top, bottom = recorder.band()
    places = {place for _, _, place in recorder.frames if place}
    assert len(places) > 1, "the pig stood still in every frame"
    for x, y in places:
        assert top <= y and y + facts.SPRITE_SIZE[1] <= bottom, (x, y, top, bottom)
    gif = os.path.join(tmp_path, "run.gif")
    count, size = run_pictures.write_gif(recorder, gif, (top, bottom))
    with Image.open(gif) as shown:
        assert shown.n_frames == count
        assert shown.size == (size[0], bottom - top)

"""Still pictures of the running program and what they show: the screen
taken while deskhop is held still and its X window stands where Windows says
the window is, and the sprite's pixels in it compared with the picture."""

from harness import hop_path, sprite_picture
from harness.facts import SPRITE_SIZE
# The window as the harness meets it: under Wine.
from harness.facts import WINDOW_SIZE_UNDER_WINE as WINDOW_SIZE
from harness.probe_client import positions
from harness.programs import START_BOUND
from harness.screen import desktop_colour
from harness.waiting import wait_until


def frozen_shot(world, deskhop, info, bound=START_BOUND, accept=lambda rect: True, shoot=None):
    """A picture of the screen (by default a screenshot of the root) taken
    while deskhop is held still and its X window stands where Windows says the
    window is, together with that rectangle. accept can ask for a rectangle of
    some kind (fully on screen, say); until it is given one, the process runs
    on and is held again a moment later."""
    shoot = shoot or (lambda rect: world.screenshot())
    last = []

    def still():
        with deskhop.stopped():
            now = world.probe.window_info(info["hwnd"])
            if not now.get("exists"):
                raise AssertionError(f"the window {info['hwnd']} is gone (process running: "
                                     f"{deskhop.running()}, exit code {deskhop.proc.returncode})")
            rect = now["rect"]
            x_place = world.x.geometry(info["x11_window"])
            last[:] = [rect, x_place]
            if x_place[:2] == (rect["left"], rect["top"]) and accept(rect):
                return shoot(rect), rect
        return None

    shot = wait_until(still, bound)
    if not shot:
        raise AssertionError(f"no still screenshot of the kind asked for within {bound} s; "
                             f"last rectangle and X geometry: {last}")
    return shot


def frozen_shot_facing(world, deskhop, info, sampler, heading, screen, size=WINDOW_SIZE,
                       bound=START_BOUND):
    """A still screenshot with size pixels of the window's top-left on the
    screen, taken while the walk goes the way heading says. The rectangle of
    the held window is placed on the path after the samples so far."""
    width, height = screen

    def fits(rect):
        walked = positions(sampler.lines())
        if not walked or walked[-1] != (rect["left"], rect["top"]):
            walked.append((rect["left"], rect["top"]))
        return (whole_on_screen(rect, width, height, size)
                and hop_path.match(walked, width, height)[-1].heading == heading)

    return frozen_shot(world, deskhop, info, bound=bound, accept=fits)


def sprite_mismatches(shot, rect, heading):
    """The sprite's pixels that the screen shows otherwise than the picture
    says, as (x, y, seen, expected)."""
    desktop = desktop_colour(shot)
    expected = sprite_picture.sprite(heading)
    mismatches = []
    for y, row in enumerate(expected):
        for x, pixel in enumerate(row):
            seen = shot.pixel(rect["left"] + x, rect["top"] + y)
            want = sprite_picture.colour_shown(pixel, desktop)
            if seen != want:
                mismatches.append((x, y, seen, want))
    return mismatches


def fringe(shot, rect, heading):
    """The pixels of the window's area on the screen that show neither the
    desktop nor an opaque pixel of the sprite in its own colour, as (x, y,
    seen): an edge pixel blended with the key colour is one."""
    desktop = desktop_colour(shot)
    sprite = sprite_picture.sprite(heading)
    found = []
    for y in range(max(0, -rect["top"]), min(WINDOW_SIZE[1], shot.height - rect["top"])):
        for x in range(max(0, -rect["left"]), min(WINDOW_SIZE[0], shot.width - rect["left"])):
            seen = shot.pixel(rect["left"] + x, rect["top"] + y)
            if seen == desktop:
                continue
            if x < SPRITE_SIZE[0] and y < SPRITE_SIZE[1]:
                *colour, alpha = sprite[y][x]
                if alpha == 255 and seen == tuple(colour):
                    continue
            found.append((x, y, seen))
    return found


def stray_pixels(shot, rect, top, bottom):
    """How many pixels of the rows [top, bottom) of the screen show neither
    the desktop nor the sprite where it stands (any pixel of the sprite that
    is not fully clear counts as the sprite), for whichever way it faces: a
    shadow, or a trail that one leaves behind, is made of them."""
    desktop = bytes(desktop_colour(shot))
    rows = shot.crop(0, top, shot.width, bottom - top)
    others = sum(1 for i in range(0, len(rows), 3) if rows[i:i + 3] != desktop)
    counts = []
    for heading in ("right", "left"):
        sprite = sprite_picture.sprite(heading)
        on_sprite = sum(
            1 for y, row in enumerate(sprite) for x, (*_, alpha) in enumerate(row)
            if alpha and top <= rect["top"] + y < bottom and 0 <= rect["left"] + x < shot.width
            and bytes(shot.pixel(rect["left"] + x, rect["top"] + y)) != desktop)
        counts.append(others - on_sprite)
    return min(counts)


def sprite_mask(shot, rect, desktop):
    """Which pixels of the sprite differ from the desktop."""
    w, h = SPRITE_SIZE
    return [[shot.pixel(rect["left"] + x, rect["top"] + y) != desktop for x in range(w)]
            for y in range(h)]


def whole_on_screen(rect, width, height, size=WINDOW_SIZE):
    """Whether size pixels from the rectangle's top-left all lie on a screen
    of that width and height."""
    return (rect["left"] >= 0 and rect["top"] >= 0 and rect["left"] + size[0] <= width
            and rect["top"] + size[1] <= height)

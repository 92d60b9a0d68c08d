"""Putting the X pointer on the moving pig: where to aim, and hovering there
until its box opens."""

from harness.facts import SPRITE_SIZE
from harness.stills import frozen_shot, sprite_mask, whole_on_screen

# A box that opens comes within a few of the walker's pauses; this only bounds
# one try of hitting the moving pig.
BOX_BOUND_MS = 1500
TRIES = 8


def solid_point(mask):
    """The sprite pixel with the most opaque pixels around it in both this
    sprite and its mirror image, so that a pointer aimed there hits the
    figure whichever way it faces and a step away from where it was aimed."""
    height, width = len(mask), len(mask[0])

    def solid(x, y):
        return mask[y][x] and mask[y][width - 1 - x]

    def score(x, y):
        return sum(solid(x + dx, y + dy) for dx in range(-4, 5) for dy in range(-4, 5)
                   if 0 <= x + dx < width and 0 <= y + dy < height)

    return max(((x, y) for y in range(height) for x in range(width) if solid(x, y)),
               key=lambda p: score(*p))


def aim(world, deskhop, info, screen):
    """A point of the window, from a still capture of the sprite, that the
    pointer hits the figure at."""
    width, height = screen
    corner = (width - 1, height - 1)

    def shoot(rect):
        sprite = world.probe.capture(rect["left"], rect["top"], *SPRITE_SIZE)
        return sprite, world.probe.capture(*corner, 1, 1).pixel(*corner)

    (sprite, desktop), rect = frozen_shot(
        world, deskhop, info, shoot=shoot,
        accept=lambda r: whole_on_screen(r, width, height, SPRITE_SIZE))
    return solid_point(sprite_mask(sprite, rect, desktop))


def hover_until_box(world, info, point, move=None):
    """Puts the pointer on the moving pig until a box opens, and leaves for
    the desktop between tries; returns the box."""
    move = move or (lambda: world.x.pointer_to_window(info["x11_window"], *point))
    for _ in range(TRIES):
        move()
        found = world.probe.one("wait-box", info["pid"], BOX_BOUND_MS)
        if found["found"]:
            return found["box"]
        world.x.park_pointer()
    raise AssertionError(f"no box in {TRIES} tries with the pointer at {point} of the window")

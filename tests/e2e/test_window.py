"""The pig stands on the desktop: the main window's make-up, and what of it
the screen shows."""

import unittest

import harness as h
from harness import facts, stills, win32



class PigStands(h.DeskhopCase):
    def setUp(self):
        super().setUp()
        self.deskhop = self.start_deskhop()
        self.info = h.wait_for_walker(self.deskhop)

    def test_window_is_a_frameless_owned_topmost_colour_keyed_popup(self):
        info = self.info
        rect, client = info["rect"], info["client"]
        self.assertEqual(info["class"], facts.MAIN_WINDOW_CLASS)
        self.assertTrue(info["visible"])
        self.assertEqual(info["style"] & (win32.WS_POPUP | win32.WS_VISIBLE), win32.WS_POPUP | win32.WS_VISIBLE,
                         f"style {info['style']:#010x}")
        self.assertEqual(info["style"] & (win32.WS_CAPTION | win32.WS_THICKFRAME | win32.WS_SYSMENU), 0,
                         f"style {info['style']:#010x} has a frame, caption or system menu")
        self.assertEqual(info["exstyle"], win32.WS_EX_LAYERED | win32.WS_EX_TOPMOST,
                         f"extended style {info['exstyle']:#010x}")
        self.assertEqual((rect["right"] - rect["left"], rect["bottom"] - rect["top"]),
                         facts.WINDOW_SIZE, f"window rectangle {rect}")
        self.assertEqual((client["right"], client["bottom"]), facts.WINDOW_SIZE,
                         f"client rectangle {client}")
        # An owned window gets no taskbar button; the owner is the runtime's
        # hidden tool window.
        self.assertNotEqual(info["owner"], 0, "the window has no owner")
        self.assertEqual(info["owner_class"], facts.OWNER_CLASS)
        self.assertTrue(info["owner_exstyle"] & win32.WS_EX_TOOLWINDOW,
                        f"owner extended style {info['owner_exstyle']:#010x}")
        self.assertFalse(info["owner_visible"], "the owner window is visible")
        # Wine reads the alpha of a colour-key-only window back as 0, so only
        # the key and the flags say anything.
        self.assertTrue(info["layered_ok"], "GetLayeredWindowAttributes failed")
        self.assertEqual((info["layered_key"], info["layered_flags"]),
                         (facts.colorref(facts.KEY_COLOUR), win32.LWA_COLORKEY),
                         f"layered key {info['layered_key']:#010x}, flags {info['layered_flags']}")
        stages = [(c["class"], c["rect"]) for c in info["children"]]
        self.assertEqual(stages, [(facts.STAGE_CLASS,
                                   facts.STAGE_RECT)])

    def test_screen_shows_the_pig_and_nothing_else_of_the_window(self):
        screen = h.screen_size()
        sampler = self.stream("sample", self.info["hwnd"], int(h.START_BOUND * 1000))
        sampler.wait_until(h.positions, h.START_BOUND)
        shot, rect = stills.frozen_shot_facing(self.deskhop, self.info, sampler, "right", screen)
        desktop = stills.desktop_colour(shot)
        self.assertNotEqual(desktop, facts.KEY_COLOUR, "the desktop is painted in the key colour")

        mismatches = stills.sprite_mismatches(shot, rect, "right")
        self.assertEqual(mismatches[:10], [], f"{len(mismatches)} pixels of the sprite show "
                         f"otherwise than the picture (x, y, seen, expected); window at {rect}")
        sprite_w, sprite_h = facts.SPRITE_SIZE
        stray = [(x, y, shot.pixel(rect["left"] + x, rect["top"] + y))
                 for y in range(facts.WINDOW_SIZE[1]) for x in range(facts.WINDOW_SIZE[0])
                 if (x >= sprite_w or y >= sprite_h)
                 and shot.pixel(rect["left"] + x, rect["top"] + y) != desktop]
        self.assertEqual(stray[:10], [], f"{len(stray)} pixels of the window outside the sprite "
                         f"differ from the desktop {desktop}; window at {rect}")
        fringe = stills.fringe(shot, rect, "right")
        self.assertEqual(fringe[:10], [], f"{len(fringe)} pixels of the window show neither the "
                         f"desktop nor the opaque sprite (x, y, seen); window at {rect}")
        self.assertEqual(shot.count(facts.KEY_COLOUR), 0,
                         f"pixels of exactly {facts.KEY_COLOUR} are on the screen")


if __name__ == "__main__":
    unittest.main()

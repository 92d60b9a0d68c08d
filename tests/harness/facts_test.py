"""The harness's facts (harness/facts.py) held against the product's own
sources: each value is read where the product writes it, so that a change on
either side fails here."""

import pathlib
import re
import unittest

from PIL import Image

from harness import facts

ROOT = pathlib.Path(__file__).resolve().parents[2]


def source(path):
    return (ROOT / path).read_text(encoding="utf-8")


def integer(path, name):
    """The value of `constexpr ... NAME = VALUE;` in that file."""
    found = re.search(rf"\b{name}\s*=\s*(0x[0-9A-Fa-f]+|-?\d+)\s*;", source(path))
    if not found:
        raise AssertionError(f"{path} has no constant {name}")
    return int(found.group(1), 0)


def wide_string(path, name):
    found = re.search(rf'\b{name}\[\]\s*=\s*L"([^"]*)"', source(path))
    if not found:
        raise AssertionError(f"{path} has no wide string {name}")
    return found.group(1)


def gbk_string(path, name):
    """A narrow string constant written as adjacent literals of \\x escapes
    and plain characters, decoded from GBK."""
    found = re.search(rf'\b{name}\[\]\s*=\s*((?:\s*"[^"]*")+)\s*;', source(path))
    if not found:
        raise AssertionError(f"{path} has no string {name}")
    data = bytearray()
    for literal in re.findall(r'"([^"]*)"', found.group(1)):
        for escape, plain in re.findall(r"\\x([0-9a-fA-F]{2})|(.)", literal):
            data += bytes([int(escape, 16)]) if escape else plain.encode("ascii")
    return data.decode("gbk")


def function_body(path, name):
    text = source(path)
    start = text.index(name + "(")
    return text[start:text.index("\n}\n", start)]


def picture_size(path):
    with Image.open(ROOT / path) as picture:
        return picture.size


class FactsMatchTheProduct(unittest.TestCase):
    def test_sizes_and_places(self):
        tile = integer("gui/top_level_window_win.cpp", "kSurfaceTilePixels")
        cases = [
            ("window size", facts.WINDOW_SIZE,
             (integer("app/main_window.h", "kMainWindowWidth"),
              integer("app/main_window.h", "kMainWindowHeight"))),
            ("window size under Wine", facts.WINDOW_SIZE_UNDER_WINE,
             tuple(-(-length // tile) * tile for length in facts.WINDOW_SIZE)),
            ("start", facts.START,
             (integer("app/main_window.h", "kStartLeft"),
              integer("app/main_window.h", "kStartTop"))),
        ]
        stage = function_body("app/main_window_definition.cpp", "StageRecord")
        cases.append(("stage", (facts.STAGE_RECT["right"], facts.STAGE_RECT["bottom"]),
                      tuple(int(v) for v in re.search(
                          r"unit\.width = (\d+);\s*unit\.height = (\d+);", stage).groups())))
        zoom = int(re.search(r"settings\.zoom = (\d+);",
                             function_body("app/main_window_definition.cpp",
                                           "TemplateRecord")).group(1))
        cases.append(("sampling", facts.PICTURE_SAMPLING, 1000 // zoom))
        width, height = picture_size("assets/sprite.png")
        cases.append(("sprite size", facts.SPRITE_SIZE,
                      (width // facts.PICTURE_SAMPLING, height // facts.PICTURE_SAMPLING)))
        for name, written, product in cases:
            with self.subTest(name):
                self.assertEqual(written, product)
        self.assertEqual((facts.STAGE_RECT["left"], facts.STAGE_RECT["top"]), (0, 0))

    def test_key_colour(self):
        self.assertEqual(facts.colorref(facts.KEY_COLOUR),
                         integer("app/main_window.h", "kColourKey"))

    def test_window_classes(self):
        cases = [
            (facts.MAIN_WINDOW_CLASS, "gui/window_loader_win.cpp", "kDefaultWindowClass"),
            (facts.OWNER_CLASS, "gui/runtime_win.cpp", "kOwnerClass"),
            (facts.STAGE_CLASS, "cartoon/cartoon_box_win.cpp", "kBoxWindowClass"),
        ]
        for written, path, name in cases:
            with self.subTest(name):
                self.assertEqual(written, wide_string(path, name))

    def test_box_texts(self):
        self.assertEqual(facts.BOX_TITLE, gbk_string("gui/runtime_texts.h", "kInformationTitle"))
        self.assertEqual(facts.BOX_TEXT,
                         gbk_string("stage/mouse_over_reaction_win.h", "kMouseOverMessage"))

    def test_colorref_puts_red_lowest(self):
        self.assertEqual(facts.colorref((0x12, 0x34, 0x56)), 0x00563412)


if __name__ == "__main__":
    unittest.main()

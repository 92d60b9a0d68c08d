"""What the harness and the tests know of deskhop itself, in one place.

Each value is written once here; tests/harness/facts_test.py holds every one
against the product's own sources, so that a change there fails a test
instead of leaving the checks looking for the old value.
"""

# The main window: its size, the size that it grows to under Wine, where the
# harness runs it (whole tiles of 32 pixels, as Wine's drawing surfaces have),
# and where the walk starts once the window has been shown and keyed and put
# there.
WINDOW_SIZE = (275, 134)
WINDOW_SIZE_UNDER_WINE = (288, 160)
START = (0, 90)
# The stage fills the window from its top-left corner; the sprite stands at
# the stage's top-left corner, the 660 x 270 picture at a tenth of its size.
STAGE_RECT = {"left": 0, "top": 0, "right": 272, "bottom": 136}
SPRITE_SIZE = (66, 27)
PICTURE_SAMPLING = 10  # picture pixels per sprite pixel

# The colour that the window shows as see-through, as red, green, blue.
KEY_COLOUR = (0, 96, 192)

# Window classes: the main window, the runtime's hidden owner of it, the stage.
MAIN_WINDOW_CLASS = "DeskhopRuntimeWindow"
OWNER_CLASS = "DeskhopRuntimeOwner"
STAGE_CLASS = "DeskhopCartoonBox"
# Windows' own class of a message box.
BOX_CLASS = "#32770"

# The message box that the pointer on the pig opens.
BOX_TITLE = "信息："
BOX_TEXT = "滚啊，死肥猪，把鼠标从我身上移开啊！！！"


def colorref(rgb):
    """A colour as Windows writes it, 0x00BBGGRR."""
    red, green, blue = rgb
    return red | green << 8 | blue << 16

/*
 * Checks that window settings keep their stored form in every version from 1 to 6. One sample with
 * no field at its default runs through three of the tests, so a field that is skipped or left
 * alone shows up as a difference. The block laid out by hand fixes the byte order without using
 * the serializer: a round trip alone would still succeed if writing and reading swapped the same
 * two fields. The remaining test fixes the size of an empty block.
 */
#include "gui/window_settings.h"

#include <gtest/gtest.h>

#include "tests/support/settings_block_checks.h"

namespace gui {
namespace {

// Every field away from its default, the variable fields not empty, and no
// two numbers, colours, texts or byte fields alike.
const WindowSettings kEverySettingChanged{.borderStyle = 0,
                                          .backgroundPicturePlacing = 3,
                                          .backgroundColour = 0x00C06000,
                                          .maximizeButton = true,
                                          .minimizeButton = false,
                                          .controlBox = false,
                                          .startPosition = 2,
                                          .movable = false,
                                          .musicPlayMode = 4,
                                          .enterMovesFocus = true,
                                          .escCloses = false,
                                          .f1OpensHelp = true,
                                          .helpContext = 77,
                                          .showInTaskbar = false,
                                          .dragFromAnywhere = true,
                                          .outline = 5,
                                          .alwaysOnTop = true,
                                          .captionKeptActive = true,
                                          .className = "cls",
                                          .backgroundPicture = test_support::BytesOf("picture"),
                                          .icon = test_support::BytesOf("icon"),
                                          .backgroundMusic = test_support::BytesOf("music"),
                                          .title = "title",
                                          .helpFile = "help"};

// kEverySettingChanged as version 6 stores it, laid out by hand, but for
// its flags: flag k is set as test_support::FlagInPass says.
gui::Bytes HandLaidWindowBlock(int pass) {
  // A flag has only two values, so one block cannot tell two swapped flags apart when both hold
  // the same one. The pass number lets the same layout be built again with a different pattern of
  // flags.
  auto flag = [pass](uint32_t k) { return test_support::FlagInPass(k, pass); };
  return test_support::HandLaidBlock()
      .Words({6, 0, 3, 0x00C06000,            // border, picture placing, background colour
              flag(1), flag(2), flag(3),      // maximize, minimize, control box
              2, flag(4), 4,                  // start position, movable, music play mode
              flag(5), flag(6), flag(7), 77,  // Enter, Esc, F1, help context
              flag(8), flag(9), 5, flag(10),  // taskbar, drag, outline, always on top
              flag(11)})                      // caption kept active
      .Counted("cls")
      .Counted("picture")
      .Counted("icon")
      .Counted("music")
      .Counted("title")
      .Counted("help")
      .Take();
}

TEST(WindowSettings, ReadsEachStoredFieldIntoTheMemberOfItsName) {
  using W = WindowSettings;
  // The member pointers stand in the order in which flag(1) to flag(11) are laid out above:
  // maximizeButton goes with flag(1) and captionKeptActive with flag(11). A new flag has to take
  // the same place in both lists.
  test_support::ExpectEachFieldReadIntoItsMember(
      kWindowBlock, HandLaidWindowBlock, kEverySettingChanged,
      {&W::maximizeButton, &W::minimizeButton, &W::controlBox, &W::movable, &W::enterMovesFocus,
       &W::escCloses, &W::f1OpensHelp, &W::showInTaskbar, &W::dragFromAnywhere, &W::alwaysOnTop,
       &W::captionKeptActive});
}

// The 19 words, counting the version, take 76 bytes. The six variable fields are empty but still
// store a 4-byte length each, which adds 24.
TEST(WindowSettings, StoredFormOfTheNewestVersionIs100BytesWhenEmpty) {
  EXPECT_EQ(SerializeSettingsBlock(kWindowBlock, WindowSettings{}).size(), 100u);
}

TEST(WindowSettings, FollowsTheBlockRules) {
  test_support::ExpectTheBlockRules(kWindowBlock, kEverySettingChanged);
}

TEST(WindowSettings, EachVersionReadsItsFieldsAndLeavesLaterOnesAtTheirDefaults) {
  const WindowSettings defaults;
  const WindowSettings& written = kEverySettingChanged;
  for (uint32_t version = 1; version <= 6; ++version) {
    SCOPED_TRACE(version);
    // A new object for each version starts at the defaults, so a value read from another version's
    // block cannot stand in for a field this one lacks.
    WindowSettings read;
    ASSERT_EQ(ParseSettingsBlock(kWindowBlock,
                                 SerializeSettingsBlock(kWindowBlock, written, version), read),
              BlockResult::Ok);
    // The conditions add up: version 1 puts all six later fields back to their defaults, version 4
    // only captionKeptActive and className, and version 6 none. A field added in a later version
    // needs its own line here and a higher end to the loop.
    WindowSettings expected = written;
    if (version < 2) expected.showInTaskbar = defaults.showInTaskbar;
    if (version < 3) expected.dragFromAnywhere = defaults.dragFromAnywhere;
    if (version < 3) expected.outline = defaults.outline;
    if (version < 4) expected.alwaysOnTop = defaults.alwaysOnTop;
    if (version < 5) expected.captionKeptActive = defaults.captionKeptActive;
    if (version < 6) expected.className = defaults.className;
    EXPECT_EQ(read, expected);
  }
}

}  // namespace
}  // namespace gui

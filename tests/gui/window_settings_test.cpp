#include "gui/window_settings.h"

#include <gtest/gtest.h>

#include "tests/support/settings_block_checks.h"

namespace gui {
namespace {

// Every field away from its default, the variable fields not empty.
const WindowSettings kEverySettingChanged{.borderStyle = 0,
                                          .backgroundPicturePlacing = 3,
                                          .backgroundColour = 0x00C06000,
                                          .maximizeButton = true,
                                          .minimizeButton = false,
                                          .controlBox = false,
                                          .startPosition = 0,
                                          .movable = false,
                                          .musicPlayMode = 2,
                                          .enterMovesFocus = true,
                                          .escCloses = false,
                                          .f1OpensHelp = true,
                                          .helpContext = 77,
                                          .showInTaskbar = false,
                                          .dragFromAnywhere = true,
                                          .outline = 3,
                                          .alwaysOnTop = true,
                                          .captionKeptActive = true,
                                          .className = "cls",
                                          .backgroundPicture = {9},
                                          .icon = {1, 2, 3},
                                          .backgroundMusic = {4, 5},
                                          .title = "title",
                                          .helpFile = "help"};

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
    WindowSettings read;
    ASSERT_EQ(ParseSettingsBlock(kWindowBlock,
                                 SerializeSettingsBlock(kWindowBlock, written, version), read),
              BlockResult::Ok);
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

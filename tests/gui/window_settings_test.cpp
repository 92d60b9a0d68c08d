#include "gui/window_settings.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

WindowSettings Customised(uint32_t version) {
  WindowSettings s;
  s.version = version;
  s.borderStyle = 0;
  s.backgroundColour = 0x00C06000;
  s.escCloses = 0;
  s.showInTaskbar = 0;
  s.dragFromAnywhere = 1;
  s.outline = 3;
  s.alwaysOnTop = 1;
  s.captionKeptActive = 1;
  s.className = "cls";
  s.title = "title";
  s.icon = {1, 2, 3};
  return s;
}

TEST(WindowSettings, StoredFormOfTheNewestVersionIs100BytesWhenEmpty) {
  WindowSettings s;
  EXPECT_EQ(SerializeWindowSettings(s).size(), 100u);
}

TEST(WindowSettings, EachVersionReadsItsFieldsAndLeavesLaterOnesAtTheirDefaults) {
  const WindowSettings defaults;
  for (uint32_t version = 1; version <= 6; ++version) {
    WindowSettings written = Customised(version);
    WindowSettings read;
    ASSERT_EQ(ParseWindowSettings(SerializeWindowSettings(written), read), BlockResult::Ok)
        << version;
    EXPECT_EQ(read.borderStyle, 0u);
    EXPECT_EQ(read.backgroundColour, 0x00C06000u);
    EXPECT_EQ(read.title, "title");
    EXPECT_EQ(read.icon, written.icon);
    EXPECT_EQ(read.showInTaskbar, version >= 2 ? 0u : defaults.showInTaskbar) << version;
    EXPECT_EQ(read.outline, version >= 3 ? 3u : defaults.outline) << version;
    EXPECT_EQ(read.alwaysOnTop, version >= 4 ? 1u : defaults.alwaysOnTop) << version;
    EXPECT_EQ(read.captionKeptActive, version >= 5 ? 1u : defaults.captionKeptActive) << version;
    EXPECT_EQ(read.className, version >= 6 ? "cls" : "") << version;
  }
}

TEST(WindowSettings, RefusesANewerVersionAndAnyCutShortBlock) {
  WindowSettings newer;
  newer.version = 7;
  WindowSettings read;
  EXPECT_EQ(ParseWindowSettings(SerializeWindowSettings(newer), read), BlockResult::TooNew);

  std::vector<uint8_t> block = SerializeWindowSettings(Customised(6));
  for (size_t length = 0; length < block.size(); ++length)
    EXPECT_EQ(ParseWindowSettings(std::span(block.data(), length), read), BlockResult::CutShort)
        << length;
}

}  // namespace
}  // namespace gui

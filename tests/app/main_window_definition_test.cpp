/*
 * Checks the stored main window definition from both sides. The bytes on disk must equal what the
 * serializer makes of the description in code, and reading them back must give the units, bindings
 * and settings listed here. A last test cuts the bytes short at each length and expects the parser
 * to refuse. The tests share one reader of the stored file, so a change to the description fails
 * them until the asset is generated again.
 */
#include "app/main_window_definition.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "app/main_window.h"
#include "cartoon/box_settings.h"
#include "cartoon/template_settings.h"
#include "gui/byte_reader.h"
#include "gui/window_settings.h"

namespace app {
namespace {

std::vector<uint8_t> CommittedDefinition() {
  // Binary mode matters on Windows, where text mode would alter line-end bytes. A file that cannot
  // be opened gives an empty vector, not an error.
  std::ifstream file(DESKHOP_MAIN_WINDOW_BIN, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(MainWindowDefinition, TheCommittedBytesAreTheDescriptionStored) {
  std::vector<uint8_t> bytes = gui::SerializeWindowDefinition(MainWindowDefinition());
  EXPECT_EQ(bytes.size(), 891u);
  EXPECT_EQ(bytes, CommittedDefinition())
      << "assets/main_window.bin is stale: run asset_generator definition assets/main_window.bin";
}

TEST(MainWindowDefinition, ReadsBackWithTheUnitsAndSettingsTheProgramReliesOn) {
  // Parses the stored bytes rather than freshly serialized ones, so this covers what is on disk.
  std::optional<gui::WindowDefinition> read = gui::ParseWindowDefinition(CommittedDefinition());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->windows.size(), 1u);
  const gui::WindowEntry& window = read->windows[0];
  EXPECT_EQ(window.id, kMainWindowId);
  // Fatal on a mismatch, because the code below indexes units 0 to 3.
  ASSERT_EQ(window.units.size(), 4u);

  struct Expected {
    uint32_t id, type;
    const char* name;
    int32_t left, top, width, height;
    uint32_t flags;
    std::vector<gui::EventBinding> bindings;
  };
  // Listed in stored order, since units are compared by index: window, left template, right
  // template, stage. The left template's name is split before its final 1 because a hex escape
  // would otherwise swallow the digit.
  const Expected expected[] = {
      {kMainWindowId,
       0x00010001,
       "",
       50,
       50,
       kMainWindowWidth,
       kMainWindowHeight,
       gui::kUnitVisible,
       {{0, kStartupSequenceHandler}}},
      {kLeftTemplateId,
       0x00020009,
       "\xb6\xaf\xbb\xad\xce\xef\xcc\xe5"
       "1",
       136,
       56,
       120,
       72,
       0,
       {}},
      {kRightTemplateId, 0x00020009, "\xb6\xaf\xbb\xad\xce\xef\xcc\xe5", 0, 0, 120, 72, 0, {}},
      {kStageId,
       0x00020008,
       "\xb6\xaf\xbb\xad\xbf\xf2",
       0,
       0,
       272,
       136,
       gui::kUnitVisible | gui::kUnitTabStop,
       {{5, kMouseOverReactionHandler}}},
  };
  for (size_t i = 0; i < 4; ++i) {
    const gui::UnitRecord& unit = window.units[i];
    const Expected& e = expected[i];
    EXPECT_EQ(unit.id, e.id) << i;
    EXPECT_EQ(unit.type, e.type) << i;
    EXPECT_EQ(unit.name, e.name) << i;
    EXPECT_EQ(unit.container, 0u) << i;
    // Compared as one vector, so a failure prints the whole rectangle.
    EXPECT_EQ((std::vector<int32_t>{unit.left, unit.top, unit.width, unit.height}),
              (std::vector<int32_t>{e.left, e.top, e.width, e.height}))
        << i;
    EXPECT_EQ(unit.flags, e.flags) << i;
    EXPECT_EQ(unit.bindings, e.bindings) << i;
    EXPECT_EQ(unit.mousePointer, std::vector<uint8_t>(4, 0)) << i;  // the default arrow
    EXPECT_TRUE(unit.tag.empty()) << i;
  }

  gui::WindowSettings windowSettings;
  ASSERT_EQ(gui::ParseSettingsBlock(gui::kWindowBlock, window.units[0].settings, windowSettings),
            gui::BlockResult::Ok);
  EXPECT_EQ(window.units[0].settings.size(), 100u);
  EXPECT_EQ(gui::ByteReader(window.units[0].settings).ReadU32(), 6u);  // the block's version
  EXPECT_EQ(windowSettings.borderStyle, 0);
  // The stage's back colour is checked against the same number further down.
  EXPECT_EQ(windowSettings.backgroundColour, 0x00C06000u);
  EXPECT_EQ(windowSettings.startPosition, 1);
  EXPECT_TRUE(windowSettings.escCloses);
  EXPECT_TRUE(windowSettings.showInTaskbar);
  EXPECT_TRUE(windowSettings.alwaysOnTop);

  for (size_t i : {1u, 2u}) {
    cartoon::TemplateSettings templateSettings;
    EXPECT_EQ(window.units[i].settings.size(), 100u);
    ASSERT_EQ(gui::ParseSettingsBlock(cartoon::kTemplateBlock, window.units[i].settings,
                                      templateSettings),
              gui::BlockResult::Ok);
    // Fields not set here are expected to hold their defaults, so a stray change to another
    // compared field fails too.
    cartoon::TemplateSettings expectedSettings;
    expectedSettings.zoom = 100;
    // Index 2 is the right template, so turnType is 1 there and 0 for the left template at index
    // 1.
    expectedSettings.turnType = i == 2 ? 1 : 0;  // only "动画物体" is mirrored
    EXPECT_EQ(templateSettings, expectedSettings) << i;
  }

  cartoon::BoxSettings stageSettings;
  EXPECT_EQ(window.units[3].settings.size(), 56u);
  ASSERT_EQ(gui::ParseSettingsBlock(cartoon::kBoxBlock, window.units[3].settings, stageSettings),
            gui::BlockResult::Ok);
  cartoon::BoxSettings expectedStage;
  expectedStage.backColor = 0x00C06000;
  EXPECT_EQ(stageSettings, expectedStage);
}

TEST(MainWindowDefinition, EveryPrefixIsRejectedCleanly) {
  std::vector<uint8_t> bytes = CommittedDefinition();
  // With no bytes the loop would run zero times and the test would pass without checking anything.
  ASSERT_FALSE(bytes.empty());
  // Stops one short of the full size: for 891 bytes the lengths tried are 0 to 890.
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(gui::ParseWindowDefinition(std::span(bytes.data(), length))) << length;
}

}  // namespace
}  // namespace app

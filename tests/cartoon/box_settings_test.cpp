#include "cartoon/box_settings.h"

#include <gtest/gtest.h>

#include "tests/support/settings_block_checks.h"

namespace cartoon {
namespace {

// Every setting away from its default, the variable fields not empty.
const BoxSettings kEverySettingChanged{.border = 5,
                                       .backColor = 0x00C06000,
                                       .pic = {0x89, 'P', 'N', 'G'},
                                       .picDrawMode = 3,
                                       .penStyle = 2,
                                       .drawRop2 = 7,
                                       .penWidth = 4,
                                       .penColor = 0x00010203,
                                       .brushStyle = 0,
                                       .brushColor = 0x00040506,
                                       .textColor = 0x00070809,
                                       .textBackColor = 0x000A0B0C,
                                       .font = gui::Bytes(60, 0x2A)};

bool Write(BoxSettings& s, int32_t number, const gui::SettingValue& value) {
  return gui::WriteNumberedSetting(kBoxBlock, s, number, value);
}

// The block stored for the program's stage: only BackColor differs from its
// default. The block's order (PicDrawMode before the pen, the picture last)
// is not the order of the setting numbers.
TEST(BoxSettingsTest, ReadsTheStoredBlockFieldByField) {
  std::vector<uint8_t> block =
      test_support::Words({2, 0, 0x00C06000, 0, 1, 12, 0, 0, 1, 0x00FFFFFF, 0, 0xFF000000, 0, 0});
  ASSERT_EQ(block.size(), 56u);
  BoxSettings s;
  ASSERT_EQ(gui::ParseSettingsBlock(kBoxBlock, block, s), gui::BlockResult::Ok);
  BoxSettings expected;
  expected.backColor = 0x00C06000;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(gui::SerializeSettingsBlock(kBoxBlock, s), block);
}

// kEverySettingChanged as version 2 stores it, laid out by hand. The block
// has no flags, so every pass reads the same block.
gui::Bytes HandLaidBoxBlock(int) {
  return test_support::HandLaidBlock()
      .Words({2, 5, 0x00C06000, 3,        // border, BackColor, PicDrawMode
              2, 7, 4, 0x00010203,        // PenStyle, DrawRop2, PenWidth, PenColor
              0, 0x00040506, 0x00070809,  // BrushStyle, BrushColor, TextColor
              0x000A0B0C})                // TextBackColor
      .Counted(std::string(60, 0x2A))     // font
      .Counted("\x89PNG")                 // pic
      .Take();
}

TEST(BoxSettingsTest, ReadsEachStoredFieldIntoTheMemberOfItsName) {
  test_support::ExpectEachFieldReadIntoItsMember(kBoxBlock, HandLaidBoxBlock, kEverySettingChanged,
                                                 {});
}

TEST(BoxSettingsTest, FollowsTheBlockRules) {
  test_support::ExpectTheBlockRules(kBoxBlock, kEverySettingChanged);
}

// A version-1 block holds border, BackColor, PicDrawMode and the picture.
TEST(BoxSettingsTest, VersionOneBlockLeavesDrawingSettingsAtDefault) {
  EXPECT_EQ(gui::SerializeSettingsBlock(kBoxBlock, BoxSettings{}, 1).size(), 20u);
  BoxSettings s = kEverySettingChanged;
  ASSERT_EQ(gui::ParseSettingsBlock(
                kBoxBlock, gui::SerializeSettingsBlock(kBoxBlock, kEverySettingChanged, 1), s),
            gui::BlockResult::Ok);
  BoxSettings expected;
  expected.border = 5;
  expected.backColor = 0x00C06000;
  expected.picDrawMode = 3;
  expected.pic = {0x89, 'P', 'N', 'G'};
  EXPECT_EQ(s, expected);
}

TEST(BoxSettingsTest, WritingBySettingNumber) {
  struct Case {
    int32_t number;
    gui::SettingValue value;
  };
  const Case cases[] = {
      {8, 5},                                 // border
      {9, 0x00C06000},                        // BackColor
      {10, gui::Bytes{0x89, 'P', 'N', 'G'}},  // pic
      {11, std::string("3")},                 // PicDrawMode, from a text
      {12, 2},                                // PenStyle
      {13, 7},                                // DrawRop2
      {14, 4},                                // PenWidth
      {15, 0x00010203},                       // PenColor
      {16, false},                            // BrushStyle, from a flag
      {17, 0x00040506},                       // BrushColor
      {18, 0x00070809},                       // TextColor
      {19, 0x000A0B0C},                       // TextBackColor
      {20, std::string(60, '*')},             // font, from a text
  };
  BoxSettings s;
  for (const Case& c : cases) EXPECT_TRUE(Write(s, c.number, c.value)) << c.number;
  EXPECT_EQ(s, kEverySettingChanged);
  // The colour that stands for the default goes through as a number.
  EXPECT_TRUE(Write(s, 9, static_cast<int32_t>(0xFF000000)));
  EXPECT_EQ(s.backColor, gui::kDefaultColour);
}

TEST(BoxSettingsTest, NumbersOutsideTheBoxSettingsAreRefused) {
  test_support::ExpectNumbersRefused(kBoxBlock, {-1, 0, 7, 21, 1000});
}

}  // namespace
}  // namespace cartoon

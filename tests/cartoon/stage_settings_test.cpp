/*
 * Checks how stage settings are read from and written to their binary block, and how single
 * settings are set by number. EverySettingChanged gives each field a value unlike its default, so
 * a field that is dropped or not reset shows up when whole structs are compared. Blocks are laid
 * out word by word through Words or made by SerializeStageBlock, then handed to ParseStageBlock,
 * whose result is checked together with the settings it leaves.
 */
#include "cartoon/stage_settings.h"

#include <gtest/gtest.h>

#include "gui/byte_reader.h"

namespace cartoon {
namespace {

StageSettings EverySettingChanged() {
  StageSettings s;
  s.border = 5;
  s.backColor = 0x00C06000;
  s.pic = {0x89, 'P', 'N', 'G'};
  s.picDrawMode = 3;
  s.penStyle = 2;
  s.drawRop2 = 7;
  s.penWidth = 4;
  s.penColor = 0x00010203;
  // Zero counts as a change here, because the default brushStyle is 1, as the ninth word of the
  // stored block below shows.
  s.brushStyle = 0;
  s.brushColor = 0x00040506;
  s.textColor = 0x00070809;
  s.textBackColor = 0x000A0B0C;
  s.font = std::vector<uint8_t>(60, 0x2A);
  return s;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  gui::ByteWriter w;
  for (uint32_t word : words) w.WriteU32(word);
  return w.Take();
}

// The stage's stored block: only BackColor differs from its default. The
// block's order (PicDrawMode before the pen, the picture last) is not the
// order of the setting numbers.
TEST(StageSettingsTest, ReadsTheStoredBlockFieldByField) {
  std::vector<uint8_t> block =
      Words({2, 0, 0x00C06000, 0, 1, 12, 0, 0, 1, 0x00FFFFFF, 0, 0xFF000000, 0, 0});
  // Fourteen words of four bytes: the version, eleven numbers, then the byte counts of the font
  // and the picture, both zero.
  ASSERT_EQ(block.size(), 56u);
  StageSettings s;
  ASSERT_EQ(ParseStageBlock(block, s), gui::BlockResult::Ok);
  StageSettings expected;
  expected.backColor = 0x00C06000;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(SerializeStageBlock(s), block);

  // Each number field gets its own value, 1 to 11; the last two words announce no font bytes and
  // one picture byte, the 0x77 pushed on next.
  std::vector<uint8_t> withPicture = Words({2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1});
  withPicture.push_back(0x77);
  ASSERT_EQ(ParseStageBlock(withPicture, s), gui::BlockResult::Ok);
  EXPECT_EQ(s.border, 1);
  EXPECT_EQ(s.backColor, 2u);
  EXPECT_EQ(s.picDrawMode, 3);
  EXPECT_EQ(s.penStyle, 4);
  EXPECT_EQ(s.textBackColor, 11u);
  EXPECT_TRUE(s.font.empty());
  EXPECT_EQ(s.pic, (std::vector<uint8_t>{0x77}));
}

TEST(StageSettingsTest, RoundTripKeepsEverySetting) {
  StageSettings s;
  ASSERT_EQ(ParseStageBlock(SerializeStageBlock(EverySettingChanged()), s), gui::BlockResult::Ok);
  EXPECT_EQ(s, EverySettingChanged());
}

// A version-1 block holds border, BackColor, PicDrawMode and the picture.
TEST(StageSettingsTest, VersionOneBlockLeavesDrawingSettingsAtDefault) {
  // Five words make 20 bytes: version, border, BackColor, PicDrawMode and a picture count of zero.
  EXPECT_EQ(SerializeStageBlock(StageSettings{}, 1).size(), 20u);
  // Starting from changed settings shows that the parse resets what the old block lacks, such as
  // penWidth from 4 to 0.
  StageSettings s = EverySettingChanged();
  ASSERT_EQ(ParseStageBlock(SerializeStageBlock(EverySettingChanged(), 1), s),
            gui::BlockResult::Ok);
  StageSettings expected;
  expected.border = 5;
  expected.backColor = 0x00C06000;
  expected.picDrawMode = 3;
  expected.pic = {0x89, 'P', 'N', 'G'};
  EXPECT_EQ(s, expected);
}

TEST(StageSettingsTest, NewerVersionIsRefusedAndLeavesDefaults) {
  // A refusal resets too: none of these changed values may survive it.
  StageSettings s = EverySettingChanged();
  EXPECT_EQ(ParseStageBlock(SerializeStageBlock(EverySettingChanged(), 3), s),
            gui::BlockResult::TooNew);
  EXPECT_EQ(s, StageSettings{});
}

TEST(StageSettingsTest, EveryCutShortPrefixIsRefused) {
  std::vector<uint8_t> block = SerializeStageBlock(EverySettingChanged());
  // The full block is 56 bytes plus 60 of font and 4 of picture, so the cuts run from 0 to 119.
  for (size_t cut = 0; cut < block.size(); ++cut) {
    SCOPED_TRACE(cut);
    StageSettings s;
    EXPECT_EQ(ParseStageBlock(std::span(block).first(cut), s), gui::BlockResult::CutShort);
  }
}

TEST(StageSettingsTest, WritingBySettingNumber) {
  StageSettings s;
  using S = StageSetting;
  auto write = [&](StageSetting setting, const gui::SettingValue& value) {
    return WriteStageSetting(s, static_cast<int32_t>(setting), value);
  };
  EXPECT_TRUE(write(S::Border, 5));
  EXPECT_TRUE(write(S::BackColor, 0x00C06000));
  EXPECT_TRUE(write(S::Pic, gui::Bytes{0x89, 'P', 'N', 'G'}));
  EXPECT_TRUE(write(S::PicDrawMode, std::string("3")));
  EXPECT_TRUE(write(S::PenStyle, 2));
  EXPECT_TRUE(write(S::DrawRop2, 7));
  EXPECT_TRUE(write(S::PenWidth, 4));
  EXPECT_TRUE(write(S::PenColor, 0x00010203));
  EXPECT_TRUE(write(S::BrushStyle, false));
  EXPECT_TRUE(write(S::BrushColor, 0x00040506));
  EXPECT_TRUE(write(S::TextColor, 0x00070809));
  EXPECT_TRUE(write(S::TextBackColor, 0x000A0B0C));
  EXPECT_TRUE(write(S::Font, std::string(60, '*')));
  EXPECT_EQ(s, EverySettingChanged());
  // The colour that stands for the default goes through as a number.
  EXPECT_TRUE(write(S::BackColor, static_cast<int32_t>(0xFF000000)));
  EXPECT_EQ(s.backColor, gui::kDefaultColour);
}

TEST(StageSettingsTest, NumbersOutsideTheStageSettingsAreRefused) {
  for (int32_t number : {-1, 0, 7, 21, 1000}) {
    SCOPED_TRACE(number);
    StageSettings s;
    EXPECT_FALSE(WriteStageSetting(s, number, 1));
    EXPECT_EQ(s, StageSettings{});
  }
}

}  // namespace
}  // namespace cartoon

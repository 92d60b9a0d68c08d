#include "cartoon/template_settings.h"

#include <gtest/gtest.h>

#include "gui/byte_reader.h"

namespace cartoon {
namespace {

// Every setting away from its default, the variable fields not empty.
TemplateSettings EverySettingChanged() {
  TemplateSettings s;
  s.text = "\xce\xc4\xd7\xd6";  // 文字
  s.font = std::vector<uint8_t>(60, 0x2A);
  s.textColor = 0x00112233;
  s.picture = {0x89, 'P', 'N', 'G'};
  s.autoGetTransColor = true;
  s.transparentColor = 0x00445566;
  s.playGif = true;
  s.gifDelay = 40;
  s.gifAutoDestroy = 3;
  s.trendColor = 0x00778899;
  s.trendDepth = 25;
  s.light = -10;
  s.alpha = 60;
  s.zoom = 250;
  s.layer = -2;
  s.angle = -45;
  s.rotateFollow = true;
  s.turnType = 2;
  s.existTime = 1500;
  s.createSound = {1, 2};
  s.destroySound = {3};
  s.collideAllowed = true;
  s.collidedSound = {4, 5, 6};
  s.type = 7;
  return s;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  gui::ByteWriter w;
  for (uint32_t word : words) w.WriteU32(word);
  return w.Take();
}

// The block stored for the right-facing template: zoom 100, TurnType 1.
const std::vector<uint8_t> kStoredTemplateBlock =
    Words({3, 0, 0, 0xFF000000, 0, 100, 0, 0, 0, 0x00FFFFFF, 0, 0, 0,
           0, 0, 0, 0,          0, 1,   0, 0, 0, 0,          0, 0});

TEST(TemplateSettingsTest, ReadsTheStoredBlockFieldByField) {
  ASSERT_EQ(kStoredTemplateBlock.size(), 100u);
  TemplateSettings s;
  ASSERT_EQ(ParseTemplateBlock(kStoredTemplateBlock, s), gui::BlockResult::Ok);
  TemplateSettings expected;
  expected.zoom = 100;
  expected.turnType = 1;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(SerializeTemplateBlock(s), kStoredTemplateBlock);
}

TEST(TemplateSettingsTest, RoundTripKeepsEverySetting) {
  TemplateSettings s;
  ASSERT_EQ(ParseTemplateBlock(SerializeTemplateBlock(EverySettingChanged()), s),
            gui::BlockResult::Ok);
  EXPECT_EQ(s, EverySettingChanged());
}

TEST(TemplateSettingsTest, OlderBlocksLeaveTheirMissingFieldsAtDefault) {
  struct Case {
    uint32_t version;
    size_t emptyBlockSize;
    bool hasType, hasTurnType;
  };
  const Case cases[] = {
      {0, 92, false, false}, {1, 92, false, false}, {2, 96, true, false}, {3, 100, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(SerializeTemplateBlock(TemplateSettings{}, c.version).size(), c.emptyBlockSize);
    TemplateSettings s = EverySettingChanged();  // overwritten by the parse
    ASSERT_EQ(ParseTemplateBlock(SerializeTemplateBlock(EverySettingChanged(), c.version), s),
              gui::BlockResult::Ok);
    TemplateSettings expected = EverySettingChanged();
    if (!c.hasType) expected.type = 0;
    if (!c.hasTurnType) expected.turnType = 0;
    EXPECT_EQ(s, expected);
  }
}

TEST(TemplateSettingsTest, NewerVersionIsRefusedAndLeavesDefaults) {
  TemplateSettings s = EverySettingChanged();
  EXPECT_EQ(ParseTemplateBlock(SerializeTemplateBlock(EverySettingChanged(), 4), s),
            gui::BlockResult::TooNew);
  EXPECT_EQ(s, TemplateSettings{});
}

TEST(TemplateSettingsTest, EveryCutShortPrefixIsRefused) {
  std::vector<uint8_t> block = SerializeTemplateBlock(EverySettingChanged());
  for (size_t cut = 0; cut < block.size(); ++cut) {
    SCOPED_TRACE(cut);
    TemplateSettings s;
    EXPECT_EQ(ParseTemplateBlock(std::span(block).first(cut), s), gui::BlockResult::CutShort);
  }
}

TEST(TemplateSettingsTest, WritingHoldsNumbersInRange) {
  struct Case {
    TemplateSetting setting;
    int32_t written;
    int32_t TemplateSettings::*field;
    int32_t held;
  };
  using S = TemplateSetting;
  using T = TemplateSettings;
  const Case cases[] = {
      {S::TrendDepth, -5, &T::trendDepth, 0},
      {S::TrendDepth, 101, &T::trendDepth, 100},
      {S::TrendDepth, 40, &T::trendDepth, 40},
      {S::Alpha, -1, &T::alpha, 0},
      {S::Alpha, 250, &T::alpha, 100},
      {S::Angle, -361, &T::angle, -360},
      {S::Angle, 720, &T::angle, 360},
      {S::Angle, -90, &T::angle, -90},
      {S::TurnType, 4, &T::turnType, 3},
      {S::TurnType, -1, &T::turnType, 0},
      {S::TurnType, 2, &T::turnType, 2},
      {S::GifDelay, -10, &T::gifDelay, 0},
      {S::Zoom, -100, &T::zoom, 0},
      {S::Zoom, 100, &T::zoom, 100},
      {S::Zoom, INT32_MAX, &T::zoom, INT32_MAX},
      {S::ExistTime, -1, &T::existTime, 0},
      {S::ExistTime, 5000, &T::existTime, 5000},
      {S::Layer, -7, &T::layer, -7},
      {S::Light, -300, &T::light, -300},
      {S::Type, -4, &T::type, -4},
      {S::GifAutoDestroy, 2, &T::gifAutoDestroy, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int32_t>(c.setting) << " = " << c.written);
    TemplateSettings s;
    EXPECT_TRUE(WriteTemplateSetting(s, static_cast<int32_t>(c.setting), c.written));
    EXPECT_EQ(s.*c.field, c.held);
  }
}

TEST(TemplateSettingsTest, WritingConvertsBetweenValueKinds) {
  TemplateSettings s;
  EXPECT_TRUE(WriteTemplateSetting(s, 24, 5));  // RotateFollow from a number
  EXPECT_TRUE(s.rotateFollow);
  EXPECT_TRUE(WriteTemplateSetting(s, 24, 0));
  EXPECT_FALSE(s.rotateFollow);
  EXPECT_TRUE(WriteTemplateSetting(s, 21, true));  // zoom from a flag
  EXPECT_EQ(s.zoom, 1);
  EXPECT_TRUE(WriteTemplateSetting(s, 20, std::string("250")));  // alpha from a text, held
  EXPECT_EQ(s.alpha, 100);
  EXPECT_TRUE(WriteTemplateSetting(s, 17, 0x00C06000));  // TrendColor
  EXPECT_EQ(s.trendColor, 0x00C06000u);
  EXPECT_TRUE(WriteTemplateSetting(s, 8, 42));  // text from a number
  EXPECT_EQ(s.text, "42");
  EXPECT_TRUE(WriteTemplateSetting(s, 27, std::string("ab")));  // sound from a text
  EXPECT_EQ(s.createSound, (gui::Bytes{'a', 'b'}));
}

// Writing the picture stores the bytes as they are, whatever they hold.
TEST(TemplateSettingsTest, WritingThePictureOnlyStoresIt) {
  TemplateSettings s;
  gui::Bytes notAPicture = {0, 1, 2, 3};
  EXPECT_TRUE(WriteTemplateSetting(s, 11, notAPicture));
  EXPECT_EQ(s.picture, notAPicture);
  EXPECT_TRUE(WriteTemplateSetting(s, 11, gui::Bytes{}));
  EXPECT_TRUE(s.picture.empty());
}

TEST(TemplateSettingsTest, NumbersOutsideTheTemplateSettingsAreRefused) {
  for (int32_t number : {-1, 0, 7, 32, 1000}) {
    SCOPED_TRACE(number);
    TemplateSettings s;
    EXPECT_FALSE(WriteTemplateSetting(s, number, 1));
    EXPECT_EQ(s, TemplateSettings{});
  }
}

}  // namespace
}  // namespace cartoon

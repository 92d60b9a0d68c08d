/*
 * Pins down the template settings: their stored block, the fields each block version carries, and
 * what a write by setting number accepts. Parsing, serialising and numbered writes are generic gui
 * functions that take kTemplateBlock as an argument. Blocks come either from words laid out by
 * hand, which fix the byte layout independently of the serialiser, or from the serialiser itself.
 * The last test passes a copy of the table with one more row through the same functions.
 */
#include "cartoon/template_settings.h"

#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <variant>

#include "tests/support/settings_block_checks.h"

namespace cartoon {
namespace {

// Every setting away from its default, the variable fields not empty.
const TemplateSettings kEverySettingChanged{.text = "\xce\xc4\xd7\xd6",  // 文字
                                            .font = gui::Bytes(60, 0x2A),
                                            .textColor = 0x00112233,
                                            .picture = {0x89, 'P', 'N', 'G'},
                                            .autoGetTransColor = true,
                                            .transparentColor = 0x00445566,
                                            .playGif = true,
                                            .gifDelay = 40,
                                            .gifAutoDestroy = 3,
                                            .trendColor = 0x00778899,
                                            .trendDepth = 25,
                                            .light = -10,
                                            .alpha = 60,
                                            .zoom = 250,
                                            .layer = -2,
                                            .angle = -45,
                                            .rotateFollow = true,
                                            .turnType = 2,
                                            .existTime = 1500,
                                            .createSound = {1, 2},
                                            .destroySound = {3},
                                            .collideAllowed = true,
                                            .collidedSound = {4, 5, 6},
                                            .type = 7};

// Binds the template's own table, so the tests below need only a number and a value; the result is
// true even when the value had to be limited.
bool Write(TemplateSettings& s, int32_t number, const gui::SettingValue& value) {
  return gui::WriteNumberedSetting(kTemplateBlock, s, number, value);
}

// The block stored for the right-facing template: zoom 100, TurnType 1.
const std::vector<uint8_t> kStoredTemplateBlock =
    test_support::Words({3, 0, 0, 0xFF000000, 0, 100, 0, 0, 0, 0x00FFFFFF, 0, 0, 0,
                         0, 0, 0, 0,          0, 1,   0, 0, 0, 0,          0, 0});

TEST(TemplateSettingsTest, ReadsTheStoredBlockFieldByField) {
  // 25 words: the version, 18 fixed fields and six byte counts, all zero here as no text, font,
  // picture or sound follows.
  ASSERT_EQ(kStoredTemplateBlock.size(), 100u);
  TemplateSettings s;
  ASSERT_EQ(gui::ParseSettingsBlock(kTemplateBlock, kStoredTemplateBlock, s), gui::BlockResult::Ok);
  TemplateSettings expected;
  expected.zoom = 100;
  expected.turnType = 1;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(gui::SerializeSettingsBlock(kTemplateBlock, s), kStoredTemplateBlock);
}

// kEverySettingChanged as version 3 stores it, laid out by hand, but for its
// flags: flag k is set as test_support::FlagInPass says.
gui::Bytes HandLaidTemplateBlock(int pass) {
  using test_support::AsWord;
  // A flag has only two values, so four flags cannot all differ within one block; their values
  // therefore depend on the pass.
  auto flag = [pass](uint32_t k) { return test_support::FlagInPass(k, pass); };
  // The order is that of the block, not of the setting numbers: TurnType, number 25, comes after
  // type, number 31, and the counted fields follow all the fixed ones. Each counted field is a
  // length word and then its bytes, so the four text bytes take eight.
  return test_support::HandLaidBlock()
      .Words({3, 0x00112233, flag(1), 0x00445566,  // TextColor, AutoGetTransColor, TransparentColor
              60, 250, flag(2),                    // alpha, zoom, PlayGIF
              40, 3, 0x00778899,                   // GIFDelay, GIFAutoDestroy, TrendColor
              25, AsWord(-10), AsWord(-2),         // TrendDepth, light, layer
              AsWord(-45), flag(3), 1500,          // angle, RotateFollow, ExistTime
              flag(4), 7, 2})                      // CollideAllowed, type, TurnType
      .Counted("\xce\xc4\xd7\xd6")
      .Counted(std::string(60, 0x2A))
      .Counted("\x89PNG")
      .Counted("\x01\x02")
      .Counted("\x03")
      .Counted("\x04\x05\x06")
      .Take();
}

TEST(TemplateSettingsTest, ReadsEachStoredFieldIntoTheMemberOfItsName) {
  using T = TemplateSettings;
  // The flag members are listed in the order of flag(1) to flag(4) above; another order would pair
  // a member with a different flag's values.
  test_support::ExpectEachFieldReadIntoItsMember(
      kTemplateBlock, HandLaidTemplateBlock, kEverySettingChanged,
      {&T::autoGetTransColor, &T::playGif, &T::rotateFollow, &T::collideAllowed});
}

TEST(TemplateSettingsTest, FollowsTheBlockRules) {
  test_support::ExpectTheBlockRules(kTemplateBlock, kEverySettingChanged);
}

TEST(TemplateSettingsTest, OlderBlocksLeaveTheirMissingFieldsAtDefault) {
  struct Case {
    uint32_t version;
    size_t emptyBlockSize;
    bool hasType, hasTurnType;
  };
  // Versions 0 and 1 have 23 words, 92 bytes; version 2 adds type for 96 and version 3 adds
  // TurnType for 100.
  const Case cases[] = {
      {0, 92, false, false}, {1, 92, false, false}, {2, 96, true, false}, {3, 100, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(gui::SerializeSettingsBlock(kTemplateBlock, TemplateSettings{}, c.version).size(),
              c.emptyBlockSize);
    TemplateSettings s = kEverySettingChanged;  // overwritten by the parse
    ASSERT_EQ(gui::ParseSettingsBlock(
                  kTemplateBlock,
                  gui::SerializeSettingsBlock(kTemplateBlock, kEverySettingChanged, c.version), s),
              gui::BlockResult::Ok);
    TemplateSettings expected = kEverySettingChanged;
    if (!c.hasType) expected.type = 0;
    if (!c.hasTurnType) expected.turnType = 0;
    EXPECT_EQ(s, expected);
  }
}

// Values out of range are moved to the nearest limit, not refused, so the write still returns
// true. Angle 720 becomes 360 rather than wrapping to 0. GIFDelay, zoom and ExistTime are tried
// against a lower limit of 0, while layer, light and type keep negative numbers.
TEST(TemplateSettingsTest, WritingHoldsNumbersInRange) {
  struct Case {
    int32_t number;  // the setting's number
    int32_t written;
    int32_t TemplateSettings::*field;
    int32_t held;
  };
  using T = TemplateSettings;
  const Case cases[] = {
      {18, -5, &T::trendDepth, 0},
      {18, 101, &T::trendDepth, 100},
      {18, 40, &T::trendDepth, 40},
      {20, -1, &T::alpha, 0},
      {20, 250, &T::alpha, 100},
      {23, -361, &T::angle, -360},
      {23, 720, &T::angle, 360},
      {23, -90, &T::angle, -90},
      {25, 4, &T::turnType, 3},
      {25, -1, &T::turnType, 0},
      {25, 2, &T::turnType, 2},
      {15, -10, &T::gifDelay, 0},
      {21, -100, &T::zoom, 0},
      {21, 100, &T::zoom, 100},
      {21, INT32_MAX, &T::zoom, INT32_MAX},
      {26, -1, &T::existTime, 0},
      {26, 5000, &T::existTime, 5000},
      {22, -7, &T::layer, -7},
      {19, -300, &T::light, -300},
      {31, -4, &T::type, -4},
      {16, 2, &T::gifAutoDestroy, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " = " << c.written);
    TemplateSettings s;
    EXPECT_TRUE(Write(s, c.number, c.written));
    EXPECT_EQ(s.*c.field, c.held);
  }
}

TEST(TemplateSettingsTest, WritingConvertsBetweenValueKinds) {
  TemplateSettings s;
  EXPECT_TRUE(Write(s, 24, 5));  // RotateFollow from a number
  EXPECT_TRUE(s.rotateFollow);
  EXPECT_TRUE(Write(s, 24, 0));
  EXPECT_FALSE(s.rotateFollow);
  EXPECT_TRUE(Write(s, 21, true));  // zoom from a flag
  EXPECT_EQ(s.zoom, 1);
  // Conversion comes before the limit: the text becomes 250, which is then held to 100.
  EXPECT_TRUE(Write(s, 20, std::string("250")));  // alpha from a text, held
  EXPECT_EQ(s.alpha, 100);
  EXPECT_TRUE(Write(s, 17, 0x00C06000));  // TrendColor
  EXPECT_EQ(s.trendColor, 0x00C06000u);
  EXPECT_TRUE(Write(s, 8, 42));  // text from a number
  EXPECT_EQ(s.text, "42");
  EXPECT_TRUE(Write(s, 27, std::string("ab")));  // sound from a text
  EXPECT_EQ(s.createSound, (gui::Bytes{'a', 'b'}));
}

// Writing the picture stores the bytes as they are, whatever they hold.
TEST(TemplateSettingsTest, WritingThePictureOnlyStoresIt) {
  TemplateSettings s;
  gui::Bytes notAPicture = {0, 1, 2, 3};
  EXPECT_TRUE(Write(s, 11, notAPicture));
  EXPECT_EQ(s.picture, notAPicture);
  EXPECT_TRUE(Write(s, 11, gui::Bytes{}));
  EXPECT_TRUE(s.picture.empty());
}

// Numbers 8 and 31 are accepted in the tests above, so 7 and 32 lie just outside; 32 is accepted
// only with the widened table below.
TEST(TemplateSettingsTest, NumbersOutsideTheTemplateSettingsAreRefused) {
  test_support::ExpectNumbersRefused(kTemplateBlock, {-1, 0, 7, 32, 1000});
}

// A row added to the table is read, written and written by number with no
// other change: here the template's own table, widened by a test-only
// setting 32 that version 4 brings in.
struct WithExtra : TemplateSettings {
  int32_t extra = 0;
  // Without its own comparison, two WithExtra values would be compared through the base operator,
  // which ignores extra.
  bool operator==(const WithExtra&) const = default;
};

// A pointer to a base member converts to a pointer to the same member of the derived struct.
// std::visit needs one return type for every alternative, so the lambda wraps each converted
// pointer in the new variant.
constexpr gui::BlockField<WithExtra> Widened(const gui::BlockField<TemplateSettings>& row) {
  auto member =
      std::visit([](auto m) -> gui::BlockField<WithExtra>::Member { return m; }, row.member);
  return {row.number, row.firstVersion, member, row.low, row.high};
}

// The array is one longer than the template's table; the loop fills all but the last slot, which
// takes the new row with limits 0 and 9. Being last puts its word at the end of the block, after
// the counted fields.
constexpr auto kWithExtraFields = [] {
  std::array<gui::BlockField<WithExtra>, std::size(kTemplateFields) + 1> rows{};
  for (size_t i = 0; i < std::size(kTemplateFields); ++i) rows[i] = Widened(kTemplateFields[i]);
  rows.back() = gui::NumberField(32, 4, &WithExtra::extra, 0, 9);
  return rows;
}();
constexpr gui::BlockFormat<WithExtra> kWithExtraBlock{4, kWithExtraFields};

TEST(TemplateSettingsTest, ARowAddedToTheTableReachesReadingWritingAndWritingByNumber) {
  WithExtra changed;
  // Assigning through the base reference fills the inherited settings and leaves extra alone.
  static_cast<TemplateSettings&>(changed) = kEverySettingChanged;
  changed.extra = 6;
  test_support::ExpectTheBlockRules(kWithExtraBlock, changed);

  // Version 4 holds the version 3 block with the new word at its end.
  gui::Bytes expected = gui::SerializeSettingsBlock(kTemplateBlock, kEverySettingChanged);
  // The version is the first word, low byte first, so changing 3 to 4 in byte 0 is enough.
  expected[0] = 4;
  gui::Bytes extraWord = test_support::Words({6});
  expected.insert(expected.end(), extraWord.begin(), extraWord.end());
  EXPECT_EQ(gui::SerializeSettingsBlock(kWithExtraBlock, changed), expected);

  // An older block lacks it, and leaves it at its default.
  WithExtra read;
  ASSERT_EQ(gui::ParseSettingsBlock(kWithExtraBlock, kStoredTemplateBlock, read),
            gui::BlockResult::Ok);
  EXPECT_EQ(read.extra, 0);
  EXPECT_EQ(read.zoom, 100);

  // 12 is held to the limit 9 here, while the template's own table, which has no row 32, refuses
  // the same write below.
  EXPECT_TRUE(gui::WriteNumberedSetting(kWithExtraBlock, read, 32, 12));
  EXPECT_EQ(read.extra, 9);
  TemplateSettings plain;
  EXPECT_FALSE(Write(plain, 32, 12));
}

}  // namespace
}  // namespace cartoon

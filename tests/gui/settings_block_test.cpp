#include "gui/settings_block.h"

#include <gtest/gtest.h>

#include "tests/support/settings_block_checks.h"

namespace gui {
namespace {

// One field of each kind, stored in an order that is not the order of their
// numbers, one of them only from version 2 on, and one that is only stored.
struct Sample {
  int32_t number = 5;
  uint32_t colour = 0xFF000000;
  bool flag = false;
  std::string text;
  Bytes bytes;
  int32_t held = 0;
  int32_t storedOnly = 0;

  bool operator==(const Sample&) const = default;
};

constexpr BlockField<Sample> kSampleFields[] = {
    NumberField(8, kEveryVersion, &Sample::number),
    FlagField(10, kEveryVersion, &Sample::flag),
    ColourField(9, kEveryVersion, &Sample::colour),
    NumberField(13, 2, &Sample::held, -3, 3),
    NumberField(kStoredOnly, kEveryVersion, &Sample::storedOnly),
    TextField(11, kEveryVersion, &Sample::text),
    BytesField(12, kEveryVersion, &Sample::bytes),
};
constexpr BlockFormat<Sample> kSampleBlock{2, kSampleFields};

const Sample kEveryFieldChanged{.number = -7,
                                .colour = 0x00C06000,
                                .flag = true,
                                .text = "ab",
                                .bytes = {1, 2, 3},
                                .held = 2,
                                .storedOnly = 9};

TEST(SettingsBlock, FollowsTheBlockRules) {
  test_support::ExpectTheBlockRules(kSampleBlock, kEveryFieldChanged);
}

// Rows in table order, each in the form of its kind; a version 1 block lacks
// the row that version 2 brought in.
TEST(SettingsBlock, StoresTheRowsInTableOrderAndOnlyThoseOfTheVersion) {
  // The text "ab" and the bytes 1, 2, 3, each after its 32-bit length.
  const Bytes counted = {2, 0, 0, 0, 'a', 'b', 3, 0, 0, 0, 1, 2, 3};
  Bytes version2 = test_support::Words({2, static_cast<uint32_t>(-7), 1, 0x00C06000, 2, 9});
  version2.insert(version2.end(), counted.begin(), counted.end());
  Bytes version1 = test_support::Words({1, static_cast<uint32_t>(-7), 1, 0x00C06000, 9});
  version1.insert(version1.end(), counted.begin(), counted.end());

  EXPECT_EQ(SerializeSettingsBlock(kSampleBlock, kEveryFieldChanged), version2);
  EXPECT_EQ(SerializeSettingsBlock(kSampleBlock, kEveryFieldChanged, 1), version1);
  Sample read;
  ASSERT_EQ(ParseSettingsBlock(kSampleBlock, version1, read), BlockResult::Ok);
  Sample expected = kEveryFieldChanged;
  expected.held = Sample{}.held;
  EXPECT_EQ(read, expected);
}

// A flag stored as any word but 0 is set, and is written back as 1. A stored
// number is taken as it is, outside the range that a write holds it in.
TEST(SettingsBlock, StoredValuesAreTakenAsTheyAre) {
  Bytes block = test_support::Words({2, 0, 0x00800000, 0, 100, 0, 0, 0});
  Sample read;
  ASSERT_EQ(ParseSettingsBlock(kSampleBlock, block, read), BlockResult::Ok);
  EXPECT_TRUE(read.flag);
  EXPECT_EQ(read.held, 100);
  EXPECT_EQ(SerializeSettingsBlock(kSampleBlock, read),
            test_support::Words({2, 0, 1, 0, 100, 0, 0, 0}));
}

TEST(SettingsBlock, WritingByNumberConvertsToTheKindAndHoldsNumbersInRange) {
  struct Case {
    int32_t number;
    SettingValue written;
    Sample expected;
  };
  const Case cases[] = {
      {8, std::string("-12"), {.number = -12}},
      {8, true, {.number = 1}},
      {9, 0x00102030, {.colour = 0x00102030}},
      {9, -1, {.colour = 0xFFFFFFFF}},
      {10, 2, {.flag = true}},
      {10, std::string("0"), {.flag = false}},
      {11, 42, {.text = "42"}},
      {11, Bytes{'h', 'i'}, {.text = "hi"}},
      {12, std::string("ab"), {.bytes = {'a', 'b'}}},
      {12, 7, {.bytes = {}}},
      {13, 4, {.held = 3}},
      {13, -4, {.held = -3}},
      {13, -3, {.held = -3}},
      {13, 3, {.held = 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Sample s;
    EXPECT_TRUE(WriteNumberedSetting(kSampleBlock, s, c.number, c.written));
    EXPECT_EQ(s, c.expected);
  }
}

// Common setting numbers, numbers between the rows' and past them, and the
// number of the field that is only stored, name no setting of the block.
TEST(SettingsBlock, NumbersOfNoRowAreRefusedAndChangeNothing) {
  test_support::ExpectNumbersRefused(kSampleBlock, {kStoredOnly, -1, 7, 14, 1000});
}

// The number of a member's row, found when the program is built.
static_assert(SettingNumber(kSampleBlock, &Sample::held) == 13);
static_assert(SettingNumber(kSampleBlock, &Sample::bytes) == 12);
static_assert(SettingNumber(kSampleBlock, &Sample::number) == 8);

}  // namespace
}  // namespace gui

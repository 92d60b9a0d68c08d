/*
 * Builds one small definition in memory, serializes it and parses the bytes back, either untouched
 * or damaged first. Untouched bytes must give an equal definition, while cut, overwritten or
 * misordered ones must make the parser return no value. The overwriting test relies on byte
 * offsets worked out from this one definition, so changing its entry's texts or adding an entry
 * moves them.
 */
#include "gui/window_definition.h"

#include <gtest/gtest.h>

#include "gui/byte_reader.h"

namespace gui {
namespace {

WindowDefinition SmallDefinition() {
  UnitRecord window;
  window.id = 11;
  window.type = kWindowUnitType;
  window.width = 40;
  window.height = 30;
  window.flags = kUnitVisible;
  window.bindings = {{0, 1}};
  window.settings = {1, 2, 3, 4};

  UnitRecord child;
  child.id = 12;
  child.type = MakeUnitType(UnitLibrary::Cartoon, 8);
  child.name = "box";
  child.tag = "t";
  child.grouped = {11};
  child.mousePointer = {9, 9};
  child.bindings = {{5, 2}, {6, kNoHandler}};
  child.settings = {7};

  WindowEntry entry;
  entry.id = 11;
  entry.text1 = "a";
  entry.units = {window, child};
  return {{entry}};
}

TEST(WindowDefinition, RoundTripsEveryField) {
  WindowDefinition original = SmallDefinition();
  std::vector<uint8_t> bytes = SerializeWindowDefinition(original);
  std::optional<WindowDefinition> read = ParseWindowDefinition(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, original);
  ASSERT_NE(read->FindWindowEntry(11), nullptr);
  // 12 is the id of the child unit, and the lookup goes by entry id alone.
  EXPECT_EQ(read->FindWindowEntry(12), nullptr);
}

TEST(WindowDefinition, EveryPrefixIsRejectedWithAReason) {
  std::vector<uint8_t> bytes = SerializeWindowDefinition(SmallDefinition());
  // The full length is left out because it parses. A fresh reason for each prefix keeps an earlier
  // message from hiding a missing one.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::string why;
    std::span<const uint8_t> prefix(bytes.data(), length);
    EXPECT_FALSE(ParseWindowDefinition(prefix, &why)) << "prefix of " << length;
    EXPECT_FALSE(why.empty()) << "prefix of " << length;
  }
}

// Offsets into the stored bytes of SmallDefinition's fields that the tests corrupt.
constexpr size_t kIndexLength = 0;
// This comes to 29: the index length, one index item of 8 bytes, the reserved words, and two texts
// with 4-byte lengths, of which only "a" adds a byte.
constexpr size_t kUnitCount = 4 + 8 + 8 + 4 + 5;  // after index, reserved words, two texts
constexpr size_t kFirstRecordOffset = kUnitCount + 8 + 8;

// Overwrites four bytes, lowest first: 0x7FFFFFF8 is stored as F8 FF FF 7F. The caller keeps at +
// 4 within the vector.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(WindowDefinition, RejectsCountsAndOffsetsThatDoNotFit) {
  const std::vector<uint8_t> good = SerializeWindowDefinition(SmallDefinition());
  // Shows that the offset still finds the count of two units. If the layout moved, the damage
  // would land elsewhere and a rejection would prove nothing.
  ASSERT_EQ(ByteReader(std::span(good).subspan(kUnitCount)).ReadU32(), 2u);
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
  };
  // 0x7FFFFFF8 is itself a multiple of 8, so it passes the first case's rule and must fail on the
  // length of the data.
  const Case cases[] = {
      {"index length not a multiple of 8", kIndexLength, 7},
      {"index longer than the data", kIndexLength, 0x7FFFFFF8},
      {"unit count larger than the table", kUnitCount, 0x10000000},
      {"record offset past the table", kFirstRecordOffset, 0xFFFFFF00},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    Put(bytes, c.at, c.value);
    EXPECT_FALSE(ParseWindowDefinition(bytes)) << c.name;
  }
}

TEST(WindowDefinition, AWindowEntryMustStartWithAWindowUnit) {
  WindowDefinition definition = SmallDefinition();
  std::swap(definition.windows[0].units[0], definition.windows[0].units[1]);
  std::string why;
  EXPECT_FALSE(ParseWindowDefinition(SerializeWindowDefinition(definition), &why));
  EXPECT_NE(why.find("window"), std::string::npos);
}

}  // namespace
}  // namespace gui

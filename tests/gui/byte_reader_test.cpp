/*
 * Checks that ByteReader and ByteWriter agree on one byte format. Numbers are four bytes, low byte
 * first; a text is stored either after a count or before a closing zero byte. Each read moves the
 * position on, so the calls must follow the order of the data, and a failed read leaves the reader
 * failed with nothing remaining.
 */
#include "gui/byte_reader.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

TEST(ByteReader, ReadsLittleEndianNumbersAndTexts) {
  auto bytes =
      Bytes({0x78, 0x56, 0x34, 0x12, 2, 0, 0, 0, 'h', 'i', 'o', 'k', 0, 0xFF, 0xFF, 0xFF, 0xFF});
  ByteReader r(bytes);
  EXPECT_EQ(r.ReadU32(), 0x12345678u);
  EXPECT_EQ(r.ReadCountedText(), "hi");
  EXPECT_EQ(r.ReadZeroTerminatedText(), "ok");
  EXPECT_EQ(r.ReadI32(), -1);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.at_end());
}

TEST(ByteReader, LengthOfZeroOrLessIsEmpty) {
  // The second count is 0xFFFFFFFE, which is -2 as a signed number; each read takes only its four
  // count bytes, so the 7 is left.
  auto bytes = Bytes({0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7});
  ByteReader r(bytes);
  EXPECT_TRUE(r.ReadCountedBytes().empty());
  EXPECT_TRUE(r.ReadCountedText().empty());
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 1u);
}

TEST(ByteReader, FailureIsStickyAndReadsNothingPastTheEnd) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    void (*read)(ByteReader&);
  };
  const Case cases[] = {
      {"short number", Bytes({1, 2, 3}), [](ByteReader& r) { r.ReadU32(); }},
      {"count beyond the end", Bytes({5, 0, 0, 0, 'a', 'b'}),
       [](ByteReader& r) { r.ReadCountedBytes(); }},
      {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
       [](ByteReader& r) { r.ReadCountedText(); }},
      {"text without its zero", Bytes({'a', 'b', 'c'}),
       [](ByteReader& r) { r.ReadZeroTerminatedText(); }},
  };
  for (const Case& c : cases) {
    ByteReader r(c.bytes);
    c.read(r);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.remaining(), 0u) << c.name;
    // After a failure a number reads as 0, and even a span of no bytes, which needs no data, does
    // not bring ok() back.
    EXPECT_EQ(r.ReadU32(), 0u) << c.name;
    EXPECT_TRUE(r.ReadSpan(0).empty()) << c.name;
    EXPECT_FALSE(r.ok()) << c.name;
  }
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
  ByteWriter w;
  w.WriteU32(0xA1B2C3D4);
  w.WriteCountedText("abc");
  w.WriteZeroTerminatedText("z");
  w.WriteCountedBytes({});
  ByteReader r(w.bytes());
  EXPECT_EQ(r.ReadU32(), 0xA1B2C3D4u);
  EXPECT_EQ(r.ReadCountedText(), "abc");
  EXPECT_EQ(r.ReadZeroTerminatedText(), "z");
  EXPECT_TRUE(r.ReadCountedBytes().empty());
  EXPECT_TRUE(r.ok() && r.at_end());
}

}  // namespace
}  // namespace gui

// What every stored settings block must do, checked against one block's
// table with a value of its settings in which every field differs from its
// default and every variable field is filled; and the words and hand-laid
// bytes that tests write blocks from.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "gui/byte_reader.h"
#include "gui/settings_block.h"

namespace test_support {

// A block laid out by hand, field by field in the order that the test writes
// them out, apart from the table and its writer: a block read back through
// the table into members checked by name pins the table's order, which a
// block that the table itself wrote cannot (two rows swapped write and read
// alike).
class HandLaidBlock {
 public:
  // 32-bit words, least significant byte first.
  HandLaidBlock& Words(std::initializer_list<uint32_t> words) {
    for (uint32_t word : words)
      for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<uint8_t>(word >> shift));
    return *this;
  }
  // A counted text or byte field: its length as a word, then its bytes.
  HandLaidBlock& Counted(std::string_view contents) {
    Words({static_cast<uint32_t>(contents.size())});
    bytes_.insert(bytes_.end(), contents.begin(), contents.end());
    return *this;
  }
  gui::Bytes Take() { return std::move(bytes_); }

 private:
  gui::Bytes bytes_;
};

// 32-bit little-endian words, as blocks store their numbers.
inline gui::Bytes Words(std::initializer_list<uint32_t> words) {
  return HandLaidBlock().Words(words).Take();
}

// A signed number as the word that stores it.
inline constexpr uint32_t AsWord(int32_t value) { return static_cast<uint32_t>(value); }

inline gui::Bytes BytesOf(std::string_view contents) {
  return gui::Bytes(contents.begin(), contents.end());
}

// A flag holds only set or clear, so one block cannot give each flag a value
// of its own. Over kFlagPasses blocks, flag k (numbered 1, 2, 3 ... in stored
// order) is set in pass p when bit p of k is: each flag shows a pattern of
// its own across the passes, and two flags swapped show each other's.
inline constexpr int kFlagPasses = 4;  // up to 15 flags
inline uint32_t FlagInPass(uint32_t k, int pass) { return (k >> pass) & 1; }

// Reads the hand-laid block of each pass, handLaid(pass), and expects the
// values of everySettingChanged but for the flags, which are set as
// FlagInPass says; flags lists them in stored order, as handLaid numbers them.
template <class S, class HandLaid>
void ExpectEachFieldReadIntoItsMember(const gui::BlockFormat<S>& format, HandLaid handLaid,
                                      const S& everySettingChanged,
                                      std::initializer_list<bool S::*> flags) {
  for (int pass = 0; pass < kFlagPasses; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass);
    S expected = everySettingChanged;
    uint32_t k = 1;
    for (bool S::*flag : flags) expected.*flag = FlagInPass(k++, pass);
    S read;
    ASSERT_EQ(gui::ParseSettingsBlock(format, handLaid(pass), read), gui::BlockResult::Ok);
    EXPECT_TRUE(read == expected) << "read other values than the hand-laid block holds";
    if (read == expected) continue;
    // Which members took another's value, by their rows in the table.
    for (size_t row = 0; row < format.fields.size(); ++row) {
      std::visit([&](auto member) { EXPECT_EQ(read.*member, expected.*member) << "row " << row; },
                 format.fields[row].member);
    }
  }
}

template <class S>
void ExpectTheBlockRules(const gui::BlockFormat<S>& format, const S& everySettingChanged) {
  ASSERT_NE(everySettingChanged, S{});
  const gui::Bytes block = gui::SerializeSettingsBlock(format, everySettingChanged);

  // Written and read back, every setting keeps its value.
  S read;
  ASSERT_EQ(gui::ParseSettingsBlock(format, block, read), gui::BlockResult::Ok);
  EXPECT_EQ(read, everySettingChanged);

  // A block newer than the newest known is refused, and leaves the defaults.
  S refused = everySettingChanged;
  EXPECT_EQ(gui::ParseSettingsBlock(
                format,
                gui::SerializeSettingsBlock(format, everySettingChanged, format.newestVersion + 1),
                refused),
            gui::BlockResult::TooNew);
  EXPECT_EQ(refused, S{});

  // Every block cut short is refused, down to a version word cut in two.
  for (size_t cut = 0; cut < block.size(); ++cut) {
    SCOPED_TRACE(cut);
    S cutShort;
    EXPECT_EQ(gui::ParseSettingsBlock(format, std::span(block).first(cut), cutShort),
              gui::BlockResult::CutShort);
  }
}

// Writing any of these numbers is refused and changes nothing.
template <class S>
void ExpectNumbersRefused(const gui::BlockFormat<S>& format,
                          std::initializer_list<int32_t> numbers) {
  for (int32_t number : numbers) {
    SCOPED_TRACE(number);
    S settings;
    EXPECT_FALSE(gui::WriteNumberedSetting(format, settings, number, 1));
    EXPECT_EQ(settings, S{});
  }
}

}  // namespace test_support

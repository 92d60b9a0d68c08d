// What every stored settings block must do, checked against one block's
// table with a value of its settings in which every field differs from its
// default and every variable field is filled; and the words that tests write
// blocks from.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <span>

#include "gui/byte_reader.h"
#include "gui/settings_block.h"

namespace test_support {

// 32-bit little-endian words, as blocks store their numbers.
inline gui::Bytes Words(std::initializer_list<uint32_t> words) {
  gui::ByteWriter w;
  for (uint32_t word : words) w.WriteU32(word);
  return w.Take();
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

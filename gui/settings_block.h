// A settings block described by one table of its fields.
//
// A unit's own settings are stored at the end of its record as a block: a
// version word, then the fields in a fixed order, each present from the block
// version that brought it in. A block's table lists its fields in that order,
// each with the number of the setting it holds, its kind, the first version
// that has it and the member of the settings struct that holds it. Reading the
// block, writing it and writing one setting by its number all go through the
// table, so a row added to it reaches all three.
//
// The kinds, and how each is stored (32-bit words little-endian, counted
// forms as the byte reader reads them):
//   number  int32_t   a word; a written value is held in the row's range
//   colour  uint32_t  a word, a COLORREF
//   flag    bool      a word, 0 or 1; any word but 0 reads as set
//   text    string    counted text
//   bytes   Bytes     counted bytes (pictures, fonts, sounds)
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gui/byte_reader.h"
#include "gui/setting_value.h"

namespace gui {

enum class BlockResult { Ok, TooNew, CutShort };

// The number of a field that is stored but has no setting of its own to be
// written by number (the window's fields). Numbers below kFirstOwnSetting
// name common settings, so none of them can clash with an own setting.
inline constexpr int32_t kStoredOnly = 0;
// The first version of a field that every version of its block holds.
inline constexpr uint32_t kEveryVersion = 0;

template <class Settings>
struct BlockField {
  // The member's type is the field's kind.
  using Member = std::variant<int32_t Settings::*, uint32_t Settings::*, bool Settings::*,
                              std::string Settings::*, Bytes Settings::*>;

  int32_t number;
  uint32_t firstVersion;
  Member member;
  // Numbers only: a written value is held in [low, high].
  int32_t low = std::numeric_limits<int32_t>::min();
  int32_t high = std::numeric_limits<int32_t>::max();
};

// One row of a table for each kind.
template <class S>
constexpr BlockField<S> NumberField(int32_t number, uint32_t firstVersion, int32_t S::*member,
                                    int32_t low = std::numeric_limits<int32_t>::min(),
                                    int32_t high = std::numeric_limits<int32_t>::max()) {
  return {number, firstVersion, member, low, high};
}
template <class S>
constexpr BlockField<S> ColourField(int32_t number, uint32_t firstVersion, uint32_t S::*member) {
  return {number, firstVersion, member};
}
template <class S>
constexpr BlockField<S> FlagField(int32_t number, uint32_t firstVersion, bool S::*member) {
  return {number, firstVersion, member};
}
template <class S>
constexpr BlockField<S> TextField(int32_t number, uint32_t firstVersion, std::string S::*member) {
  return {number, firstVersion, member};
}
template <class S>
constexpr BlockField<S> BytesField(int32_t number, uint32_t firstVersion, Bytes S::*member) {
  return {number, firstVersion, member};
}

template <class Settings>
struct BlockFormat {
  uint32_t newestVersion;                        // a block of a later version is refused
  std::span<const BlockField<Settings>> fields;  // in stored order, after the version word
};

// The reads, writes and conversions of one value of each kind.
namespace block_field {
void Read(ByteReader& reader, int32_t& value);
void Read(ByteReader& reader, uint32_t& value);
void Read(ByteReader& reader, bool& value);
void Read(ByteReader& reader, std::string& value);
void Read(ByteReader& reader, Bytes& value);

void Write(ByteWriter& writer, int32_t value);
void Write(ByteWriter& writer, uint32_t value);
void Write(ByteWriter& writer, bool value);
void Write(ByteWriter& writer, const std::string& value);
void Write(ByteWriter& writer, const Bytes& value);

void Assign(int32_t& target, const SettingValue& value, int32_t low, int32_t high);
void Assign(uint32_t& target, const SettingValue& value, int32_t, int32_t);
void Assign(bool& target, const SettingValue& value, int32_t, int32_t);
void Assign(std::string& target, const SettingValue& value, int32_t, int32_t);
void Assign(Bytes& target, const SettingValue& value, int32_t, int32_t);
}  // namespace block_field

// Sets every setting to its default, then reads the block over it, so a field
// that an older block lacks keeps its default. Values are taken as stored,
// without holding them in range.
template <class S>
BlockResult ParseSettingsBlock(const BlockFormat<S>& format, std::span<const uint8_t> block,
                               S& settings) {
  settings = S{};
  ByteReader reader(block);
  const uint32_t version = reader.ReadU32();
  if (!reader.ok()) return BlockResult::CutShort;
  if (version > format.newestVersion) return BlockResult::TooNew;
  for (const BlockField<S>& field : format.fields) {
    if (version < field.firstVersion) continue;
    std::visit([&](auto member) { block_field::Read(reader, settings.*member); }, field.member);
  }
  return reader.ok() ? BlockResult::Ok : BlockResult::CutShort;
}

// Writes the fields that the given version holds, under that version number.
template <class S>
Bytes SerializeSettingsBlock(const BlockFormat<S>& format, const S& settings, uint32_t version) {
  ByteWriter writer;
  writer.WriteU32(version);
  for (const BlockField<S>& field : format.fields) {
    if (version < field.firstVersion) continue;
    std::visit([&](auto member) { block_field::Write(writer, settings.*member); }, field.member);
  }
  return writer.Take();
}

template <class S>
Bytes SerializeSettingsBlock(const BlockFormat<S>& format, const S& settings) {
  return SerializeSettingsBlock(format, settings, format.newestVersion);
}

// Writes one setting by its number, converting the value to the setting's
// kind (gui/setting_conversion.h) and holding a number in its row's range.
// False for a number that names no setting of the block.
template <class S>
bool WriteNumberedSetting(const BlockFormat<S>& format, S& settings, int32_t number,
                          const SettingValue& value) {
  if (number < kFirstOwnSetting) return false;
  for (const BlockField<S>& field : format.fields) {
    if (field.number != number) continue;
    std::visit(
        [&](auto member) { block_field::Assign(settings.*member, value, field.low, field.high); },
        field.member);
    return true;
  }
  return false;
}

// The number of the setting that a member holds, for code that writes it by
// number; a member that the table lacks does not compile.
template <class S, class T>
consteval int32_t SettingNumber(const BlockFormat<S>& format, T S::*member) {
  for (const BlockField<S>& field : format.fields) {
    if (!std::holds_alternative<T S::*>(field.member)) continue;
    if (std::get<T S::*>(field.member) == member && field.number != kStoredOnly)
      return field.number;
  }
  throw "the member is no numbered setting of this block";
}

}  // namespace gui

/*
 * Moves single settings between a stored block, typed fields and values written by the program,
 * with the overload chosen by the field's type. Read and Write mirror each other, so fields must
 * be read in the order they were written. Assign converts through the shared setting rules
 * instead.
 */
#include "gui/settings_block.h"

#include <algorithm>

#include "gui/setting_conversion.h"

namespace gui::block_field {

void Read(ByteReader& reader, int32_t& value) { value = reader.ReadI32(); }
void Read(ByteReader& reader, uint32_t& value) { value = reader.ReadU32(); }
// A flag fills a whole 32-bit number; a stored 2 reads as true and is written back as 1.
void Read(ByteReader& reader, bool& value) { value = reader.ReadU32() != 0; }
void Read(ByteReader& reader, std::string& value) { value = reader.ReadCountedText(); }
void Read(ByteReader& reader, Bytes& value) { value = reader.ReadCountedBytes(); }

void Write(ByteWriter& writer, int32_t value) { writer.WriteI32(value); }
void Write(ByteWriter& writer, uint32_t value) { writer.WriteU32(value); }
void Write(ByteWriter& writer, bool value) { writer.WriteU32(value ? 1 : 0); }
void Write(ByteWriter& writer, const std::string& value) { writer.WriteCountedText(value); }
void Write(ByteWriter& writer, const Bytes& value) { writer.WriteCountedBytes(value); }

void Assign(int32_t& target, const SettingValue& value, int32_t low, int32_t high) {
  // low must not exceed high, as std::clamp requires. With limits -32627 and 32627, a written
  // 40000 is held as 32627.
  target = std::clamp(SettingAsNumber(value), low, high);
}
// The limits are ignored here; they are taken so that all the overloads can be called alike.
void Assign(uint32_t& target, const SettingValue& value, int32_t, int32_t) {
  target = SettingAsColour(value);
}
void Assign(bool& target, const SettingValue& value, int32_t, int32_t) {
  target = SettingAsFlag(value);
}
void Assign(std::string& target, const SettingValue& value, int32_t, int32_t) {
  target = SettingAsText(value);
}
void Assign(Bytes& target, const SettingValue& value, int32_t, int32_t) {
  target = SettingAsBytes(value);
}

}  // namespace gui::block_field

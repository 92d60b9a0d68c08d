// How a written value becomes the kind that a setting holds.
//
// The runtime lets any kind of value be written to any setting: a flag
// written to a number reads as 0 or 1, a number written to a flag is true when
// it is not 0, and a text written to a number is read as a decimal number (0
// when it does not start with one). The common settings of every unit and the
// own settings of every component convert through these, so all agree on what
// a value means.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <variant>

#include "gui/setting_value.h"

namespace gui {

inline int32_t SettingAsNumber(const SettingValue& value) {
  if (auto* number = std::get_if<int32_t>(&value)) return *number;
  if (auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (auto* text = std::get_if<std::string>(&value)) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    return error == std::errc{} ? number : 0;
  }
  return 0;
}

inline uint32_t SettingAsColour(const SettingValue& value) {
  return static_cast<uint32_t>(SettingAsNumber(value));
}

inline bool SettingAsFlag(const SettingValue& value) { return SettingAsNumber(value) != 0; }

inline std::string SettingAsText(const SettingValue& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (auto* bytes = std::get_if<Bytes>(&value)) return {bytes->begin(), bytes->end()};
  return std::to_string(SettingAsNumber(value));
}

// Pictures, fonts and sounds: a text is taken as its bytes; a number carries
// none and so clears the setting.
inline Bytes SettingAsBytes(const SettingValue& value) {
  if (auto* bytes = std::get_if<Bytes>(&value)) return *bytes;
  if (auto* text = std::get_if<std::string>(&value)) return {text->begin(), text->end()};
  return {};
}

}  // namespace gui

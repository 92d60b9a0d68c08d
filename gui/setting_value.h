// The value of a numbered setting, as the program writes it to a unit.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gui {

// Texts are byte strings in the ANSI code page (GBK for the program's own);
// byte blocks carry pictures, fonts and sounds.
using Bytes = std::vector<uint8_t>;
using SettingValue = std::variant<int32_t, bool, std::string, Bytes>;

// The eight settings that every unit has, numbered as stored; a type's own
// settings follow from 8 on.
enum class CommonSetting : int32_t {
  Left = 0,
  Top = 1,
  Width = 2,
  Height = 3,
  Tag = 4,
  Visible = 5,
  Disable = 6,
  MousePointer = 7,
};
inline constexpr int32_t kFirstOwnSetting = 8;

// Positions written to "左边" and "顶边" are held in this range.
inline constexpr int32_t kMinPosition = -32627;
inline constexpr int32_t kMaxPosition = 32627;

}  // namespace gui

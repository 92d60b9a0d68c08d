// The own settings of a CartoonObject (a sprite template, and each object made
// from one), numbered after the eight common settings, with their defaults.
// Settings and fields carry the library's own English names (TextColor,
// TransparentColor); the code's own names spell colour.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gui/setting_value.h"
#include "gui/window_settings.h"

namespace cartoon {

enum class TemplateSetting : int32_t {
  Text = 8,
  Font = 9,
  TextColor = 10,
  Picture = 11,
  AutoGetTransColor = 12,
  TransparentColor = 13,
  PlayGif = 14,
  GifDelay = 15,
  GifAutoDestroy = 16,
  TrendColor = 17,
  TrendDepth = 18,
  Light = 19,
  Alpha = 20,
  Zoom = 21,
  Layer = 22,
  Angle = 23,
  RotateFollow = 24,
  TurnType = 25,
  ExistTime = 26,
  CreateSound = 27,
  DestroySound = 28,
  CollideAllowed = 29,
  CollidedSound = 30,
  Type = 31,
};

// "翻转": 0 none, 1 left-right, 2 top-bottom, 3 both.
enum class TurnType : int32_t { None = 0, LeftRight = 1, TopBottom = 2, Both = 3 };

inline constexpr uint32_t kNoTransparentColour = 0xFF000000;
inline constexpr uint32_t kNewestTemplateBlockVersion = 3;

struct TemplateSettings {
  std::string text;
  std::vector<uint8_t> font;  // a LOGFONTA when present
  uint32_t textColor = 0;
  std::vector<uint8_t> picture;  // as written; the decoded form lives with the template
  bool autoGetTransColor = false;
  uint32_t transparentColor = kNoTransparentColour;
  bool playGif = false;
  int32_t gifDelay = 0;
  int32_t gifAutoDestroy = 0;
  uint32_t trendColor = 0x00FFFFFF;
  int32_t trendDepth = 0;
  int32_t light = 0;
  int32_t alpha = 0;  // percent: 0 opaque, 100 invisible
  int32_t zoom = 1000;
  int32_t layer = 0;
  int32_t angle = 0;
  bool rotateFollow = false;
  int32_t turnType = 0;
  int32_t existTime = 0;
  std::vector<uint8_t> createSound;
  std::vector<uint8_t> destroySound;
  bool collideAllowed = false;
  std::vector<uint8_t> collidedSound;
  int32_t type = 0;

  bool operator==(const TemplateSettings&) const = default;
};

// The stored block: version, then the numbers and flags, then the text and
// byte fields. Type is stored from version 2 on, TurnType from version 3.
// Sets every setting to its default first, so a field that an older block
// lacks keeps its default; values are taken as stored, without holding them
// in range.
gui::BlockResult ParseTemplateBlock(std::span<const uint8_t> block, TemplateSettings& settings);

// Writes the fields that the given version holds, under that version number.
std::vector<uint8_t> SerializeTemplateBlock(const TemplateSettings& settings,
                                            uint32_t version = kNewestTemplateBlockVersion);

// Writes one setting by its number (TemplateSetting), converting the value to
// the setting's kind and holding numbers in their ranges: TrendDepth and
// Alpha 0..100, Angle -360..360, TurnType 0..3, GifDelay, Zoom and ExistTime
// 0 or more. The picture is only stored: decoding it is the caller's, once,
// when it is written. False for a number that names no template setting.
bool WriteTemplateSetting(TemplateSettings& settings, int32_t number,
                          const gui::SettingValue& value);

}  // namespace cartoon

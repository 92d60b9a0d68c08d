// The own settings of a CartoonObject (a sprite template, and each object made
// from one), numbered after the eight common settings, with their defaults,
// and their stored block. Settings and fields carry the library's own English
// names (TextColor, TransparentColor); the code's own names spell colour.
#pragma once

#include <cstdint>
#include <string>

#include "gui/setting_value.h"
#include "gui/settings_block.h"

namespace cartoon {

// "翻转": 0 none, 1 left-right, 2 top-bottom, 3 both.
enum class TurnType : int32_t { None = 0, LeftRight = 1, TopBottom = 2, Both = 3 };

inline constexpr uint32_t kNoTransparentColour = 0xFF000000;

struct TemplateSettings {
  std::string text;
  gui::Bytes font;  // a LOGFONTA when present
  uint32_t textColor = 0;
  gui::Bytes picture;  // as written; the decoded form lives with the template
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
  gui::Bytes createSound;
  gui::Bytes destroySound;
  bool collideAllowed = false;
  gui::Bytes collidedSound;
  int32_t type = 0;

  bool operator==(const TemplateSettings&) const = default;
};

// The stored block, in its order: the numbers and flags, then the text and
// byte fields. Type comes with version 2, TurnType with version 3. A setting
// written by number is held in its range (a number with only a lower bound
// is 0 or more); a stored one is taken as it is.
inline constexpr gui::BlockField<TemplateSettings> kTemplateFields[] = {
    gui::ColourField(10, gui::kEveryVersion, &TemplateSettings::textColor),
    gui::FlagField(12, gui::kEveryVersion, &TemplateSettings::autoGetTransColor),
    gui::ColourField(13, gui::kEveryVersion, &TemplateSettings::transparentColor),
    gui::NumberField(20, gui::kEveryVersion, &TemplateSettings::alpha, 0, 100),
    gui::NumberField(21, gui::kEveryVersion, &TemplateSettings::zoom, 0),
    gui::FlagField(14, gui::kEveryVersion, &TemplateSettings::playGif),
    gui::NumberField(15, gui::kEveryVersion, &TemplateSettings::gifDelay, 0),
    gui::NumberField(16, gui::kEveryVersion, &TemplateSettings::gifAutoDestroy),
    gui::ColourField(17, gui::kEveryVersion, &TemplateSettings::trendColor),
    gui::NumberField(18, gui::kEveryVersion, &TemplateSettings::trendDepth, 0, 100),
    gui::NumberField(19, gui::kEveryVersion, &TemplateSettings::light),
    gui::NumberField(22, gui::kEveryVersion, &TemplateSettings::layer),
    gui::NumberField(23, gui::kEveryVersion, &TemplateSettings::angle, -360, 360),
    gui::FlagField(24, gui::kEveryVersion, &TemplateSettings::rotateFollow),
    gui::NumberField(26, gui::kEveryVersion, &TemplateSettings::existTime, 0),
    gui::FlagField(29, gui::kEveryVersion, &TemplateSettings::collideAllowed),
    gui::NumberField(31, 2, &TemplateSettings::type),
    gui::NumberField(25, 3, &TemplateSettings::turnType, 0, 3),
    gui::TextField(8, gui::kEveryVersion, &TemplateSettings::text),
    gui::BytesField(9, gui::kEveryVersion, &TemplateSettings::font),
    gui::BytesField(11, gui::kEveryVersion, &TemplateSettings::picture),
    gui::BytesField(27, gui::kEveryVersion, &TemplateSettings::createSound),
    gui::BytesField(28, gui::kEveryVersion, &TemplateSettings::destroySound),
    gui::BytesField(30, gui::kEveryVersion, &TemplateSettings::collidedSound),
};
inline constexpr gui::BlockFormat<TemplateSettings> kTemplateBlock{3, kTemplateFields};

// "图片": writing it stores the bytes as they are; decoding them is the
// template's, once, when they are written.
inline constexpr int32_t kPictureSetting =
    gui::SettingNumber(kTemplateBlock, &TemplateSettings::picture);

}  // namespace cartoon

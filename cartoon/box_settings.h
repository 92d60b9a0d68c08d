// The own settings of a CartoonBox (an animation box, such as the program's
// stage), numbered after the eight common settings, with their defaults, and
// their stored block. Settings and fields carry the library's own English
// names (BackColor, PenColor); the code's own names spell colour.
#pragma once

#include <cstdint>

#include "gui/setting_value.h"
#include "gui/settings_block.h"
#include "gui/window_settings.h"

namespace cartoon {

struct BoxSettings {
  int32_t border = 0;                        // 0 none; 1-5 sunken, raised and framed kinds
  uint32_t backColor = gui::kDefaultColour;  // COLORREF; the default is button face
  gui::Bytes pic;                            // background picture, as written
  int32_t picDrawMode = 0;                   // 0 top-left, 1 scaled, 2 centred, 3 tiled
  // Pen, brush, text colours and font for drawing commands in the box.
  int32_t penStyle = 1;
  int32_t drawRop2 = 12;
  int32_t penWidth = 0;
  uint32_t penColor = 0;
  int32_t brushStyle = 1;
  uint32_t brushColor = 0x00FFFFFF;
  uint32_t textColor = 0;
  uint32_t textBackColor = gui::kDefaultColour;
  gui::Bytes font;  // a LOGFONTA when present

  bool operator==(const BoxSettings&) const = default;
};

// The stored block, in its order, which is not the order of the setting
// numbers: the pen, brush and text settings and the font come with version 2,
// and the background picture is last.
inline constexpr gui::BlockField<BoxSettings> kBoxFields[] = {
    gui::NumberField(8, gui::kEveryVersion, &BoxSettings::border),
    gui::ColourField(9, gui::kEveryVersion, &BoxSettings::backColor),
    gui::NumberField(11, gui::kEveryVersion, &BoxSettings::picDrawMode),
    gui::NumberField(12, 2, &BoxSettings::penStyle),
    gui::NumberField(13, 2, &BoxSettings::drawRop2),
    gui::NumberField(14, 2, &BoxSettings::penWidth),
    gui::ColourField(15, 2, &BoxSettings::penColor),
    gui::NumberField(16, 2, &BoxSettings::brushStyle),
    gui::ColourField(17, 2, &BoxSettings::brushColor),
    gui::ColourField(18, 2, &BoxSettings::textColor),
    gui::ColourField(19, 2, &BoxSettings::textBackColor),
    gui::BytesField(20, 2, &BoxSettings::font),
    gui::BytesField(10, gui::kEveryVersion, &BoxSettings::pic),
};
inline constexpr gui::BlockFormat<BoxSettings> kBoxBlock{2, kBoxFields};

}  // namespace cartoon

// The own settings of a CartoonBox (the stage), numbered after the eight
// common settings, with their defaults, and their stored block. Settings and
// fields carry the library's own English names (BackColor, PenColor); the
// code's own names spell colour.
#pragma once

#include <cstdint>

#include "gui/setting_value.h"
#include "gui/settings_block.h"
#include "gui/window_settings.h"

namespace cartoon {

struct StageSettings {
  int32_t border = 0;                        // 0 none; 1-5 sunken, raised and framed kinds
  uint32_t backColor = gui::kDefaultColour;  // COLORREF; the default is button face
  gui::Bytes pic;                            // background picture, as written
  int32_t picDrawMode = 0;                   // 0 top-left, 1 scaled, 2 centred, 3 tiled
  // Pen, brush, text colours and font for drawing commands on the stage.
  int32_t penStyle = 1;
  int32_t drawRop2 = 12;
  int32_t penWidth = 0;
  uint32_t penColor = 0;
  int32_t brushStyle = 1;
  uint32_t brushColor = 0x00FFFFFF;
  uint32_t textColor = 0;
  uint32_t textBackColor = gui::kDefaultColour;
  gui::Bytes font;  // a LOGFONTA when present

  bool operator==(const StageSettings&) const = default;
};

// The stored block, in its order, which is not the order of the setting
// numbers: the pen, brush and text settings and the font come with version 2,
// and the background picture is last.
inline constexpr gui::BlockField<StageSettings> kStageFields[] = {
    gui::NumberField(8, gui::kEveryVersion, &StageSettings::border),
    gui::ColourField(9, gui::kEveryVersion, &StageSettings::backColor),
    gui::NumberField(11, gui::kEveryVersion, &StageSettings::picDrawMode),
    gui::NumberField(12, 2, &StageSettings::penStyle),
    gui::NumberField(13, 2, &StageSettings::drawRop2),
    gui::NumberField(14, 2, &StageSettings::penWidth),
    gui::ColourField(15, 2, &StageSettings::penColor),
    gui::NumberField(16, 2, &StageSettings::brushStyle),
    gui::ColourField(17, 2, &StageSettings::brushColor),
    gui::ColourField(18, 2, &StageSettings::textColor),
    gui::ColourField(19, 2, &StageSettings::textBackColor),
    gui::BytesField(20, 2, &StageSettings::font),
    gui::BytesField(10, gui::kEveryVersion, &StageSettings::pic),
};
inline constexpr gui::BlockFormat<StageSettings> kStageBlock{2, kStageFields};

}  // namespace cartoon

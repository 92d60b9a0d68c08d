// The own settings of a CartoonBox (the stage), numbered after the eight
// common settings, with their defaults, and their stored block. Settings and
// fields carry the library's own English names (BackColor, PenColor); the
// code's own names spell colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gui/setting_value.h"
#include "gui/window_settings.h"

namespace cartoon {

enum class StageSetting : int32_t {
  Border = 8,
  BackColor = 9,
  Pic = 10,
  PicDrawMode = 11,
  PenStyle = 12,
  DrawRop2 = 13,
  PenWidth = 14,
  PenColor = 15,
  BrushStyle = 16,
  BrushColor = 17,
  TextColor = 18,
  TextBackColor = 19,
  Font = 20,
};

inline constexpr uint32_t kNewestStageBlockVersion = 2;

struct StageSettings {
  int32_t border = 0;                        // 0 none; 1-5 sunken, raised and framed kinds
  uint32_t backColor = gui::kDefaultColour;  // COLORREF; the default is button face
  std::vector<uint8_t> pic;                  // background picture, as written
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
  std::vector<uint8_t> font;  // a LOGFONTA when present

  bool operator==(const StageSettings&) const = default;
};

// The stored block: version, border, BackColor, PicDrawMode, then from
// version 2 on the pen, brush and text settings and the font, and last the
// background picture. Its order is not the order of the setting numbers.
// Sets every setting to its default first, so a field that an older block
// lacks keeps its default.
gui::BlockResult ParseStageBlock(std::span<const uint8_t> block, StageSettings& settings);

// Writes the fields that the given version holds, under that version number.
std::vector<uint8_t> SerializeStageBlock(const StageSettings& settings,
                                         uint32_t version = kNewestStageBlockVersion);

// Writes one setting by its number (StageSetting), converting the value to the
// setting's kind. False for a number that names no stage setting.
bool WriteStageSetting(StageSettings& settings, int32_t number, const gui::SettingValue& value);

}  // namespace cartoon

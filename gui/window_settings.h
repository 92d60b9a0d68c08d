// The settings block of a window unit: 24 fields after the version word, the
// later ones present only from the block version that brought them in. The
// window's settings are read when it is loaded and never written by number.
#pragma once

#include <cstdint>
#include <string>

#include "gui/setting_value.h"
#include "gui/settings_block.h"

namespace gui {

inline constexpr uint32_t kDefaultColour = 0xFF000000;  // the system's button-face colour

// Defaults are what the runtime gives a new window; a field missing from an
// older block keeps its default.
struct WindowSettings {
  int32_t borderStyle = 2;  // 0: none; 1-6: framed kinds
  int32_t backgroundPicturePlacing = 1;
  uint32_t backgroundColour = kDefaultColour;
  bool maximizeButton = false;
  bool minimizeButton = true;
  bool controlBox = true;
  int32_t startPosition = 1;  // 0 stored, 1 centred, 2 minimized, 3 maximized
  bool movable = true;
  int32_t musicPlayMode = 0;
  bool enterMovesFocus = false;
  bool escCloses = true;
  bool f1OpensHelp = false;
  int32_t helpContext = 0;
  bool showInTaskbar = true;
  bool dragFromAnywhere = false;
  int32_t outline = 0;  // 0: rectangular; 1-29: other outlines
  bool alwaysOnTop = false;
  bool captionKeptActive = false;
  std::string className;  // empty: the runtime's default class
  Bytes backgroundPicture;
  Bytes icon;  // empty: the application icon
  Bytes backgroundMusic;
  std::string title;
  std::string helpFile;

  bool operator==(const WindowSettings&) const = default;
};

// In stored order; the version word comes first.
inline constexpr BlockField<WindowSettings> kWindowFields[] = {
    NumberField(kStoredOnly, kEveryVersion, &WindowSettings::borderStyle),
    NumberField(kStoredOnly, kEveryVersion, &WindowSettings::backgroundPicturePlacing),
    ColourField(kStoredOnly, kEveryVersion, &WindowSettings::backgroundColour),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::maximizeButton),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::minimizeButton),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::controlBox),
    NumberField(kStoredOnly, kEveryVersion, &WindowSettings::startPosition),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::movable),
    NumberField(kStoredOnly, kEveryVersion, &WindowSettings::musicPlayMode),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::enterMovesFocus),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::escCloses),
    FlagField(kStoredOnly, kEveryVersion, &WindowSettings::f1OpensHelp),
    NumberField(kStoredOnly, kEveryVersion, &WindowSettings::helpContext),
    FlagField(kStoredOnly, 2, &WindowSettings::showInTaskbar),
    FlagField(kStoredOnly, 3, &WindowSettings::dragFromAnywhere),
    NumberField(kStoredOnly, 3, &WindowSettings::outline),
    FlagField(kStoredOnly, 4, &WindowSettings::alwaysOnTop),
    FlagField(kStoredOnly, 5, &WindowSettings::captionKeptActive),
    TextField(kStoredOnly, 6, &WindowSettings::className),
    BytesField(kStoredOnly, kEveryVersion, &WindowSettings::backgroundPicture),
    BytesField(kStoredOnly, kEveryVersion, &WindowSettings::icon),
    BytesField(kStoredOnly, kEveryVersion, &WindowSettings::backgroundMusic),
    TextField(kStoredOnly, kEveryVersion, &WindowSettings::title),
    TextField(kStoredOnly, kEveryVersion, &WindowSettings::helpFile),
};
inline constexpr BlockFormat<WindowSettings> kWindowBlock{6, kWindowFields};

}  // namespace gui

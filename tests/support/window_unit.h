// The record of a frameless 275 x 134 window, the shape of the main window,
// for the Windows tests that run as programs of the runtime.
#pragma once

#include <cstdint>

#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace testing_win {

inline gui::UnitRecord FramelessWindowUnit(uint32_t id, bool visible) {
  gui::UnitRecord window;
  window.id = id;
  window.type = gui::kWindowUnitType;
  window.width = 275;
  window.height = 134;
  window.flags = visible ? gui::kUnitVisible : 0;
  gui::WindowSettings settings;
  settings.borderStyle = 0;
  window.settings = gui::SerializeSettingsBlock(gui::kWindowBlock, settings);
  return window;
}

}  // namespace testing_win

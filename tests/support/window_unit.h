// The record of a frameless window of the main window's size,
// for the Windows tests that run as programs of the runtime.
#pragma once

#include <cstdint>

#include "app/main_window.h"
#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace testing_win {

inline gui::UnitRecord FramelessWindowUnit(uint32_t id, bool visible) {
  gui::UnitRecord window;
  window.id = id;
  window.type = gui::kWindowUnitType;
  window.width = app::kMainWindowWidth;
  window.height = app::kMainWindowHeight;
  window.flags = visible ? gui::kUnitVisible : 0;
  gui::WindowSettings settings;
  settings.borderStyle = 0;
  window.settings = gui::SerializeSettingsBlock(gui::kWindowBlock, settings);
  return window;
}

}  // namespace testing_win

#include "app/start_place_win.h"

#include "app/colour_key_win.h"
#include "app/main_window.h"
#include "gui/top_level_window_win.h"
#include "gui/unit_settings_win.h"

namespace app {

void ShowKeyedAtTheStart() {
  HWND window = gui::NativeHandle(kMainWindow);
  gui::SizeKeyedWindowInWholeTiles(window);
  const bool keyedFirst = gui::ParkWhereNoScreenIsUntilKeyed(window);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Visible, true);
  if (keyedFirst) SetColourKey(window, kColourKey);
  // Moved with no event pass between.
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Left, kStartLeft);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Top, kStartTop);
  if (!keyedFirst) SetColourKey(window, kColourKey);
}

}  // namespace app

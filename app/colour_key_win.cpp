#include "app/colour_key_win.h"

#include "gui/external_function_table_win.h"
#include "gui/top_level_window_win.h"

namespace app {

void SetColourKey(HWND window, COLORREF colour) {
  ExternalFunctionTable::SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
  gui::KeyLayeredWindow(window, [window, colour] {
    ExternalFunctionTable::SetLayeredWindowAttributes(window, colour, 255, LWA_COLORKEY);
  });
}

}  // namespace app

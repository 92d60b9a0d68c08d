/*
 * Makes the window layered before giving it the colour key, which Windows refuses on other
 * windows.
 */
#include "app/colour_key_win.h"

#include "gui/external_function_table_win.h"
#include "gui/host_system_win.h"

namespace app {

void SetColourKey(HWND window, COLORREF colour) {
  ExternalFunctionTable::SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
  gui::SetLayeredColourKey(window, colour);
}

}  // namespace app

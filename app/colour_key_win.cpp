#include "app/colour_key_win.h"

#include "gui/external_function_table_win.h"
#include "gui/host_system_win.h"

namespace app {

void SetColourKey(HWND window, COLORREF colour) {
  ExternalFunctionTable::SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
  // Once the key is set the window can no longer be drawn otherwise.
  gui::RemakeShapedBeforeTheKey(window);
  ExternalFunctionTable::SetLayeredWindowAttributes(window, colour, 255, LWA_COLORKEY);
}

}  // namespace app

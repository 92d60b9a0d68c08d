#include "app/colour_key.h"

#include "app/external_function_table.h"

namespace app {

void SetColourKey(HWND window, COLORREF colour) {
  ExternalFunctionTable::SetWindowLongA(window, GWL_EXSTYLE, WS_EX_LAYERED);
  ExternalFunctionTable::SetLayeredWindowAttributes(window, colour, 255, LWA_COLORKEY);
}

}  // namespace app

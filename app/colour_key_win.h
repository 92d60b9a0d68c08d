// Making a window's background colour see-through.
#pragma once

#include <windows.h>

namespace app {

// Every pixel of exactly that colour is not drawn, and mouse input there goes
// to whatever lies below. The window's extended styles are replaced by the
// layered style alone; the topmost state stays, since only SetWindowPos changes it.
void SetColourKey(HWND window, COLORREF colour);

}  // namespace app

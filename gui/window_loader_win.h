// Loading a window from the stored definition, and the runtime's ordinary
// message loop.
#pragma once

#include <windows.h>

#include <cstdint>

namespace gui {

enum class LoadMode { Modeless, Modal };

// Loads a window from the definition. In modal mode the owner is ignored, the
// runtime's invisible tool window owns the window, and the call returns only
// once the window is gone. False when the load failed.
bool LoadWindow(uint32_t windowId, HWND owner, LoadMode mode);

// The runtime's ordinary message loop: returns at once when no window of the
// program exists, otherwise dispatches until a quit message or the last window closes.
void RunMessageLoop();

}  // namespace gui

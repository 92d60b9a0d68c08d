// Loading a window from the stored definition.
#pragma once

#include <windows.h>

#include <cstdint>

namespace gui {

enum class LoadMode { Modeless, Modal };

// Loads a window from the definition. In modal mode the owner is ignored, the
// runtime's invisible tool window owns the window, and the call returns only
// once the window is gone. False when the load failed.
bool LoadWindow(uint32_t windowId, HWND owner, LoadMode mode);

}  // namespace gui

// The hop walker on the real main window, the last step of start-up.
// Windows only.
#pragma once

#include <cstdint>

namespace app {

// Walks MainWindow across the primary screen for as long as it exists.
// spriteId is the program-wide id of the live sprite; every turn replaces it.
// Returns only once the window is gone or a quit request waits, so that the
// program can then end cleanly.
void HopWalker(int32_t& spriteId);

}  // namespace app

// MainWindow, its stage and the pumping delay as the hop walker's world, and
// the walk over it that is the last step of start-up.
#pragma once

#include <cstdint>

namespace app {

// Runs the hop walker on MainWindow, across the primary screen for as long as
// the window exists. spriteId is the program-wide id of the live sprite;
// every turn replaces it. Returns only once the window is gone or a quit
// request waits, so that the program can then end cleanly.
void WalkMainWindow(int32_t& spriteId);

}  // namespace app

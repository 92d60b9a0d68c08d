// MainWindow, its stage and the pumping delay as the hop walker's world, and
// the walk over it that is the last step of start-up. Windows only.
#pragma once

#include <cstdint>

#include "motion/hop_walker.h"

namespace app {

// Makes the live sprite, visible at the stage's top-left corner, from the
// template that faces the given way, and returns its id: the first one at
// start and every one after a turn.
int32_t CreateSpriteFacing(motion::HopDirection facing);

// Runs the hop walker on MainWindow, across the primary screen for as long as
// the window exists. spriteId is the program-wide id of the live sprite;
// every turn replaces it. Returns only once the window is gone or a quit
// request waits, so that the program can then end cleanly.
void WalkMainWindow(int32_t& spriteId);

}  // namespace app

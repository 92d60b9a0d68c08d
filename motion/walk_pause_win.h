// The pause between two steps of the walk on a window of the program: the
// pumping delay, then whether the walk may go on.
#pragma once

#include <cstdint>

#include "gui/unit_ref.h"
#include "motion/hop_walker.h"

namespace motion {

// Pauses for the interval, then says whether the walk may go on.
PauseResult PauseTheWalk(gui::UnitRef window, int32_t intervalMs);

// StopWalking once the window is gone or the latest event pass stopped at a
// quit request. It looks at no queue, so input that came in as the pause
// ended still wakes the next pause.
PauseResult WalkOnAfterPause(gui::UnitRef window);

}  // namespace motion

// Waiting without stopping the program: the only place where window messages
// are dispatched once the hop walker runs.
#pragma once

#include <cstdint>

#include "motion/pause_timer.h"

namespace motion {

// Returns once the interval (milliseconds) has passed, running one event pass
// of the GUI runtime each time new input arrives meanwhile. Event handlers
// therefore run inside this call. A handler that is still running at the due
// time makes the call return as soon as that pass has finished.
void PumpingDelay(int32_t intervalMs);

// The same, with its timer from the given source rather than the program's.
void PumpingDelay(int32_t intervalMs, PauseTimerSource& timers);

}  // namespace motion

// The pause timers on Windows: the system's timers through the program's
// table of external functions, and the one source that the program's pauses
// take their timers from.
#pragma once

#include "motion/pause_timer.h"

namespace motion {

// Timers made with CreateWaitableTimerExW (high resolution) or
// CreateWaitableTimerA, and the clock's resolution set with timeBeginPeriod.
TimerSystem& WindowsTimerSystem();

// The source of every pause of the program, settled on the first.
PauseTimerSource& ProgramPauseTimers();

}  // namespace motion

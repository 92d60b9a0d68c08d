// The pause timers on Windows: the system's timers through the program's
// table of external functions, and the one source that the program's pauses
// take their timers from.
#pragma once

#include <cstdint>
#include <memory>

#include "motion/pause_timer.h"

namespace motion {

// Makes a waitable timer with CreateWaitableTimerExW's flags, or gives null
// with the reason in GetLastError.
using FlaggedTimerMaker = TimerSystem::Timer (*)(uint32_t flags);

// Timers made with CreateWaitableTimerExW (high resolution) or
// CreateWaitableTimerA, and the clock's resolution set with timeBeginPeriod.
// A refusal of the high-resolution kind is answered by its error
// (AnswerToRefusal).
TimerSystem& WindowsTimerSystem();

// The same timers, but with the high-resolution kind asked of another maker:
// for a test that must see how a refusal is answered.
std::unique_ptr<TimerSystem> WindowsTimersAskingOf(FlaggedTimerMaker makeHighResolution);

// The source of every pause of the program, settled on the first.
PauseTimerSource& ProgramPauseTimers();

}  // namespace motion

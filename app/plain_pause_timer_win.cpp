// Linked into deskhop_plain_timer only, never shipped: the same program with
// its pauses settled on the plain waitable timer at a raised clock
// resolution, the way older systems run it, so that the two kinds can be
// measured side by side on one system.
#include "motion/pause_timer_win.h"

namespace {

// Runs before the program's entry, and so before its first pause.
[[maybe_unused]] const bool kPlainTimerSettled =
    (motion::ProgramPauseTimers().Use(motion::PauseTimerKind::Plain), true);

}  // namespace

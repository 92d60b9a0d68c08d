#include "motion/walk_pause_win.h"

#include "gui/message_loops_win.h"
#include "gui/unit_settings_win.h"
#include "motion/pumping_delay_win.h"

namespace motion {

PauseResult PauseTheWalk(gui::UnitRef window, int32_t intervalMs) {
  PumpingDelay(intervalMs);
  return WalkOnAfterPause(window);
}

PauseResult WalkOnAfterPause(gui::UnitRef window) {
  // A closed window (Esc, or any close the system delivers) has taken the
  // stage with it, so the next move or turn would reach units that no longer
  // exist; a quit request is never served while the walker holds the thread.
  // Either way, stopping here lets the program end cleanly.
  if (!gui::NativeHandle(window) || gui::LastPassStoppedAtQuit()) return PauseResult::StopWalking;
  return PauseResult::KeepWalking;
}

}  // namespace motion

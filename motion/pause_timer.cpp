#include "motion/pause_timer.h"

namespace motion {

TimerSystem::Timer PauseTimerSource::MakeTimer() {
  if (kind_ != PauseTimerKind::Plain) {
    TimerSystem::Timer timer = nullptr;
    switch (system_.MakeHighResolutionTimer(timer)) {
      case HighResolutionAnswer::Made:
        kind_ = PauseTimerKind::HighResolution;
        return timer;
      case HighResolutionAnswer::FlagRefused:
      case HighResolutionAnswer::NotAvailable:
        if (!kind_) kind_ = PauseTimerKind::Plain;
        break;
      case HighResolutionAnswer::Failed:
        // Out of handles, say: this pause makes do with a plain timer, and
        // the next one asks again.
        break;
    }
  }
  if (kind_ == PauseTimerKind::Plain && resolution_ == Resolution::NotRaised)
    resolution_ = system_.RaiseClockResolution() ? Resolution::Raised : Resolution::CannotRaise;
  return system_.MakePlainTimer();
}

void PauseTimerSource::EndPauses() {
  if (resolution_ != Resolution::Raised) return;
  system_.RestoreClockResolution();
  resolution_ = Resolution::NotRaised;
}

}  // namespace motion

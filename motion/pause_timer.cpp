#include "motion/pause_timer.h"

namespace motion {

HighResolutionAnswer AnswerToRefusal(uint32_t lastError) {
  // Systems before the flag refuse it as a bad parameter, but an error that
  // is not one of want says as much about the system: asking again at every
  // pause would only keep the pauses on a plain timer without the raised
  // clock resolution.
  namespace error = windows_error;
  switch (lastError) {
    case error::kNotEnoughMemory:
    case error::kOutOfMemory:
    case error::kNoSystemResources:
    case error::kNonpagedSystemResources:
    case error::kPagedSystemResources:
    case error::kWorkingSetQuota:
    case error::kPagefileQuota:
    case error::kCommitmentLimit:
    case error::kNotEnoughQuota:
      return HighResolutionAnswer::OutOfResources;
    default:
      return HighResolutionAnswer::FlagRefused;
  }
}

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
      case HighResolutionAnswer::OutOfResources:
        // This pause makes do with a plain timer, and the next one asks
        // again.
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

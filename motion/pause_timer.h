// Which kind of waitable timer the pumping delay's pauses use, chosen once on
// the first pause. It sees the system only through TimerSystem, so the choice
// itself is plain logic that runs anywhere.
//
// A timer of the plain kind fires on the system clock's tick, 15.625 ms by
// default, which would stretch every 10 ms pause by half; a high-resolution
// timer fires on time. Where the system refuses the high-resolution kind, the
// plain kind is used and the process raises the clock's resolution to 1 ms
// for as long as it pauses.
#pragma once

#include <optional>

namespace motion {

enum class PauseTimerKind { HighResolution, Plain };

// What asking the system for a high-resolution timer came to.
enum class HighResolutionAnswer {
  Made,
  FlagRefused,   // a system older than the flag
  NotAvailable,  // the function cannot be bound
  Failed,        // any other failure, which says nothing about the system
};

// The system's side: making timers and the clock's resolution.
class TimerSystem {
 public:
  using Timer = void*;  // a handle; null when none could be made

  virtual ~TimerSystem() = default;
  // Sets timer when the answer is Made.
  virtual HighResolutionAnswer MakeHighResolutionTimer(Timer& timer) = 0;
  virtual Timer MakePlainTimer() = 0;
  // Raises the system timer resolution to 1 ms; false when it cannot.
  virtual bool RaiseClockResolution() = 0;
  // Gives back what RaiseClockResolution raised.
  virtual void RestoreClockResolution() = 0;
};

// Makes each pause's timer, of the kind settled on the first call.
class PauseTimerSource {
 public:
  explicit PauseTimerSource(TimerSystem& system) : system_(system) {}

  // Settles the kind ahead of the first timer, for a build or a test that
  // must run one way.
  void Use(PauseTimerKind kind) { kind_ = kind; }

  // A new timer for one pause, which the caller closes. The first call
  // settles the kind unless Use did; a timer that cannot be made of the
  // settled kind is made plain.
  TimerSystem::Timer MakeTimer();

  // The pauses are over: gives back a raised clock resolution. A later timer
  // of the plain kind raises it again.
  void EndPauses();

  // Empty until the kind is settled.
  std::optional<PauseTimerKind> kind() const { return kind_; }

 private:
  enum class Resolution { NotRaised, Raised, CannotRaise };

  TimerSystem& system_;
  std::optional<PauseTimerKind> kind_;
  Resolution resolution_ = Resolution::NotRaised;
};

}  // namespace motion

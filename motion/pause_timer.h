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

#include <cstdint>
#include <optional>

namespace motion {

enum class PauseTimerKind { HighResolution, Plain };

// What asking the system for a high-resolution timer came to. The first
// two refusals are for good: the pauses settle on the plain kind. The last
// is for now: this pause makes do with a plain timer and the next one asks
// again.
enum class HighResolutionAnswer {
  Made,
  FlagRefused,     // the system has no timers of that kind
  NotAvailable,    // the function cannot be bound
  OutOfResources,  // memory, handles or quota, which says nothing about the system
};

// The Windows error numbers (GetLastError) that say the system is short of
// memory, handles or quota; pause_timer_win.cpp checks them against the
// system headers.
namespace windows_error {
inline constexpr uint32_t kNotEnoughMemory = 8;             // ERROR_NOT_ENOUGH_MEMORY
inline constexpr uint32_t kOutOfMemory = 14;                // ERROR_OUTOFMEMORY
inline constexpr uint32_t kNoSystemResources = 1450;        // ERROR_NO_SYSTEM_RESOURCES
inline constexpr uint32_t kNonpagedSystemResources = 1451;  // ERROR_NONPAGED_SYSTEM_RESOURCES
inline constexpr uint32_t kPagedSystemResources = 1452;     // ERROR_PAGED_SYSTEM_RESOURCES
inline constexpr uint32_t kWorkingSetQuota = 1453;          // ERROR_WORKING_SET_QUOTA
inline constexpr uint32_t kPagefileQuota = 1454;            // ERROR_PAGEFILE_QUOTA
inline constexpr uint32_t kCommitmentLimit = 1455;          // ERROR_COMMITMENT_LIMIT
inline constexpr uint32_t kNotEnoughQuota = 1816;           // ERROR_NOT_ENOUGH_QUOTA
}  // namespace windows_error

// What a refusal of the high-resolution flag says, by the error it came
// with: OutOfResources for the errors of want, FlagRefused for any other.
HighResolutionAnswer AnswerToRefusal(uint32_t lastError);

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

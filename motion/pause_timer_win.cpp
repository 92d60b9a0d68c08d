/*
 * Supplies the pause logic with real Windows timers and clock resolution calls, reached through
 * functions bound by name. One program-wide timer system sits beneath one program-wide source, so
 * the kind settled at one pause holds for later ones. Refusals of a high-resolution timer go
 * through AnswerToRefusal, which tells a passing shortage from a lasting no.
 */
#include "motion/pause_timer_win.h"

#include <windows.h>
// The timer resolution calls; this header wants windows.h before it.
#include <mmsystem.h>

#include "gui/external_function_table_win.h"

namespace motion {
namespace {

// A wrong number would make AnswerToRefusal take a passing shortage for a lasting refusal, so a
// mismatch stops the build.
static_assert(windows_error::kNotEnoughMemory == ERROR_NOT_ENOUGH_MEMORY);
static_assert(windows_error::kOutOfMemory == ERROR_OUTOFMEMORY);
static_assert(windows_error::kNoSystemResources == ERROR_NO_SYSTEM_RESOURCES);
static_assert(windows_error::kNonpagedSystemResources == ERROR_NONPAGED_SYSTEM_RESOURCES);
static_assert(windows_error::kPagedSystemResources == ERROR_PAGED_SYSTEM_RESOURCES);
static_assert(windows_error::kWorkingSetQuota == ERROR_WORKING_SET_QUOTA);
static_assert(windows_error::kPagefileQuota == ERROR_PAGEFILE_QUOTA);
static_assert(windows_error::kCommitmentLimit == ERROR_COMMITMENT_LIMIT);
static_assert(windows_error::kNotEnoughQuota == ERROR_NOT_ENOUGH_QUOTA);

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which the system headers here lack.
constexpr DWORD kHighResolutionTimerFlag = 0x00000002;
// Windows wants timeEndPeriod given the same period as timeBeginPeriod, so both calls take this
// constant.
constexpr UINT kClockResolutionMs = 1;

TimerSystem::Timer MakeWithCreateWaitableTimerExW(uint32_t flags) {
  return ExternalFunctionTable::CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

// Both kinds are auto-reset timers: once one has fired it stays signalled
// until a wait sees it.
class WindowsTimers final : public TimerSystem {
 public:
  explicit WindowsTimers(FlaggedTimerMaker makeHighResolution)
      : makeHighResolution_(makeHighResolution) {}

  HighResolutionAnswer MakeHighResolutionTimer(Timer& timer) override {
    // Checked before the maker runs, so a maker passed in by a test is not reached either where
    // the function cannot be bound.
    if (!ExternalFunctionTable::CreateWaitableTimerExW.TryBind())
      return HighResolutionAnswer::NotAvailable;
    timer = makeHighResolution_(kHighResolutionTimerFlag);
    if (timer) return HighResolutionAnswer::Made;
    // The error is read straight after the failed call, since another system call in between could
    // overwrite it.
    return AnswerToRefusal(GetLastError());
  }

  Timer MakePlainTimer() override {
    // Without a name each call makes a new timer instead of opening an existing one.
    return ExternalFunctionTable::CreateWaitableTimerA(nullptr, FALSE, nullptr);
  }

  // Only a raise that can be matched by its end is made.
  bool RaiseClockResolution() override {
    if (!ExternalFunctionTable::timeBeginPeriod.TryBind() ||
        !ExternalFunctionTable::timeEndPeriod.TryBind())
      return false;
    return ExternalFunctionTable::timeBeginPeriod(kClockResolutionMs) == TIMERR_NOERROR;
  }

  void RestoreClockResolution() override {
    ExternalFunctionTable::timeEndPeriod(kClockResolutionMs);
  }

 private:
  FlaggedTimerMaker makeHighResolution_;
};

}  // namespace

TimerSystem& WindowsTimerSystem() {
  static WindowsTimers system(MakeWithCreateWaitableTimerExW);
  return system;
}

std::unique_ptr<TimerSystem> WindowsTimersAskingOf(FlaggedTimerMaker makeHighResolution) {
  return std::make_unique<WindowsTimers>(makeHighResolution);
}

PauseTimerSource& ProgramPauseTimers() {
  // The source keeps a reference to the timer system, which is constructed first here and
  // therefore destroyed after it.
  static PauseTimerSource source(WindowsTimerSystem());
  return source;
}

}  // namespace motion

// The Windows pause timers' answer to a refusal of the high-resolution kind,
// asked of a maker of the test's own that refuses with a chosen error.
#include "motion/pause_timer_win.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace motion {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION.
constexpr uint32_t kHighResolutionFlag = 0x00000002;

DWORD refusal = ERROR_SUCCESS;
uint32_t flagsAskedFor = 0;

TimerSystem::Timer RefusingMaker(uint32_t flags) {
  flagsAskedFor = flags;
  SetLastError(refusal);
  return nullptr;
}

TimerSystem::Timer MakingMaker(uint32_t flags) {
  flagsAskedFor = flags;
  return CreateWaitableTimerA(nullptr, FALSE, nullptr);
}

TEST(WindowsTimers, AnswerARefusalOfTheHighResolutionKindByItsError) {
  struct Case {
    DWORD error;
    HighResolutionAnswer answer;
  };
  // A want of memory or quota leaves the kind to be asked again; any other
  // refusal, a bad parameter or not, says that the system has no such timers.
  const Case cases[] = {
      {ERROR_INVALID_PARAMETER, HighResolutionAnswer::FlagRefused},
      {ERROR_ACCESS_DENIED, HighResolutionAnswer::FlagRefused},
      {ERROR_NOT_SUPPORTED, HighResolutionAnswer::FlagRefused},
      {ERROR_NOT_ENOUGH_MEMORY, HighResolutionAnswer::OutOfResources},
      {ERROR_NO_SYSTEM_RESOURCES, HighResolutionAnswer::OutOfResources},
      {ERROR_NOT_ENOUGH_QUOTA, HighResolutionAnswer::OutOfResources},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    refusal = c.error;
    flagsAskedFor = 0;
    TimerSystem::Timer timer = reinterpret_cast<TimerSystem::Timer>(1);
    EXPECT_EQ(WindowsTimersAskingOf(RefusingMaker)->MakeHighResolutionTimer(timer), c.answer);
    EXPECT_EQ(flagsAskedFor, kHighResolutionFlag);
    EXPECT_EQ(timer, nullptr);
  }
}

TEST(WindowsTimers, HandOnTheHighResolutionTimerThatIsMade) {
  TimerSystem::Timer timer = nullptr;
  EXPECT_EQ(WindowsTimersAskingOf(MakingMaker)->MakeHighResolutionTimer(timer),
            HighResolutionAnswer::Made);
  EXPECT_EQ(flagsAskedFor, kHighResolutionFlag);
  ASSERT_NE(timer, nullptr);
  CloseHandle(timer);
}

}  // namespace
}  // namespace motion

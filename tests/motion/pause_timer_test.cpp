// The choice of the pause timer's kind against a scripted system: the flag
// accepted, refused, or its function missing; a want of resources that
// decides nothing; a kind settled ahead; and the clock's resolution raised
// once and given back. And which refusals are which.
#include "motion/pause_timer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace motion {
namespace {

using Answer = HighResolutionAnswer;
using Kind = PauseTimerKind;

// Answers each request for a high-resolution timer with the next scripted
// answer (the last one repeats) and logs every call. Timers are numbered
// handles: high-resolution ones from 100, plain ones from 200.
class ScriptedSystem final : public TimerSystem {
 public:
  // The script needs at least one answer, since the index of the last one is size() - 1, which
  // wraps round for an empty list.
  ScriptedSystem(std::vector<Answer> answers, bool canRaise)
      : answers_(std::move(answers)), canRaise_(canRaise) {}

  Answer MakeHighResolutionTimer(Timer& timer) override {
    // The index stops at the last answer while the count of requests goes on. With two answers,
    // three requests read items 0, 1 and 1.
    const Answer answer = answers_[std::min(asked_++, answers_.size() - 1)];
    log.push_back("high");
    // Without Made the caller's timer is left untouched, so the source has to get its timer
    // elsewhere. The first handle made here is 101.
    if (answer == Answer::Made) timer = Handle(100 + ++highMade_);
    return answer;
  }
  Timer MakePlainTimer() override {
    log.push_back("plain");
    return Handle(200 + ++plainMade_);
  }
  // Logged even when the answer is no, so that a failed attempt shows in the log too.
  bool RaiseClockResolution() override {
    log.push_back("raise");
    return canRaise_;
  }
  void RestoreClockResolution() override { log.push_back("restore"); }

  // Dividing by 100 gives 1 for handles 100 to 199, which leaves room for 99 timers of this kind.
  // A null handle gives 0 and counts as neither kind.
  static bool IsHighResolution(Timer timer) { return Number(timer) / 100 == 1; }
  static bool IsPlain(Timer timer) { return Number(timer) / 100 == 2; }

  std::vector<std::string> log;

 private:
  // The handle is only a number in pointer form. Nothing here may dereference it or pass it to the
  // real system.
  static Timer Handle(uintptr_t n) { return reinterpret_cast<Timer>(n); }
  static uintptr_t Number(Timer timer) { return reinterpret_cast<uintptr_t>(timer); }

  std::vector<Answer> answers_;
  bool canRaise_;
  size_t asked_ = 0;
  int highMade_ = 0;
  int plainMade_ = 0;
};

using Log = std::vector<std::string>;

// A first answer of Made or FlagRefused settles the kind for the timers after it, while
// OutOfResources gives a plain timer for this once and leaves the question open. The log shows the
// difference: after a refusal "high" does not come again and "raise" comes once, but after a want
// of resources "high" is asked for again and the clock is not raised.
TEST(PauseTimerSource, SettlesOnTheFirstTimerAndKeepsToIt) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::optional<Kind> usedAhead;
    Log expectedLog;  // over three timers
    std::optional<Kind> expectedKind;
    int expectedHighResolutionTimers;
  };
  // In the last case the kind set ahead outlasts the refusals: each of the three timers asks, is
  // refused and falls back to a plain one, with no raise, and kind() still says HighResolution.
  const Case cases[] = {
      {"flag accepted", {Answer::Made}, {}, {"high", "high", "high"}, Kind::HighResolution, 3},
      {"flag refused",
       {Answer::FlagRefused},
       {},
       {"high", "raise", "plain", "plain", "plain"},
       Kind::Plain,
       0},
      {"function missing",
       {Answer::NotAvailable},
       {},
       {"high", "raise", "plain", "plain", "plain"},
       Kind::Plain,
       0},
      {"a want of resources decides nothing, the next timer asks again",
       {Answer::OutOfResources, Answer::Made},
       {},
       {"high", "plain", "high", "high"},
       Kind::HighResolution,
       2},
      {"a want of resources every time",
       {Answer::OutOfResources},
       {},
       {"high", "plain", "high", "plain", "high", "plain"},
       std::nullopt,
       0},
      {"plain settled ahead never asks for the flag",
       {Answer::Made},
       Kind::Plain,
       {"raise", "plain", "plain", "plain"},
       Kind::Plain,
       0},
      {"high resolution settled ahead on a system that refuses it",
       {Answer::FlagRefused},
       Kind::HighResolution,
       {"high", "plain", "high", "plain", "high", "plain"},
       Kind::HighResolution,
       0},
  };
  for (const Case& c : cases) {
    ScriptedSystem system(c.answers, true);
    PauseTimerSource source(system);
    // Has to come before the first MakeTimer, which could otherwise settle the kind itself.
    if (c.usedAhead) source.Use(*c.usedAhead);
    int highResolutionTimers = 0;
    for (int i = 0; i < 3; ++i) {
      TimerSystem::Timer timer = source.MakeTimer();
      // A refusal must never reach the caller as a missing timer: whatever the script answers, the
      // handle has to belong to one of the two kinds.
      EXPECT_TRUE(ScriptedSystem::IsHighResolution(timer) || ScriptedSystem::IsPlain(timer))
          << c.name;
      // The bool adds 1 or 0. The sum tells the timers really handed out from the kind reported,
      // which differ in the last case.
      highResolutionTimers += ScriptedSystem::IsHighResolution(timer);
    }
    EXPECT_EQ(system.log, c.expectedLog) << c.name;
    EXPECT_EQ(source.kind(), c.expectedKind) << c.name;
    EXPECT_EQ(highResolutionTimers, c.expectedHighResolutionTimers) << c.name;
  }
}

// The distinction matters because a refusal settles the source on plain timers for good, while a
// want of resources lets the next timer ask again. Error 0 counts as a refusal as well.
TEST(AnswerToRefusal, OnlyWantOfResourcesIsForNow) {
  namespace error = windows_error;
  struct Case {
    const char* name;
    uint32_t lastError;
    Answer expected;
  };
  const Case cases[] = {
      // The system has no such timer, however often it is asked.
      {"ERROR_INVALID_PARAMETER: a flag older systems do not know", 87, Answer::FlagRefused},
      {"ERROR_NOT_SUPPORTED", 50, Answer::FlagRefused},
      {"ERROR_CALL_NOT_IMPLEMENTED", 120, Answer::FlagRefused},
      {"ERROR_INVALID_FUNCTION", 1, Answer::FlagRefused},
      {"ERROR_ACCESS_DENIED", 5, Answer::FlagRefused},
      {"no error given", 0, Answer::FlagRefused},
      // Out of memory, handles or quota: a later pause may get one.
      {"not enough memory", error::kNotEnoughMemory, Answer::OutOfResources},
      {"out of memory", error::kOutOfMemory, Answer::OutOfResources},
      {"no system resources", error::kNoSystemResources, Answer::OutOfResources},
      {"nonpaged pool", error::kNonpagedSystemResources, Answer::OutOfResources},
      {"paged pool", error::kPagedSystemResources, Answer::OutOfResources},
      {"working set quota", error::kWorkingSetQuota, Answer::OutOfResources},
      {"pagefile quota", error::kPagefileQuota, Answer::OutOfResources},
      {"commitment limit", error::kCommitmentLimit, Answer::OutOfResources},
      {"quota", error::kNotEnoughQuota, Answer::OutOfResources},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerToRefusal(c.lastError), c.expected) << c.name;
}

// Building the source makes no call to the system; the first request comes with the first timer.
TEST(PauseTimerSource, NothingIsSettledBeforeTheFirstTimer) {
  ScriptedSystem system({Answer::Made}, true);
  PauseTimerSource source(system);
  EXPECT_EQ(source.kind(), std::nullopt);
  EXPECT_TRUE(system.log.empty());
}

// Only a raise that succeeded is given back, and the second EndPauses finds nothing left to
// restore.
TEST(PauseTimerSource, GivesBackARaisedResolutionOnceWhenThePausesEnd) {
  struct Case {
    const char* name;
    Answer answer;
    bool canRaise;
    Log expectedLog;  // a timer, the end, a second end, then a timer again
  };
  // In the first case the last timer raises the clock again but does not ask for "high", so ending
  // the pauses keeps the settled kind. In the second, the failed raise is neither restored nor
  // tried again for the later timer.
  const Case cases[] = {
      {"raised",
       Answer::FlagRefused,
       true,
       {"high", "raise", "plain", "restore", "raise", "plain"}},
      {"could not be raised", Answer::FlagRefused, false, {"high", "raise", "plain", "plain"}},
      {"never raised: high-resolution timers", Answer::Made, true, {"high", "high"}},
  };
  for (const Case& c : cases) {
    ScriptedSystem system({c.answer}, c.canRaise);
    PauseTimerSource source(system);
    source.MakeTimer();
    source.EndPauses();
    source.EndPauses();
    source.MakeTimer();
    EXPECT_EQ(system.log, c.expectedLog) << c.name;
  }
}

}  // namespace
}  // namespace motion

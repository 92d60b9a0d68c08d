// The pumping delay under Wine, on each kind of timer in turn: messages
// handled inside the call, a handler that outlasts the due time, a quit
// request left queued, a timer that cannot be made or armed, and no handle
// left behind. And the kind that the program's own pauses settle on here.
#include "motion/pumping_delay_win.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "gui/external_function_table_win.h"
#include "harness/win32_probe/process_handles_win.h"
#include "motion/pause_timer_win.h"

namespace motion {
namespace {

constexpr UINT kFirstNote = WM_APP + 1;
constexpr UINT kSecondNote = WM_APP + 2;
constexpr UINT kBlockingNote = WM_APP + 3;

// What the test window's procedure was sent, and whether PumpingDelay was
// running at the time.
struct Seen {
  UINT message;
  bool insideDelay;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{WM_APP+" << (s.message - WM_APP) << (s.insideDelay ? ", inside" : ", outside") << "}";
}

std::vector<Seen> seen;
bool insideDelay = false;
HANDLE firstNoteHandled = nullptr;
DWORD blockingHandlerMs = 0;
LARGE_INTEGER blockingHandlerEnded{};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message < WM_APP) return DefWindowProcA(hwnd, message, wParam, lParam);
  seen.push_back({message, insideDelay});
  if (message == kFirstNote) SetEvent(firstNoteHandled);
  if (message == kBlockingNote) {
    // Stands for a modal box that the user keeps open past the due time.
    Sleep(blockingHandlerMs);
    blockingHandlerEnded = Now();
  }
  return 0;
}

// How the timers that the delay is given fail.
enum class TimerFault {
  None,
  CannotMake,  // no timer can be made
  CannotArm,   // what is made is a handle that SetWaitableTimer refuses
};

// The system's timers, counted by kind, or with a fault. A handle that cannot
// be armed is an unsignalled event: a delay that waited on it would wait for
// ever, so the test can end that wait by setting neverFires.
class CountingTimers final : public TimerSystem {
 public:
  CountingTimers() : neverFires(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~CountingTimers() override { CloseHandle(neverFires); }

  HighResolutionAnswer MakeHighResolutionTimer(Timer& timer) override {
    if (fault == TimerFault::CannotMake) return HighResolutionAnswer::OutOfResources;
    if (fault == TimerFault::CannotArm) {
      timer = UnarmableTimer();
      return HighResolutionAnswer::Made;
    }
    const HighResolutionAnswer answer = WindowsTimerSystem().MakeHighResolutionTimer(timer);
    highResolutionMade += answer == HighResolutionAnswer::Made;
    return answer;
  }
  Timer MakePlainTimer() override {
    if (fault == TimerFault::CannotMake) return nullptr;
    if (fault == TimerFault::CannotArm) return UnarmableTimer();
    ++plainMade;
    return WindowsTimerSystem().MakePlainTimer();
  }
  bool RaiseClockResolution() override {
    ++raised;
    return WindowsTimerSystem().RaiseClockResolution();
  }
  void RestoreClockResolution() override { WindowsTimerSystem().RestoreClockResolution(); }

  TimerFault fault = TimerFault::None;
  HANDLE neverFires;
  int highResolutionMade = 0;
  int plainMade = 0;
  int raised = 0;

 private:
  // The delay closes what it is given, so each timer is a handle of its own.
  Timer UnarmableTimer() const {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), neverFires, GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
  }
};

std::string NameOf(const testing::TestParamInfo<PauseTimerKind>& info) {
  return info.param == PauseTimerKind::HighResolution ? "HighResolutionTimer" : "PlainTimer";
}

// Each test runs once with each kind of timer settled ahead.
class PumpingDelayTest : public testing::TestWithParam<PauseTimerKind> {
 protected:
  void SetUp() override {
    timers_.Use(GetParam());
    static const ATOM windowClass = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "MotionTestRecorder";
      return RegisterClassA(&wc);
    }();
    ASSERT_NE(windowClass, 0);
    window_ = CreateWindowExA(0, "MotionTestRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    firstNoteHandled = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    seen.clear();
  }

  void TearDown() override {
    timers_.EndPauses();
    DestroyWindow(window_);
    CloseHandle(firstNoteHandled);
    if (system_.fault != TimerFault::None) return;
    // Every timer was of the kind settled ahead, and only the plain kind
    // raised the clock's resolution, once.
    if (GetParam() == PauseTimerKind::HighResolution) {
      EXPECT_GT(system_.highResolutionMade, 0);
      EXPECT_EQ(system_.plainMade, 0);
      EXPECT_EQ(system_.raised, 0);
    } else {
      EXPECT_EQ(system_.highResolutionMade, 0);
      EXPECT_GT(system_.plainMade, 0);
      EXPECT_EQ(system_.raised, 1);
    }
  }

  // Runs the delay and returns the moment it came back.
  LARGE_INTEGER DelayFrom(LARGE_INTEGER& started, int32_t intervalMs) {
    insideDelay = true;
    started = Now();
    PumpingDelay(intervalMs, timers_);
    const LARGE_INTEGER returned = Now();
    insideDelay = false;
    return returned;
  }

  HWND window_ = nullptr;
  CountingTimers system_;
  PauseTimerSource timers_{system_};
};

TEST_P(PumpingDelayTest, HandlesEachBurstOfInputInsideTheCallAndKeepsItsDueTime) {
  constexpr int32_t kInterval = 600;
  // The second burst is posted from another thread well after the first has
  // been handled, so that it reaches the queue while the delay waits again,
  // late enough that a delay which counted anew from a pass would show it.
  std::thread poster([this] {
    WaitForSingleObject(firstNoteHandled, INFINITE);
    Sleep(kInterval * 2 / 3);
    PostMessageA(window_, kSecondNote, 0, 0);
    PostMessageA(window_, kSecondNote, 1, 0);
  });
  PostMessageA(window_, kFirstNote, 0, 0);
  PostMessageA(window_, kFirstNote, 1, 0);
  LARGE_INTEGER started;
  const LARGE_INTEGER returned = DelayFrom(started, kInterval);
  poster.join();

  EXPECT_EQ(seen,
            (std::vector<Seen>{
                {kFirstNote, true}, {kFirstNote, true}, {kSecondNote, true}, {kSecondNote, true}}));
  const double waitedMs = Milliseconds(started, returned);
  RecordProperty("microseconds_waited", static_cast<int>(waitedMs * 1000));
  EXPECT_GE(waitedMs, kInterval);
  // The passes do not move the due time: nowhere near the further two
  // thirds of an interval that counting from the last pass would add.
  EXPECT_LT(waitedMs, kInterval * 3 / 2);
  // Every timer and wait call went through the program's table.
  if (GetParam() == PauseTimerKind::HighResolution)
    EXPECT_TRUE(ExternalFunctionTable::CreateWaitableTimerExW.bound());
  else
    EXPECT_TRUE(ExternalFunctionTable::CreateWaitableTimerA.bound());
  EXPECT_TRUE(ExternalFunctionTable::SetWaitableTimer.bound());
  EXPECT_TRUE(ExternalFunctionTable::MsgWaitForMultipleObjects.bound());
  EXPECT_TRUE(ExternalFunctionTable::CloseHandle.bound());
}

TEST_P(PumpingDelayTest, ReturnsRightAfterAHandlerThatOutlastsTheDueTime) {
  constexpr int32_t kInterval = 200;
  blockingHandlerMs = 3 * kInterval;
  PostMessageA(window_, kBlockingNote, 0, 0);
  LARGE_INTEGER started;
  const LARGE_INTEGER returned = DelayFrom(started, kInterval);

  ASSERT_EQ(seen, (std::vector<Seen>{{kBlockingNote, true}}));
  // The timer fired while the handler ran and stayed signalled, so the delay
  // ends at its next wait: no second interval follows the handler.
  const double afterHandlerMs = Milliseconds(blockingHandlerEnded, returned);
  RecordProperty("microseconds_after_handler", static_cast<int>(afterHandlerMs * 1000));
  EXPECT_LT(afterHandlerMs, kInterval);
}

TEST_P(PumpingDelayTest, LeavesAQuitRequestQueuedAndStillWaitsForItsTimer) {
  constexpr int32_t kInterval = 50;
  PostQuitMessage(42);
  LARGE_INTEGER started;
  const LARGE_INTEGER returned = DelayFrom(started, kInterval);

  EXPECT_GE(Milliseconds(started, returned), kInterval);
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 42u);
}

TEST_P(PumpingDelayTest, WithATimerThatFailsStillLastsItsIntervalAndHandlesInput) {
  constexpr int32_t kInterval = 400;
  struct Case {
    const char* name;
    TimerFault fault;
  };
  const Case cases[] = {
      {"no timer can be made", TimerFault::CannotMake},
      {"the timer cannot be armed", TimerFault::CannotArm},
  };
  for (const Case& c : cases) {
    system_.fault = c.fault;
    seen.clear();
    ResetEvent(system_.neverFires);
    std::thread poster([this] {
      Sleep(kInterval / 4);
      PostMessageA(window_, kSecondNote, 0, 0);
      // Ends a wait on a timer that was never armed, well after the
      // interval, should the delay have gone into one.
      Sleep(kInterval * 3);
      SetEvent(system_.neverFires);
    });
    PostMessageA(window_, kFirstNote, 0, 0);
    LARGE_INTEGER started;
    const LARGE_INTEGER returned = DelayFrom(started, kInterval);
    poster.join();

    EXPECT_EQ(seen, (std::vector<Seen>{{kFirstNote, true}, {kSecondNote, true}})) << c.name;
    // A wait that fails at once for ever would make this a busy loop that
    // returns at once, and a wait on a timer with no due time would not
    // return at all; the wait on the queue alone lasts the interval.
    const double waitedMs = Milliseconds(started, returned);
    EXPECT_GT(waitedMs, kInterval / 2) << c.name;
    EXPECT_LT(waitedMs, kInterval * 3 / 2) << c.name;
  }
}

long HandlesOfThisProcess() { return testing_win::CountHandlesOfProcess(GetCurrentProcessId()); }

TEST_P(PumpingDelayTest, LeavesNoHandleBehind) {
  // The first call binds the table's functions, which may load libraries.
  PumpingDelay(0, timers_);
  const long before = HandlesOfThisProcess();
  ASSERT_GT(before, 0);
  // The count does see a single handle come and go.
  HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(HandlesOfThisProcess(), before + 1);
  CloseHandle(probe);

  // A zero interval is due at once, so a thousand delays take no time.
  for (int i = 0; i < 1000; ++i) PumpingDelay(0, timers_);
  EXPECT_EQ(HandlesOfThisProcess(), before);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfTimer, PumpingDelayTest,
                         testing::Values(PauseTimerKind::HighResolution, PauseTimerKind::Plain),
                         NameOf);

TEST(ProgramPauseTimers, SettleOnTheHighResolutionKindWhereTheSystemOffersIt) {
  EXPECT_EQ(ProgramPauseTimers().kind(), std::nullopt);
  PumpingDelay(0);
  EXPECT_EQ(ProgramPauseTimers().kind(), PauseTimerKind::HighResolution);
}

}  // namespace
}  // namespace motion

/*
 * Runs two polling measurements, each ending in one JSON line. One follows a window's left edge
 * and turns the moments it changes into periods; the other starts a program, looks for its window,
 * then for a colour on the screen, and ends the program. Both take their times from NowMs and hold
 * a MillisecondTimer while they poll. An exit code of 0 means that the sample was complete or the
 * colour was seen.
 */
#include "harness/win32_probe/timing_commands_win.h"

// The lean windows.h leaves the multimedia timer out.
#include <timeapi.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness/win32_probe/json_line_win.h"
#include "harness/win32_probe/probe_clock_win.h"

using testing_win::JsonLine;
using testing_win::NowMs;

namespace probe {
namespace {

// Sleep(1) sleeps for about a millisecond only while this is asked for.
class MillisecondTimer {
 public:
  // Each timeBeginPeriod must be matched by a timeEndPeriod with the same value; tying the pair to
  // the object's lifetime covers every return.
  MillisecondTimer() { timeBeginPeriod(1); }
  ~MillisecondTimer() { timeEndPeriod(1); }
};

// A window that stands still this long is not stepping (a message box is
// open, or the program has hung); the sample ends short instead of waiting.
constexpr double kStillWindowGiveUpMs = 2000;
constexpr LONG kStepPixels = 3;
constexpr DWORD kExitWaitMs = 5000;

// Kernel and user time of this process together. FILETIME counts units of 100 ns, so 10,000 of
// them make a millisecond: 156,250 ticks give 15.625 ms. Gives -1 when the times cannot be read.
double OwnProcessorMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// What the caller asked for: a count of periods, or a length of time.
struct SampleLength {
  int steps = 0;
  double seconds = 0;

  // A count of steps takes precedence; the seconds matter only while steps is 0. ParseSampleLength
  // sets just one of the two.
  bool Reached(size_t periods, double elapsedMs) const {
    if (steps > 0) return periods >= static_cast<size_t>(steps);
    return elapsedMs >= seconds * 1000;
  }
};

// "200" asks for 200 periods and "2.5s" for 2.5 seconds. "2.5" is refused because a count must be
// whole, as are zero, negative values and anything trailing other than a single "s". On failure
// the length is left untouched.
bool ParseSampleLength(const char* text, SampleLength* length) {
  char* end = nullptr;
  const double value = strtod(text, &end);
  if (end == text || value <= 0) return false;
  if (*end == 's' && end[1] == '\0') {
    length->seconds = value;
    return true;
  }
  if (*end != '\0' || value != static_cast<int>(value)) return false;
  length->steps = static_cast<int>(value);
  return true;
}

struct StepSample {
  std::vector<long long> periodsUs;
  long long polls = 0;
  // Left-edge changes of other than one step: steps that two polls missed
  // between them, or a move by someone else. Either makes a period doubtful.
  int irregularMoves = 0;
  bool windowLost = false;
  bool stoodStill = false;
  double elapsedMs = 0;
};

// Looks at the window after each short sleep and takes the time between two changes of its left
// edge as a period. The edge is compared with its last seen place, so vertical moves do not count.
StepSample SampleSteps(HWND window, const SampleLength& length) {
  StepSample sample;
  RECT rect;
  if (!GetWindowRect(window, &rect)) {
    sample.windowLost = true;
    return sample;
  }
  LONG lastLeft = rect.left;
  // Negative until the first change, which only starts the clock: its step began at an unknown
  // time before sampling. So 10 periods take 11 changes.
  double lastChangeMs = -1;
  const double startMs = NowMs();
  // Starts at the beginning of the sample, so a window that never moves also runs into the give-up
  // limit.
  double lastSeenMovingMs = startMs;
  while (!length.Reached(sample.periodsUs.size(), NowMs() - startMs)) {
    Sleep(1);
    ++sample.polls;
    if (!GetWindowRect(window, &rect)) {
      sample.windowLost = true;
      break;
    }
    const double nowMs = NowMs();
    if (rect.left == lastLeft) {
      if (nowMs - lastSeenMovingMs > kStillWindowGiveUpMs) {
        sample.stoodStill = true;
        break;
      }
      continue;
    }
    // An irregular move is counted but its period is still kept: a jump of 6 px adds one period
    // and one irregular move.
    if (labs(rect.left - lastLeft) != kStepPixels) ++sample.irregularMoves;
    if (lastChangeMs >= 0)
      sample.periodsUs.push_back(static_cast<long long>((nowMs - lastChangeMs) * 1000));
    lastChangeMs = nowMs;
    lastSeenMovingMs = nowMs;
    lastLeft = rect.left;
  }
  sample.elapsedMs = NowMs() - startMs;
  return sample;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

// Each argument quoted, so that paths with spaces reach the program whole.
std::string CommandLine(int count, char** arguments) {
  std::string line;
  for (int i = 0; i < count; ++i) line += std::string(i ? " " : "") + '"' + arguments[i] + '"';
  return line;
}

struct WindowSearch {
  const char* windowClass;
  DWORD processId;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match; with no match, found keeps the null it
// was given.
BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  char className[128] = {};
  GetClassNameA(window, className, sizeof className);
  if (strcmp(className, search->windowClass) != 0 || ProcessOf(window) != search->processId)
    return TRUE;
  search->found = window;
  return FALSE;
}

// Only the started process's window counts: one left over from an earlier
// run must not stop the clock.
HWND WindowOfProcess(const char* windowClass, DWORD processId) {
  WindowSearch search{windowClass, processId, nullptr};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The window's place is read anew at each call, so the point looked at moves along with the
// window.
bool ShowsColourAt(HDC screen, HWND window, int dx, int dy, COLORREF colour) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  return GetPixel(screen, rect.left + dx, rect.top + dy) == colour;
}

}  // namespace

int StepTimesCommand(HWND window, const char* lengthText) {
  SampleLength length;
  // An unreadable length gives 2, apart from the 1 of a sample that ended short.
  if (!ParseSampleLength(lengthText, &length)) {
    JsonLine().Flag("found", IsWindow(window)).Flag("complete", false).Print();
    return 2;
  }
  const MillisecondTimer timer;
  // Read right before and after the sampling, so that the building and printing of the JSON stay
  // out of the cost.
  const double samplerStartMs = OwnProcessorMs();
  const StepSample sample = SampleSteps(window, length);
  const double samplerMs = OwnProcessorMs() - samplerStartMs;
  const bool complete = !sample.windowLost && !sample.stoodStill &&
                        length.Reached(sample.periodsUs.size(), sample.elapsedMs);
  std::vector<std::string> periods;
  for (long long us : sample.periodsUs) periods.push_back(std::to_string(us));
  JsonLine()
      .Flag("found", true)
      .Number("hwnd", reinterpret_cast<uintptr_t>(window))
      .Number("windows_pid", ProcessOf(window))
      .Number("steps_asked", length.steps)
      .Real("seconds_asked", length.seconds)
      .Flag("complete", complete)
      .Flag("window_lost", sample.windowLost)
      .Flag("stood_still", sample.stoodStill)
      .Number("irregular_moves", sample.irregularMoves)
      .Number("polls", sample.polls)
      .Real("elapsed_ms", sample.elapsedMs)
      .Real("sampler_cpu_ms", samplerMs)
      .Raw("periods_us", testing_win::JsonArray(periods))
      .Print();
  return complete ? 0 : 1;
}

int TimeStartCommand(const char* windowClass, int dx, int dy, COLORREF colour, DWORD timeoutMs,
                     int programArgumentCount, char** programArguments) {
  const MillisecondTimer timer;
  // Not const, because CreateProcessA takes a writable command line.
  std::string commandLine = CommandLine(programArgumentCount, programArguments);
  HDC screen = GetDC(nullptr);
  STARTUPINFOA startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  const double startMs = NowMs();
  const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &process);
  // Each stays -1 when its moment never came, which tells it from a time of 0 ms.
  double windowMs = -1, paintMs = -1, exitWaitMs = -1;
  long polls = 0;
  HWND window = nullptr;
  // Once found, the window is kept and not searched for again. The colour is tested in the same
  // pass, so a window already painted when found costs no further sleep. If the program did not
  // start, the loop is skipped.
  while (started && NowMs() - startMs < timeoutMs) {
    ++polls;
    if (!window) {
      window = WindowOfProcess(windowClass, process.dwProcessId);
      if (window) windowMs = NowMs() - startMs;
    }
    if (window && ShowsColourAt(screen, window, dx, dy, colour)) {
      paintMs = NowMs() - startMs;
      break;
    }
    // Tested after the colour, so a program that ends by itself stops the polling without waiting
    // for the timeout.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  ReleaseDC(nullptr, screen);
  if (started) {
    const double endingMs = NowMs();
    // TerminateProcess only begins the ending, so the wait on the handle tells when the process
    // has really gone. If that takes longer than kExitWaitMs, exit_wait_ms stays -1.
    TerminateProcess(process.hProcess, 0);
    if (WaitForSingleObject(process.hProcess, kExitWaitMs) == WAIT_OBJECT_0)
      exitWaitMs = NowMs() - endingMs;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  JsonLine()
      .Ascii("window_class", windowClass)
      .Flag("started", started)
      .Number("windows_pid", process.dwProcessId)
      .Flag("painted", paintMs >= 0)
      .Real("window_ms", windowMs)
      .Real("paint_ms", paintMs)
      .Number("polls", polls)
      .Real("exit_wait_ms", exitWaitMs)
      .Print();
  return paintMs >= 0 ? 0 : 1;
}

}  // namespace probe

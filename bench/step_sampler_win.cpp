// step_sampler: times a hopping window's steps from outside the program. It
// finds the window by class and polls its rectangle, taking the moment the
// left edge changes as the moment of a step; both measured programs move the
// left edge first in every step, by 3 px.
//
//   step_sampler WINDOW_CLASS STEPS|SECONDSs [TIMEOUT_MS]
//
// Prints one JSON object: the periods between consecutive left edge changes,
// in microseconds, and what the sampling itself cost. A plain number asks for
// that many periods; a number with an "s" after it samples for that many
// seconds and keeps every period that ended in them. It is a
// process of its own, so its processor time never lands in the figures of the
// program it watches; it reports that time so the bench can show it.
#include <windows.h>
// The lean windows.h leaves the multimedia timer out.
#include <timeapi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/window_lookup_win.h"

namespace {

constexpr uint32_t kDefaultTimeoutMs = 5000;
// A window that stands still this long is not stepping (a message box is
// open, or the program has hung); the sample ends short instead of waiting.
constexpr double kStillWindowGiveUpMs = 2000;
constexpr LONG kStepPixels = 3;

struct Sample {
  std::vector<long long> periodsUs;
  long long polls = 0;
  // Left-edge changes of other than one step: steps that two polls missed
  // between them, or a move by someone else. Either makes a period doubtful.
  int irregularMoves = 0;
  bool windowLost = false;
  bool stoodStill = false;
  double elapsedMs = 0;
};

class Clock {
 public:
  Clock() { QueryPerformanceFrequency(&frequency_); }
  long long NowUs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds first: the count times a million would overflow after
    // some days of uptime.
    const long long seconds = now.QuadPart / frequency_.QuadPart;
    const long long rest = now.QuadPart % frequency_.QuadPart;
    return seconds * 1000000 + rest * 1000000 / frequency_.QuadPart;
  }

 private:
  LARGE_INTEGER frequency_;
};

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

  bool Reached(int periods, long long elapsedUs) const {
    if (steps > 0) return periods >= steps;
    return static_cast<double>(elapsedUs) >= seconds * 1e6;
  }
};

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

// Sleep(1) between polls: a resolution of about a millisecond on a period of
// more than ten, at a small fraction of a core.
Sample SampleSteps(HWND window, const SampleLength& length, const Clock& clock) {
  Sample sample;
  RECT rect;
  if (!GetWindowRect(window, &rect)) {
    sample.windowLost = true;
    return sample;
  }
  LONG lastLeft = rect.left;
  long long lastChangeUs = -1;
  long long lastSeenMovingUs = clock.NowUs();
  const long long startUs = lastSeenMovingUs;
  while (!length.Reached(static_cast<int>(sample.periodsUs.size()), clock.NowUs() - startUs)) {
    Sleep(1);
    ++sample.polls;
    if (!GetWindowRect(window, &rect)) {
      sample.windowLost = true;
      break;
    }
    const long long nowUs = clock.NowUs();
    if (rect.left == lastLeft) {
      if (nowUs - lastSeenMovingUs > kStillWindowGiveUpMs * 1000) {
        sample.stoodStill = true;
        break;
      }
      continue;
    }
    if (labs(rect.left - lastLeft) != kStepPixels) ++sample.irregularMoves;
    if (lastChangeUs >= 0) sample.periodsUs.push_back(nowUs - lastChangeUs);
    lastChangeUs = nowUs;
    lastSeenMovingUs = nowUs;
    lastLeft = rect.left;
  }
  sample.elapsedMs = static_cast<double>(clock.NowUs() - startUs) / 1000.0;
  return sample;
}

// Complete when the sample reached its length without the window going away
// or standing still.
bool Complete(const Sample& sample, const SampleLength& length) {
  if (sample.windowLost || sample.stoodStill) return false;
  return length.Reached(static_cast<int>(sample.periodsUs.size()),
                        static_cast<long long>(sample.elapsedMs * 1000));
}

void PrintSample(const char* windowClass, HWND window, const Sample& sample,
                 const SampleLength& length, double samplerMs) {
  printf("{\"window_class\":\"%s\",\"found\":true,\"hwnd\":%llu,\"windows_pid\":%lu,", windowClass,
         static_cast<unsigned long long>(bench::HandleNumber(window)),
         static_cast<unsigned long>(bench::ProcessOfWindow(window)));
  printf(
      "\"steps_asked\":%d,\"seconds_asked\":%.3f,\"complete\":%s,\"window_lost\":%s,"
      "\"stood_still\":%s,",
      length.steps, length.seconds, Complete(sample, length) ? "true" : "false",
      sample.windowLost ? "true" : "false", sample.stoodStill ? "true" : "false");
  printf("\"irregular_moves\":%d,\"polls\":%lld,\"elapsed_ms\":%.3f,\"sampler_cpu_ms\":%.3f,",
         sample.irregularMoves, sample.polls, sample.elapsedMs, samplerMs);
  printf("\"periods_us\":[");
  for (size_t i = 0; i < sample.periodsUs.size(); ++i)
    printf("%s%lld", i ? "," : "", sample.periodsUs[i]);
  printf("]}\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: step_sampler WINDOW_CLASS STEPS|SECONDSs [TIMEOUT_MS]\n");
    return 2;
  }
  const char* windowClass = argv[1];
  SampleLength length;
  const uint32_t timeoutMs = argc > 3 ? static_cast<uint32_t>(atoi(argv[3])) : kDefaultTimeoutMs;
  if (!ParseSampleLength(argv[2], &length)) {
    fprintf(stderr, "step_sampler: give a positive whole number of steps or seconds ending in s\n");
    return 2;
  }
  HWND window = bench::WaitForWindowOfClass(windowClass, timeoutMs);
  if (!window) {
    printf("{\"window_class\":\"%s\",\"found\":false}\n", windowClass);
    return 1;
  }
  // Sleep(1) sleeps for about a millisecond only while this is asked for.
  timeBeginPeriod(1);
  const Clock clock;
  const double samplerStartMs = OwnProcessorMs();
  const Sample sample = SampleSteps(window, length, clock);
  const double samplerMs = OwnProcessorMs() - samplerStartMs;
  timeEndPeriod(1);
  PrintSample(windowClass, window, sample, length, samplerMs);
  return Complete(sample, length) ? 0 : 1;
}

// startup_probe: how long a program takes from its process start to its
// first picture on the screen, seen from outside it.
//
//   startup_probe WINDOW_CLASS DX DY COLOUR TIMEOUT_MS PROGRAM [ARG...]
//
// The clock starts just before CreateProcess. The probe then polls about
// every millisecond: first for a window of the class that belongs to the new
// process, then for the screen pixel at (DX, DY) from that window's top-left
// corner to show COLOUR (a COLORREF). It reads the screen, not the window, so
// what counts is the picture as the display shows it. The window's place is
// read anew on every poll, since a program may move its window while it
// starts. Once seen, or once the time is up, the program is ended.
//
// Prints one JSON object, times in milliseconds from the clock's start.
#include <windows.h>
// The lean windows.h leaves the multimedia timer out.
#include <timeapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/window_lookup_win.h"

namespace {

constexpr DWORD kExitWaitMs = 5000;

class Stopwatch {
 public:
  Stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  double ElapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

// Each argument quoted, so that paths with spaces reach the program whole.
std::string CommandLine(int count, char** arguments) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (i) line += ' ';
    line += '"';
    line += arguments[i];
    line += '"';
  }
  return line;
}

struct WindowSearch {
  const char* windowClass;
  DWORD processId;
  HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  char className[128] = {};
  GetClassNameA(window, className, sizeof className);
  if (strcmp(className, search->windowClass) != 0) return TRUE;
  if (bench::ProcessOfWindow(window) != search->processId) return TRUE;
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

bool ShowsColourAt(HDC screen, HWND window, int dx, int dy, COLORREF colour) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  return GetPixel(screen, rect.left + dx, rect.top + dy) == colour;
}

struct Sighting {
  bool started = false;
  DWORD processId = 0;
  double windowMs = -1;
  double paintMs = -1;
  long polls = 0;
  double exitWaitMs = -1;
};

Sighting WatchStart(const char* windowClass, int dx, int dy, COLORREF colour, DWORD timeoutMs,
                    std::string commandLine) {
  Sighting sighting;
  HDC screen = GetDC(nullptr);
  STARTUPINFOA startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  const Stopwatch clock;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ReleaseDC(nullptr, screen);
    return sighting;
  }
  sighting.started = true;
  sighting.processId = process.dwProcessId;
  HWND window = nullptr;
  while (clock.ElapsedMs() < timeoutMs) {
    ++sighting.polls;
    if (!window) {
      window = WindowOfProcess(windowClass, process.dwProcessId);
      if (window) sighting.windowMs = clock.ElapsedMs();
    }
    if (window && ShowsColourAt(screen, window, dx, dy, colour)) {
      sighting.paintMs = clock.ElapsedMs();
      break;
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  ReleaseDC(nullptr, screen);
  const Stopwatch exitClock;
  TerminateProcess(process.hProcess, 0);
  if (WaitForSingleObject(process.hProcess, kExitWaitMs) == WAIT_OBJECT_0)
    sighting.exitWaitMs = exitClock.ElapsedMs();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return sighting;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: startup_probe WINDOW_CLASS DX DY COLOUR TIMEOUT_MS PROGRAM [ARG...]\n");
    return 2;
  }
  const char* windowClass = argv[1];
  const int dx = atoi(argv[2]);
  const int dy = atoi(argv[3]);
  const auto colour = static_cast<COLORREF>(strtoul(argv[4], nullptr, 0));
  const auto timeoutMs = static_cast<DWORD>(atoi(argv[5]));
  // Sleep(1) sleeps for about a millisecond only while this is asked for.
  timeBeginPeriod(1);
  const Sighting sighting =
      WatchStart(windowClass, dx, dy, colour, timeoutMs, CommandLine(argc - 6, argv + 6));
  timeEndPeriod(1);
  printf("{\"window_class\":\"%s\",\"started\":%s,\"windows_pid\":%lu,\"painted\":%s,", windowClass,
         sighting.started ? "true" : "false", static_cast<unsigned long>(sighting.processId),
         sighting.paintMs >= 0 ? "true" : "false");
  printf("\"window_ms\":%.3f,\"paint_ms\":%.3f,\"polls\":%ld,\"exit_wait_ms\":%.3f}\n",
         sighting.windowMs, sighting.paintMs, sighting.polls, sighting.exitWaitMs);
  return sighting.paintMs >= 0 ? 0 : 1;
}

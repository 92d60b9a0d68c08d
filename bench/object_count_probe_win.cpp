// object_count_probe: the system objects that the program owning a window
// holds, counted from another process, so that a run can show whether they
// stay flat.
//
//   object_count_probe WINDOW_CLASS [TIMEOUT_MS]
//
// Prints one JSON object:
//   handles           kernel handles, from the system's handle list
//                     (SystemExtendedHandleInformation); -1 when unreadable.
//                     Under Wine GetProcessHandleCount always gives 0, while
//                     this list is filled in. A walking program holds a
//                     timer through each step's pause, which is most of the
//                     step, and closes it between steps; so the list is read
//                     over several steps, and "handles" is the greatest count
//                     seen (the one during a pause), "handles_least" the
//                     least (between steps, when a reading fell there).
//   windows_*         the process's windows, the USER objects that can be
//                     seen from outside: top-level, their descendants, and
//                     message-only windows.
//   gui_*             GetGuiResources for GDI and USER objects, with
//                     "gui_resources_implemented" false when the call is
//                     not implemented (as under Wine), so that a count of 0
//                     that means nothing is not read as a figure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/window_lookup_win.h"
#include "tests/support/process_handles_win.h"

namespace {

constexpr uint32_t kDefaultTimeoutMs = 5000;
// About ten steps of the walk. The gap is not a divisor of the 10 ms pause,
// so the readings fall at different points of a step.
constexpr int kHandleReadings = 20;
constexpr DWORD kHandleReadingGapMs = 7;

long HandlesOfProcess(DWORD processId) { return testing_win::CountHandlesOfProcess(processId); }

struct HandleRange {
  long least = -1;
  long most = -1;
};

HandleRange HandleRangeOfProcess(DWORD processId) {
  HandleRange range;
  for (int i = 0; i < kHandleReadings; ++i) {
    if (i) Sleep(kHandleReadingGapMs);
    const long count = HandlesOfProcess(processId);
    if (count < 0) return {};
    range.least = range.least < 0 ? count : std::min(range.least, count);
    range.most = std::max(range.most, count);
  }
  return range;
}

struct WindowCount {
  DWORD processId;
  long topLevel = 0;
  long descendants = 0;
  long messageOnly = 0;
};

BOOL CALLBACK CountDescendant(HWND, LPARAM context) {
  ++reinterpret_cast<WindowCount*>(context)->descendants;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM context) {
  auto* count = reinterpret_cast<WindowCount*>(context);
  if (bench::ProcessOfWindow(window) != count->processId) return TRUE;
  ++count->topLevel;
  // Every descendant, not only the direct children.
  EnumChildWindows(window, CountDescendant, context);
  return TRUE;
}

WindowCount WindowsOfProcess(DWORD processId) {
  WindowCount count{processId};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  // Message-only windows are not top-level windows of the desktop, so
  // EnumWindows passes them over.
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
    if (bench::ProcessOfWindow(window) == processId) ++count.messageOnly;
  return count;
}

struct GuiResources {
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
  bool implemented = false;
};

// A USER count of 0 for a process that has a window cannot be true, so it
// marks the call as not implemented too, whatever the last error says.
GuiResources GuiResourcesOfProcess(DWORD processId, const WindowCount& windows) {
  GuiResources resources;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return resources;
  SetLastError(ERROR_SUCCESS);
  resources.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  const bool gdiImplemented = GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
  SetLastError(ERROR_SUCCESS);
  resources.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  const bool userImplemented = GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
  const bool userCountPossible = resources.userObjects > 0 || windows.topLevel == 0;
  resources.implemented = gdiImplemented && userImplemented && userCountPossible;
  CloseHandle(process);
  return resources;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: object_count_probe WINDOW_CLASS [TIMEOUT_MS]\n");
    return 2;
  }
  const char* windowClass = argv[1];
  const uint32_t timeoutMs = argc > 2 ? static_cast<uint32_t>(atoi(argv[2])) : kDefaultTimeoutMs;
  HWND window = bench::WaitForWindowOfClass(windowClass, timeoutMs);
  if (!window) {
    printf("{\"window_class\":\"%s\",\"found\":false}\n", windowClass);
    return 1;
  }
  const DWORD processId = bench::ProcessOfWindow(window);
  const HandleRange handles = HandleRangeOfProcess(processId);
  const WindowCount windows = WindowsOfProcess(processId);
  const GuiResources gui = GuiResourcesOfProcess(processId, windows);
  printf(
      "{\"window_class\":\"%s\",\"found\":true,\"windows_pid\":%lu,\"handles\":%ld,"
      "\"handles_least\":%ld,",
      windowClass, static_cast<unsigned long>(processId), handles.most, handles.least);
  printf("\"windows_top_level\":%ld,\"windows_descendants\":%ld,\"windows_message_only\":%ld,",
         windows.topLevel, windows.descendants, windows.messageOnly);
  printf("\"gui_resources_implemented\":%s,\"gui_gdi_objects\":%lu,\"gui_user_objects\":%lu}\n",
         gui.implemented ? "true" : "false", static_cast<unsigned long>(gui.gdiObjects),
         static_cast<unsigned long>(gui.userObjects));
  return 0;
}

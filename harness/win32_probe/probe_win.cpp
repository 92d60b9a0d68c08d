// The harness's probe: looks at running Windows programs from another process
// under Wine and answers with one JSON object per line on stdout (UTF-8). The
// Python harness runs it (harness/probe_client.py); it is a test tool, so it polls
// where the product waits. Window classes come from the caller, which knows
// the program's facts (harness/facts.py).
//
//   find-window CLASS [timeout_ms]  the first visible window of that class:
//                                  hwnd, pid, visible
//   watch-windows CLASS duration_ms
//                                  every window of that class seen, and each
//                                  change of it (0: the windows there are now)
//   window-info HWND               styles, rectangles, owner, layered attributes, children
//   sample HWND duration_ms        the window's rectangle whenever it changes
//   hover HWND DX DY duration_ms   keeps Windows' cursor (SetCursorPos) on that point
//                                  of the moving window
//   boxes PID                      the message boxes that process shows
//   wait-box PID timeout_ms        the first box of that process, or found:false
//   press HWND ID                  presses a box's button (1 = IDOK)
//   post HWND esc|close|quit [watch_ms]
//                                  posts it; with watch_ms, waits for the process to
//                                  end and tells its exit code and the boxes it showed
//   watch-exit PID watch_ms        says whether it could open the process, then waits
//                                  for it to end; tells its exit code and the boxes
//                                  it showed meanwhile
//   move HWND X Y                  moves the window without sizing it
//   screen                         the primary screen's width and height
//   capture X Y W H                the screen's pixels as hex rrggbb, row by row
//   resources PID [READS]          handle, GDI object and window counts of that
//                                  Windows process, each read READS times 1 ms
//                                  apart (least, greatest and usual value), and
//                                  its memory counters (process_census_win.h)
//   step-times HWND STEPS|SECONDSs the periods of the window's steps, timed from
//                                  here (timing_commands_win.h)
//   time-start CLASS DX DY COLOUR TIMEOUT_MS PROGRAM [ARG...]
//                                  starts the program and times it to its first
//                                  picture on the screen (timing_commands_win.h)
//   self-check, watch-boxes, press-watch
//                                  the soak's commands (soak_commands_win.h)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/win32_probe/box_finder_win.h"
#include "harness/win32_probe/json_line_win.h"
#include "harness/win32_probe/probe_clock_win.h"
#include "harness/win32_probe/probe_command_line_win.h"
#include "harness/win32_probe/process_census_json_win.h"
#include "harness/win32_probe/process_census_win.h"
#include "harness/win32_probe/soak_commands_win.h"
#include "harness/win32_probe/timing_commands_win.h"

using testing_win::JsonArray;
using testing_win::JsonLine;
using testing_win::NowMs;
using testing_win::Quoted;
using testing_win::RectJson;
using testing_win::Utf8;

namespace {

// ---- Windows, one small question each -----------------------------------

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return name;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

RECT WindowRect(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  return r;
}

// Wine keeps the X window that shows a top-level window in a property of it;
// the checks aim X pointer input at that window.
uintptr_t X11WindowOf(HWND hwnd) {
  return reinterpret_cast<uintptr_t>(GetPropW(hwnd, L"__wine_x11_whole_window"));
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

template <typename Visit>
void ForEachTopLevel(Visit visit) {
  std::vector<HWND> found;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&found));
  for (HWND hwnd : found) visit(hwnd);
}

std::vector<HWND> WindowsOfClass(const std::wstring& windowClass) {
  std::vector<HWND> windows;
  ForEachTopLevel([&](HWND hwnd) {
    if (ClassOf(hwnd) == windowClass) windows.push_back(hwnd);
  });
  return windows;
}

std::string BoxJson(HWND box) {
  testing_win::BoxContents contents = testing_win::ReadBox(box);
  std::vector<std::string> buttons;
  for (const std::wstring& text : contents.buttons) buttons.push_back(Quoted(Utf8(text)));
  return JsonLine()
      .Number("hwnd", reinterpret_cast<uintptr_t>(box))
      .Number("owner", reinterpret_cast<uintptr_t>(contents.owner))
      .Text("title", contents.title)
      .Text("text", contents.text)
      .Raw("buttons", JsonArray(buttons))
      .Flag("icon", contents.hasIcon)
      .Json();
}

std::string BoxListJson(DWORD pid) {
  std::vector<std::string> boxes;
  for (HWND box : testing_win::BoxesOf(pid)) boxes.push_back(BoxJson(box));
  return JsonArray(boxes);
}

JsonLine WindowLine(HWND hwnd) {
  return JsonLine()
      .Number("hwnd", reinterpret_cast<uintptr_t>(hwnd))
      .Number("pid", ProcessOf(hwnd))
      .Flag("visible", IsWindowVisible(hwnd));
}

// ---- commands -----------------------------------------------------------

int FindWindowCommand(DWORD timeoutMs, const std::wstring& windowClass) {
  double end = NowMs() + timeoutMs;
  do {
    for (HWND hwnd : WindowsOfClass(windowClass)) {
      if (!IsWindowVisible(hwnd)) continue;
      WindowLine(hwnd).Flag("found", true).Print();
      return 0;
    }
    Sleep(5);
  } while (NowMs() < end);
  JsonLine().Flag("found", false).Print();
  return 1;
}

// A second copy's window lives for a moment only, so this polls without pause
// and reports every window the first time it is seen and whenever it changes.
int WatchWindowsCommand(const std::wstring& windowClass, DWORD durationMs) {
  struct Seen {
    HWND hwnd;
    bool visible;
  };
  std::vector<Seen> seen;
  double start = NowMs();
  do {
    for (HWND hwnd : WindowsOfClass(windowClass)) {
      bool visible = IsWindowVisible(hwnd);
      bool known = false;
      for (Seen& s : seen) {
        if (s.hwnd != hwnd) continue;
        known = true;
        if (s.visible == visible) break;
        s.visible = visible;
        WindowLine(hwnd).Real("t", NowMs() - start).Print();
      }
      if (!known) {
        seen.push_back({hwnd, visible});
        WindowLine(hwnd).Real("t", NowMs() - start).Print();
      }
    }
    Sleep(0);
  } while (NowMs() - start < durationMs);
  return 0;
}

int WindowInfoCommand(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    JsonLine().Flag("exists", false).Print();
    return 1;
  }
  RECT client = {};
  GetClientRect(hwnd, &client);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  BOOL layered = GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags);
  HWND owner = GetWindow(hwnd, GW_OWNER);
  LONG exstyle = GetWindowLongW(hwnd, GWL_EXSTYLE);

  std::vector<std::string> children;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Mapped from the child straight into the parent in one call: the window
    // keeps moving, and two screen readings could straddle one of its steps.
    RECT r = {};
    GetClientRect(child, &r);
    MapWindowPoints(child, hwnd, reinterpret_cast<POINT*>(&r), 2);
    children.push_back(JsonLine()
                           .Number("hwnd", reinterpret_cast<uintptr_t>(child))
                           .Text("class", ClassOf(child))
                           .Flag("visible", IsWindowVisible(child))
                           .Raw("rect", RectJson(r))
                           .Json());
  }
  JsonLine()
      .Flag("exists", true)
      .Number("hwnd", reinterpret_cast<uintptr_t>(hwnd))
      .Text("class", ClassOf(hwnd))
      .Number("pid", ProcessOf(hwnd))
      .Number("style", static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)))
      .Number("exstyle", static_cast<DWORD>(exstyle))
      .Flag("visible", IsWindowVisible(hwnd))
      .Flag("topmost", exstyle & WS_EX_TOPMOST)
      .Raw("rect", RectJson(WindowRect(hwnd)))
      .Raw("client", RectJson(client))
      .Number("x11_window", X11WindowOf(hwnd))
      .Number("owner", reinterpret_cast<uintptr_t>(owner))
      .Text("owner_class", owner ? ClassOf(owner) : L"")
      .Number("owner_exstyle", owner ? static_cast<DWORD>(GetWindowLongW(owner, GWL_EXSTYLE)) : 0)
      .Flag("owner_visible", owner && IsWindowVisible(owner))
      .Flag("layered_ok", layered)
      .Number("layered_key", key)
      .Number("layered_alpha", alpha)
      .Number("layered_flags", flags)
      .Raw("children", JsonArray(children))
      .Print();
  return 0;
}

int SampleCommand(HWND hwnd, DWORD durationMs) {
  double start = NowMs();
  RECT last = {};
  bool first = true;
  while (NowMs() - start < durationMs) {
    if (!IsWindow(hwnd)) {
      JsonLine().Real("t", NowMs() - start).Flag("gone", true).Print();
      return 0;
    }
    RECT r = WindowRect(hwnd);
    if (first || !SameRect(r, last)) {
      JsonLine()
          .Real("t", NowMs() - start)
          .Number("left", r.left)
          .Number("top", r.top)
          .Number("right", r.right)
          .Number("bottom", r.bottom)
          .Print();
      last = r;
      first = false;
    }
    Sleep(1);
  }
  JsonLine().Real("t", NowMs() - start).Flag("end", true).Print();
  return 0;
}

// SetCursorPos goes through Wine's own rectangle-based hit test, which unlike
// X pointer input reaches the stage over see-through pixels as well.
int HoverCommand(HWND hwnd, int dx, int dy, DWORD durationMs) {
  double start = NowMs();
  int moves = 0;
  do {
    RECT r = WindowRect(hwnd);
    SetCursorPos(r.left + dx, r.top + dy);
    ++moves;
    Sleep(1);
  } while (NowMs() - start < durationMs);
  JsonLine().Number("moves", moves).Print();
  return 0;
}

int WaitBoxCommand(DWORD pid, DWORD timeoutMs) {
  double end = NowMs() + timeoutMs;
  do {
    std::vector<HWND> boxes = testing_win::BoxesOf(pid);
    if (!boxes.empty()) {
      JsonLine().Flag("found", true).Raw("box", BoxJson(boxes.front())).Print();
      return 0;
    }
    Sleep(5);
  } while (NowMs() < end);
  JsonLine().Flag("found", false).Print();
  return 0;
}

bool PostRequest(HWND hwnd, const std::string& what) {
  if (what == "esc") return PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  if (what == "close") return PostMessageW(hwnd, WM_CLOSE, 0, 0);
  if (what == "quit")
    return PostThreadMessageW(GetWindowThreadProcessId(hwnd, nullptr), WM_QUIT, 0, 0);
  return false;
}

// Looks for the process's boxes until it has ended or watchMs have passed,
// and adds what it saw to the line.
void WatchExit(HANDLE process, DWORD pid, DWORD watchMs, JsonLine& line) {
  std::vector<std::string> boxes;
  double end = NowMs() + watchMs;
  bool exited = false;
  while (!exited && NowMs() < end) {
    for (HWND box : testing_win::BoxesOf(pid)) boxes.push_back(BoxJson(box));
    exited = WaitForSingleObject(process, 5) == WAIT_OBJECT_0;
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  line.Flag("exited", exited)
      .Number("code", static_cast<LONG>(code))
      .Raw("boxes", JsonArray(boxes));
}

HANDLE OpenToWatch(DWORD pid) {
  return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
}

// The process handle is opened before the post, so that its exit code can be
// read however quickly it ends; boxes are looked for until it has ended.
int PostCommand(HWND hwnd, const std::string& what, DWORD watchMs) {
  DWORD pid = ProcessOf(hwnd);
  HANDLE process = OpenToWatch(pid);
  bool posted = PostRequest(hwnd, what);
  JsonLine line;
  line.Flag("posted", posted);
  if (watchMs && process) WatchExit(process, pid, watchMs, line);
  if (process) CloseHandle(process);
  line.Print();
  return posted ? 0 : 1;
}

// Says at once whether the process could be opened, so that a caller can
// hold back what would end it until the watch has a handle on it; then, once
// it has ended or watchMs have passed, how it went.
int WatchExitCommand(DWORD pid, DWORD watchMs) {
  HANDLE process = OpenToWatch(pid);
  JsonLine().Flag("opened", process != nullptr).Print();
  if (!process) return 1;
  JsonLine line;
  WatchExit(process, pid, watchMs, line);
  CloseHandle(process);
  line.Print();
  return 0;
}

int CaptureCommand(int x, int y, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
  GdiFlush();
  std::string hex;
  const auto* pixel = static_cast<const unsigned char*>(bits);  // blue, green, red, unused
  for (int i = 0; bits && i < width * height; ++i, pixel += 4) {
    char rgb[8];
    snprintf(rgb, sizeof rgb, "%02x%02x%02x", pixel[2], pixel[1], pixel[0]);
    hex += rgb;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  JsonLine()
      .Number("x", x)
      .Number("y", y)
      .Number("width", width)
      .Number("height", height)
      .Ascii("pixels", hex)
      .Print();
  return bits ? 0 : 1;
}

int ResourcesCommand(DWORD pid, int reads) {
  const testing_win::ProcessReading reading = testing_win::ReadProcess(pid, reads < 1 ? 1 : reads);
  JsonLine().Number("pid", pid).Raw("reading", testing_win::ProcessReadingJson(reading)).Print();
  return reading.opened ? 0 : 1;
}

// Window class names on the command line are ASCII, as the measured programs' are.
std::wstring Wide(const char* text) {
  std::wstring wide;
  for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  const testing_win::ProbeCommandLine args(argc, argv, "probe");
  const std::string command = args.Command();
  auto number = [&](int i) { return static_cast<int>(args.Number(i)); };
  if (command == "find-window")
    return FindWindowCommand(args.Has(3) ? number(3) : 10000, Wide(args.Text(2)));
  if (command == "watch-windows") return WatchWindowsCommand(Wide(args.Text(2)), number(3));
  if (command == "window-info") return WindowInfoCommand(args.Window(2));
  if (command == "sample") return SampleCommand(args.Window(2), number(3));
  if (command == "boxes") {
    JsonLine().Raw("boxes", BoxListJson(number(2))).Print();
    return 0;
  }
  if (command == "hover") return HoverCommand(args.Window(2), number(3), number(4), number(5));
  if (command == "wait-box") return WaitBoxCommand(number(2), number(3));
  if (command == "press") {
    testing_win::PressButton(args.Window(2), number(3));
    JsonLine().Flag("pressed", true).Print();
    return 0;
  }
  if (command == "post") return PostCommand(args.Window(2), args.Text(3), number(4));
  if (command == "watch-exit") return WatchExitCommand(number(2), number(3));
  if (command == "move") {
    BOOL moved = SetWindowPos(args.Window(2), nullptr, number(3), number(4), 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    JsonLine().Flag("moved", moved).Print();
    return moved ? 0 : 1;
  }
  if (command == "screen") {
    JsonLine()
        .Number("width", GetSystemMetrics(SM_CXSCREEN))
        .Number("height", GetSystemMetrics(SM_CYSCREEN))
        .Print();
    return 0;
  }
  if (command == "capture") return CaptureCommand(number(2), number(3), number(4), number(5));
  if (command == "resources") return ResourcesCommand(number(2), args.Has(3) ? number(3) : 1);
  if (command == "step-times") return probe::StepTimesCommand(args.Window(2), args.Text(3));
  if (command == "time-start" && args.Count() > 7)
    return probe::TimeStartCommand(args.Text(2), number(3), number(4),
                                   static_cast<COLORREF>(strtoul(args.Text(5), nullptr, 0)),
                                   number(6), args.Count() - 7, args.From(7));
  if (command == "self-check") return probe::SelfCheckCommand();
  if (command == "watch-boxes") return probe::WatchBoxesCommand(number(2), number(3), number(4));
  if (command == "press-watch")
    return probe::PressWatchCommand(args.Window(2), args.Window(3), number(4));
  return args.Usage();
}

#include "harness/win32_probe/soak_commands_win.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "harness/win32_probe/box_finder_win.h"
#include "harness/win32_probe/json_line_win.h"
#include "harness/win32_probe/probe_clock_win.h"
#include "harness/win32_probe/process_census_win.h"

using testing_win::JsonLine;
using testing_win::NowMs;
using testing_win::Quoted;
using testing_win::RectJson;

namespace probe {
namespace {

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The objects of one kind that the self-check makes and frees again.
class KnownObjects {
 public:
  virtual ~KnownObjects() = default;
  virtual const char* Kind() const = 0;
  virtual long Made() const = 0;
  virtual long Count(const testing_win::ProcessReading& r) const = 0;
  virtual void Make() = 0;
  virtual void Free() = 0;
};

class KnownEvents final : public KnownObjects {
 public:
  const char* Kind() const override { return "handles"; }
  long Made() const override { return 3; }
  long Count(const testing_win::ProcessReading& r) const override { return r.handles.Usual(); }
  void Make() override {
    for (long i = 0; i < Made(); ++i)
      events_.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  }
  void Free() override {
    for (HANDLE event : events_) CloseHandle(event);
    events_.clear();
  }

 private:
  std::vector<HANDLE> events_;
};

class KnownGdiObjects final : public KnownObjects {
 public:
  const char* Kind() const override { return "gdi_objects"; }
  long Made() const override { return kBrushes + 2; }
  long Count(const testing_win::ProcessReading& r) const override { return r.gdiObjects.Usual(); }
  void Make() override {
    for (int i = 0; i < kBrushes; ++i) brushes_.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    HDC screen = GetDC(nullptr);
    memoryDc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
  }
  void Free() override {
    DeleteObject(bitmap_);
    DeleteDC(memoryDc_);
    for (HBRUSH brush : brushes_) DeleteObject(brush);
    brushes_.clear();
  }

 private:
  static constexpr int kBrushes = 4;
  std::vector<HBRUSH> brushes_;
  HDC memoryDc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

class KnownWindows final : public KnownObjects {
 public:
  KnownWindows() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    // Wine gives a thread a default IME window with its first top-level
    // window and takes it away with its last; a window kept for the whole
    // check holds it there.
    anchor_ = CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                              nullptr);
  }
  ~KnownWindows() override { DestroyWindow(anchor_); }
  const char* Kind() const override { return "windows"; }
  long Made() const override { return 2; }
  long Count(const testing_win::ProcessReading& r) const override { return r.windows.Usual(); }
  void Make() override {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    top_ =
        CreateWindowExA(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 5, 5, top_, nullptr, instance, nullptr);
  }
  // The child goes with its parent.
  void Free() override { DestroyWindow(top_); }

 private:
  static constexpr char kClass[] = "SoakProbeSelfCheck";
  HWND anchor_ = nullptr;
  HWND top_ = nullptr;
};

class KnownMemory final : public KnownObjects {
 public:
  const char* Kind() const override { return "pagefile_bytes"; }
  long Made() const override { return 4 << 20; }
  long Count(const testing_win::ProcessReading& r) const override {
    return static_cast<long>(r.memory.PagefileUsage);
  }
  // Wine counts a committed page in the pagefile figure once it is written.
  void Make() override {
    block_ = VirtualAlloc(nullptr, Made(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (block_) memset(block_, 0x5a, Made());
  }
  void Free() override { VirtualFree(block_, 0, MEM_RELEASE); }

 private:
  void* block_ = nullptr;
};

}  // namespace

// Makes a known number of objects of each kind and frees them again, reading
// this process through the same paths as any other, so that a flat count in
// a soak means that nothing came or went, not that nothing was seen. Each kind
// is made once beforehand: the first window of a thread, say, brings Wine's
// own per-thread objects with it, and those are not what is being counted.
int SelfCheckCommand() {
  const DWORD pid = GetCurrentProcessId();
  KnownEvents events;
  KnownGdiObjects gdiObjects;
  KnownWindows windows;
  KnownMemory memory;
  for (KnownObjects* known :
       std::initializer_list<KnownObjects*>{&events, &gdiObjects, &windows, &memory}) {
    known->Make();
    known->Free();
    const testing_win::ProcessReading before = testing_win::ReadProcess(pid, 1);
    known->Make();
    const testing_win::ProcessReading holding = testing_win::ReadProcess(pid, 1);
    known->Free();
    const testing_win::ProcessReading after = testing_win::ReadProcess(pid, 1);
    JsonLine()
        .Raw("kind", Quoted(known->Kind()))
        .Number("made", known->Made())
        .Number("before", known->Count(before))
        .Number("holding", known->Count(holding))
        .Number("after", known->Count(after))
        .Print();
  }
  return 0;
}

namespace {

// Set once the probe's standard input has ended: the caller closes it to say
// that the watch is over.
std::atomic<bool> inputEnded{false};

void WaitForEndOfInput() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char buffer[64];
  DWORD got = 0;
  while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
  }
  inputEnded = true;
}

}  // namespace

// Polls without pause, so that a second box, were one ever to open beside the
// first, could not come and go unseen between two looks.
int WatchBoxesCommand(DWORD pid, DWORD pressAfterMs, DWORD boundMs) {
  struct Seen {
    HWND box;
    double firstSeen;
    bool pressed;
  };
  std::vector<Seen> seen;
  std::thread(WaitForEndOfInput).detach();
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  size_t mostAtOnce = 0;
  long pressed = 0;
  bool exited = false;
  const double start = NowMs();
  while (!inputEnded && !exited && NowMs() - start < boundMs) {
    const std::vector<HWND> open = testing_win::BoxesOf(pid);
    mostAtOnce = open.size() > mostAtOnce ? open.size() : mostAtOnce;
    const double now = NowMs();
    for (HWND box : open) {
      Seen* known = nullptr;
      for (Seen& s : seen)
        if (s.box == box) known = &s;
      if (!known) {
        seen.push_back({box, now, false});
        known = &seen.back();
      }
      if (!known->pressed && now - known->firstSeen >= pressAfterMs) {
        testing_win::PressButton(box, IDOK);
        known->pressed = true;
        ++pressed;
      }
    }
    exited = process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    Sleep(0);
  }
  const size_t openAtEnd = testing_win::BoxesOf(pid).size();
  if (process) CloseHandle(process);
  JsonLine()
      .Number("most_open_at_once", static_cast<long long>(mostAtOnce))
      .Number("opened", static_cast<long long>(seen.size()))
      .Number("pressed", pressed)
      .Number("open_at_end", static_cast<long long>(openAtEnd))
      .Flag("exited", exited)
      .Flag("input_ended", inputEnded)
      .Real("watched_ms", NowMs() - start)
      .Print();
  // The reading thread may still wait on an input that never ends; the
  // process ends it.
  ExitProcess(0);
}

// Two times are told: from the press to the window's first move, and from the
// moment the box has gone (it is destroyed before the box call returns into
// deskhop) to that move. The second leaves out how long the box takes to
// close, so it shows whether anything like another pause comes in between.
int PressWatchCommand(HWND box, HWND main, DWORD timeoutMs) {
  RECT before = {};
  GetWindowRect(main, &before);
  RECT now = before;
  const double pressedAt = NowMs();
  testing_win::PressButton(box, IDOK);
  bool moved = false;
  double movedAt = pressedAt;
  double goneAt = -1;
  while (!moved && NowMs() - pressedAt < timeoutMs) {
    const bool gone = !IsWindow(box);
    GetWindowRect(main, &now);
    movedAt = NowMs();
    if (gone && goneAt < 0) goneAt = movedAt;
    moved = now.left != before.left || now.top != before.top;
    if (!moved) Sleep(0);
  }
  JsonLine()
      .Flag("moved", moved)
      .Real("ms_to_move", movedAt - pressedAt)
      .Real("ms_from_box_gone_to_move", goneAt < 0 ? -1 : movedAt - goneAt)
      .Raw("before", RectJson(before))
      .Raw("after", RectJson(now))
      .Flag("box_gone", !IsWindow(box) || !IsWindowVisible(box))
      .Print();
  return moved ? 0 : 1;
}

}  // namespace probe

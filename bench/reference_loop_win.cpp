// reference_loop: the floor that deskhop's running cost is measured against.
// It makes the hop walker's Windows calls and nothing else: one popup window of the
// main window's size, and per step a read and a move of the left edge, a read and a move of
// the top edge, then a 10 ms pause on a fresh waitable timer that dispatches
// whatever input arrives meanwhile. There is no picture, no stage and no
// runtime behind it, so what deskhop spends beyond this is its own.
//
// It hops back and forth along the walker's path (60 steps a hop, rising then
// falling) from where deskhop starts, and runs until it is closed or ended.
//
// Its pause timer is deskhop's, so that the two step alike: a high-resolution
// waitable timer where the system offers one, else the plain waitable timer
// with the system timer raised to 1 ms for the whole run. --plain-timer takes
// the second way even where the first is offered, to stand beside deskhop's
// build that does the same.
//
//   reference_loop [--plain-timer]
#include <windows.h>
// The lean windows.h leaves the multimedia timer out.
#include <timeapi.h>

#include <cstring>

#include "app/main_window.h"

namespace {

const char kWindowClass[] = "DeskhopReferenceLoop";

constexpr int kStepPixels = 3;
constexpr int kStepsPerHalfHop = 30;
// 10 ms, relative to the moment the timer is armed, in 100 ns units.
constexpr LONGLONG kPauseDueTime = -100000;
// Every kind of queue input but raw input wakes the pause, as in the walker.
constexpr DWORD kWakeOnAnyInput = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE |
                                  QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

bool quitRequested = false;
bool highResolutionTimer = false;

HANDLE CreatePauseTimer() {
  if (highResolutionTimer)
    return CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  return CreateWaitableTimerA(nullptr, FALSE, nullptr);
}

// Decided once, before the first step, as deskhop decides on its first pause.
void ChoosePauseTimer(bool plainTimerAsked) {
  if (!plainTimerAsked) {
    HANDLE probe = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
    highResolutionTimer = probe != nullptr;
    if (probe) CloseHandle(probe);
  }
  if (!highResolutionTimer) timeBeginPeriod(1);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHopWindow(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return nullptr;
  HWND window = CreateWindowExA(0, kWindowClass, "reference loop", WS_POPUP, app::kStartLeft,
                                app::kStartTop, app::kMainWindowWidth, app::kMainWindowHeight,
                                nullptr, nullptr, instance, nullptr);
  if (window) ShowWindow(window, SW_SHOW);
  return window;
}

// One read and one move per edge, the way the walker changes a position.
void MoveLeftEdgeBy(HWND window, int delta) {
  RECT rect;
  GetWindowRect(window, &rect);
  MoveWindow(window, rect.left + delta, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             TRUE);
}

void MoveTopEdgeBy(HWND window, int delta) {
  RECT rect;
  GetWindowRect(window, &rect);
  MoveWindow(window, rect.left, rect.top + delta, rect.right - rect.left, rect.bottom - rect.top,
             TRUE);
}

void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitRequested = true;
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The walker's pause: one timer per call, armed once, so that dispatching input
// does not move its due time.
void Pause() {
  LARGE_INTEGER dueTime;
  dueTime.QuadPart = kPauseDueTime;
  HANDLE timer = CreatePauseTimer();
  SetWaitableTimer(timer, &dueTime, 0, nullptr, nullptr, FALSE);
  while (MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, kWakeOnAnyInput) ==
         WAIT_OBJECT_0 + 1) {
    DispatchPendingMessages();
  }
  CloseHandle(timer);
}

void Step(HWND window, int leftDelta, int topDelta) {
  MoveLeftEdgeBy(window, leftDelta);
  MoveTopEdgeBy(window, topDelta);
  Pause();
}

// A hop rises for half its steps and falls for the other half.
void Hop(HWND window, int direction) {
  for (int i = 0; i < kStepsPerHalfHop && !quitRequested; ++i)
    Step(window, direction * kStepPixels, -kStepPixels);
  for (int i = 0; i < kStepsPerHalfHop && !quitRequested; ++i)
    Step(window, direction * kStepPixels, kStepPixels);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  HWND window = CreateHopWindow(instance);
  if (!window) return 1;
  const bool plainTimerAsked = strstr(commandLine, "--plain-timer") != nullptr;
  ChoosePauseTimer(plainTimerAsked);
  while (!quitRequested) {
    Hop(window, +1);
    Hop(window, -1);
  }
  if (!highResolutionTimer) timeEndPeriod(1);
  return 0;
}

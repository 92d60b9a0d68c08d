// minimal_window: the floor that deskhop's start-up is measured against. It
// is built as deskhop is (static, the tree's flags, stripped) and does the
// least a program can do to put a picture on the screen: one popup window of
// the main window's size where deskhop first shows its pig, painted in one colour, and a
// message loop. No resources, no window definition, no picture to decode.
//
//   minimal_window [COLOUR]
//
// COLOUR is the COLORREF (0x00BBGGRR) it paints, so the start-up probe can
// look for the same colour in both programs; magenta when none is given.
#include <windows.h>

#include <cstdlib>

#include "app/main_window.h"

namespace {

const char kWindowClass[] = "DeskhopMinimalWindow";

constexpr COLORREF kDefaultColour = RGB(255, 0, 255);

HBRUSH paintBrush = nullptr;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, paintBrush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

COLORREF ColourFromCommandLine() {
  if (__argc < 2) return kDefaultColour;
  return static_cast<COLORREF>(std::strtoul(__argv[1], nullptr, 0));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  paintBrush = CreateSolidBrush(ColourFromCommandLine());
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(WS_EX_TOPMOST, kWindowClass, "minimal window", WS_POPUP,
                                app::kStartLeft, app::kStartTop, app::kMainWindowWidth,
                                app::kMainWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

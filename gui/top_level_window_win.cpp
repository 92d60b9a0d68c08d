#include "gui/top_level_window_win.h"

#include "gui/host_system_win.h"

namespace gui {

int ShowCommandForTopLevel() { return ProgramWindowManners().showActivates ? SW_SHOW : SW_SHOWNA; }

void ReassertTopPlace(HWND window) {
  if (!ProgramWindowManners().reassertsTopPlace || !IsWindow(window)) return;
  // Wine restacks the X window only when the window's place among its own
  // windows changes: asking for the top place that it already holds changes
  // nothing. Leaving the topmost band and coming back is a change each time.
  constexpr UINT kKeepAllButPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepAllButPlace);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeepAllButPlace);
}

void SizeKeyedWindowInWholeTiles(HWND window) {
  RECT rect = {};
  if (!ProgramWindowManners().sizesKeyedWindowInWholeTiles || !GetWindowRect(window, &rect)) return;
  // Wine rounds the part of a window's surface that lies on the screens out
  // to whole tiles as well; within a window of whole tiles that stays inside
  // the window wherever the window stands.
  constexpr LONG kSurfaceTilePixels = 32;
  const auto inWholeTiles = [](LONG length) {
    return (length + kSurfaceTilePixels - 1) / kSurfaceTilePixels * kSurfaceTilePixels;
  };
  SetWindowPos(window, nullptr, 0, 0, inWholeTiles(rect.right - rect.left),
               inWholeTiles(rect.bottom - rect.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ParkWhereNoScreenIsUntilKeyed(HWND window) {
  RECT rect = {};
  if (!ProgramWindowManners().keysWindowBeforeItReachesTheScreen || !GetWindowRect(window, &rect))
    return false;
  // Its bottom-right corner on the virtual screen's top-left one: a move
  // along one edge alone keeps it off the screen too.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) - (rect.right - rect.left);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN) - (rect.bottom - rect.top);
  return SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeyLayeredWindow(HWND window, const std::function<void()>& setKey) {
  RECT rect = {};
  if (!ProgramWindowManners().remakesKeyedWindowShaped || !GetWindowRect(window, &rect)) {
    setKey();
    return;
  }
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Wine 8 shapes the X window from this region again once the window has
  // its size back, so that it is never a plain rectangle after the key.
  HRGN whole = CreateRectRgn(0, 0, width, height);
  // The system owns the region once it has taken it.
  if (whole && !SetWindowRgn(window, whole, FALSE)) DeleteObject(whole);
  // Per-pixel alpha takes Wine's window to the visual with alpha, and the key
  // brings it back; each move makes the X window anew. Without a source
  // nothing is drawn, and the key replaces this way of drawing the window.
  BLENDFUNCTION opaque = {AC_SRC_OVER, 0, 255, 0};
  UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &opaque, ULW_ALPHA);
  // Wine, 8 and 10 alike, gives an X window that it makes for an empty
  // rectangle an empty shape in the requests that make it, so the window is
  // shaped when a compositor first meets it; Wine 10 shapes from a region
  // only later, when it draws.
  constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(window, nullptr, 0, 0, 0, 0, kSizeOnly);
  setKey();
  SetWindowPos(window, nullptr, 0, 0, width, height, kSizeOnly);
}

}  // namespace gui

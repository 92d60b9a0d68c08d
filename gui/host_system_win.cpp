#include "gui/host_system_win.h"

#include "gui/external_function_table_win.h"

namespace gui {

bool NtdllHasWinesMarker() { return ExternalFunctionTable::wine_get_version.TryBind(); }

// The 64-bit view where there is one, which a 32-bit program's reads would
// otherwise be redirected from; 32-bit Windows ignores the flag.
bool RegistryHasWinesKey() {
  if (!ExternalFunctionTable::RegOpenKeyExW.TryBind()) return false;
  HKEY key = nullptr;
  if (ExternalFunctionTable::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Wine", 0,
                                           KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                                           &key) != ERROR_SUCCESS)
    return false;
  if (ExternalFunctionTable::RegCloseKey.TryBind()) ExternalFunctionTable::RegCloseKey(key);
  return true;
}

HostSystemDetector& ProgramHostSystem() {
  static HostSystemDetector detector({NtdllHasWinesMarker, RegistryHasWinesKey});
  return detector;
}

WindowManners ProgramWindowManners() { return MannersOn(ProgramHostSystem().Get()); }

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

void RemakeShapedBeforeTheKey(HWND window) {
  if (!ProgramWindowManners().remakesKeyedWindowShaped || !IsWindow(window)) return;
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return;
  HRGN whole = CreateRectRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top);
  // The system owns the region once it has taken it.
  if (whole && !SetWindowRgn(window, whole, FALSE)) DeleteObject(whole);
  // Per-pixel alpha takes Wine's window to the visual with alpha, and the key
  // set next brings it back: each move makes the X window anew, with the
  // region. Without a source nothing is drawn, and the key that follows
  // replaces this way of drawing the window.
  BLENDFUNCTION opaque = {AC_SRC_OVER, 0, 255, 0};
  UpdateLayeredWindow(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &opaque, ULW_ALPHA);
}

}  // namespace gui

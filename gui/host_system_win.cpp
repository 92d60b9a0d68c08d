#include "gui/host_system_win.h"

#include <windowsx.h>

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

namespace {

// The origin, in GetCurrentInputMessageSource's terms, of a message that the
// system made up itself.
constexpr int kInputMessageFromSystem = 0x4;  // IMO_SYSTEM

}  // namespace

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

bool MouseMoveMadeUpBySystem() {
  auto& source = ExternalFunctionTable::GetCurrentInputMessageSource;
  static const bool bound = source.TryBind();
  InputMessageSource from = {};
  return bound && source(&from) && from.originId == kInputMessageFromSystem;
}

POINT MessagePoint() {
  const DWORD packed = GetMessagePos();
  return {GET_X_LPARAM(packed), GET_Y_LPARAM(packed)};
}

HWND WindowUnderPointer(POINT screen) {
  HWND found = WindowFromPoint(screen);
  if (!found || IsWindowEnabled(found)) return found;
  POINT inside = screen;
  ScreenToClient(found, &inside);
  for (HWND child;
       (child = ChildWindowFromPointEx(found, inside, CWP_SKIPINVISIBLE)) && child != found;) {
    MapWindowPoints(found, child, &inside, 1);
    found = child;
  }
  return found;
}

}  // namespace gui

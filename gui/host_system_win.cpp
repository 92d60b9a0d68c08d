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

WineSigns ProgramWineSigns() { return {NtdllHasWinesMarker, RegistryHasWinesKey}; }

HostSystemDetector& ProgramHostSystem() {
  static HostSystemDetector detector(ProgramWineSigns());
  return detector;
}

WindowManners ProgramWindowManners() { return MannersOn(ProgramHostSystem().Get()); }

}  // namespace gui

// The settings of loaded units: the common ones kept by the runtime and
// carried to the unit's window, the own ones handed to the unit's component.
#include "gui/unit_settings_win.h"

#include <algorithm>

#include "gui/component_win.h"
#include "gui/runtime_state_win.h"
#include "gui/setting_conversion.h"
#include "gui/top_level_window_win.h"

namespace gui {
using namespace detail;

namespace {

// Where the unit's window is now.
Geometry CurrentGeometry(const LoadedUnit& unit, HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  if (unit.component)
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Moves the unit's window so that one edge lands on the value while the other
// edges keep their places relative to it and the size stays.
void MoveEdge(const LoadedUnit& unit, HWND hwnd, CommonSetting setting, int32_t value) {
  Geometry geometry = CurrentGeometry(unit, hwnd);
  geometry.Part(setting) = value;
  MoveWindow(hwnd, geometry.left, geometry.top, geometry.width, geometry.height, TRUE);
}

// A top-level window is shown the way the host system wants it shown
// (gui/host_system.h); a component only ever within its window.
int ShowCommandFor(const LoadedUnit& unit, bool visible) {
  if (!visible) return SW_HIDE;
  return unit.component ? SW_SHOW : ShowCommandForTopLevel();
}

}  // namespace

void WriteCommonSetting(UnitRef ref, CommonSetting setting, const SettingValue& value) {
  LoadedUnit* unit = FindLoadedUnit(ref);
  if (!unit) return;
  HWND hwnd = unit->Handle();
  CommonValues& v = unit->values;
  if (Geometry::Names(setting)) {
    int32_t number = SettingAsNumber(value);
    if (setting == CommonSetting::Left || setting == CommonSetting::Top)
      number = std::clamp(number, kMinPosition, kMaxPosition);
    v.geometry.Part(setting) = number;
    if (hwnd) MoveEdge(*unit, hwnd, setting, number);
    return;
  }
  switch (setting) {
    case CommonSetting::Tag:
      v.tag = SettingAsText(value);
      break;
    case CommonSetting::Visible:
      v.visible = SettingAsFlag(value);
      if (hwnd) ShowWindow(hwnd, ShowCommandFor(*unit, v.visible));
      break;
    case CommonSetting::Disable:
      v.disabled = SettingAsFlag(value);
      if (hwnd) EnableWindow(hwnd, !v.disabled);
      break;
    case CommonSetting::MousePointer:
      if (auto* bytes = std::get_if<Bytes>(&value)) v.mousePointer = *bytes;
      break;
    default:
      break;
  }
}

int32_t ReadCommonSetting(UnitRef ref, CommonSetting setting) {
  LoadedUnit* unit = FindLoadedUnit(ref);
  if (!unit) return 0;
  const CommonValues& v = unit->values;
  if (Geometry::Names(setting)) {
    HWND hwnd = unit->Handle();
    return hwnd ? CurrentGeometry(*unit, hwnd).Part(setting) : v.geometry.Part(setting);
  }
  switch (setting) {
    case CommonSetting::Visible:
      return v.visible;
    case CommonSetting::Disable:
      return v.disabled;
    default:
      return 0;
  }
}

void WriteSetting(UnitRef ref, int32_t number, const SettingValue& value) {
  if (number < kFirstOwnSetting) {
    WriteCommonSetting(ref, static_cast<CommonSetting>(number), value);
    return;
  }
  if (Component* component = FindComponent(ref)) component->WriteOwnSetting(number, value);
}

HWND NativeHandle(UnitRef ref) {
  LoadedUnit* unit = FindLoadedUnit(ref);
  return unit ? unit->Handle() : nullptr;
}

}  // namespace gui

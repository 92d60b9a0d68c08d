// Reading and writing the numbered settings of loaded units, and their
// windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "gui/setting_value.h"
#include "gui/unit_ref.h"

namespace gui {

// Common settings (0-7) of any unit.
void WriteCommonSetting(UnitRef unit, CommonSetting setting, const SettingValue& value);
int32_t ReadCommonSetting(UnitRef unit, CommonSetting setting);

// A unit type's own settings, numbered from 8.
void WriteSetting(UnitRef unit, int32_t number, const SettingValue& value);

// The unit's window, or null when it has none or it no longer exists.
HWND NativeHandle(UnitRef unit);

}  // namespace gui

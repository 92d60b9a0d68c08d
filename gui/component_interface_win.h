// What a component library supplies to the runtime, and what the runtime
// gives each component back: the interfaces alone, which the runtime's
// bookkeeping holds, without the registry that stands on that bookkeeping
// (gui/component_win.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

#include "gui/event_handler.h"
#include "gui/setting_value.h"
#include "gui/unit_ref.h"
#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace gui {

// The runtime's side of one loaded unit.
class ComponentHost {
 public:
  virtual ~ComponentHost() = default;
  // Calls the program's handler bound to the unit's event, if any.
  virtual void RaiseEvent(int32_t event, EventArgs args) = 0;
  virtual UnitRef Self() const = 0;
  // The top-level window that holds the unit, or null once it is gone.
  virtual HWND TopLevelWindow() const = 0;
};

class Component {
 public:
  virtual ~Component() = default;
  // Sets every own setting to its default, then reads the stored block.
  // False refuses the unit (a version too new, or cut short).
  virtual bool ReadSettingsBlock(std::span<const uint8_t> block) = 0;
  // Makes the component's own window inside the parent, if it has one, from
  // the record's geometry and flags (hidden; the loader shows it). False when
  // the system refused.
  virtual bool Create(HWND parent, const UnitRecord& record) = 0;
  // The component's window, or null for a windowless one or once it is gone.
  virtual HWND Handle() const = 0;
  virtual void WriteOwnSetting(int32_t number, const SettingValue& value) = 0;
};

using ComponentFactory = std::unique_ptr<Component> (*)(uint16_t type, ComponentHost& host);

// A stored background colour as it is painted: kDefaultColour stands for the
// system's button-face colour.
inline COLORREF PaintedBackgroundColour(uint32_t stored) {
  return stored == kDefaultColour ? GetSysColor(COLOR_BTNFACE) : stored;
}

}  // namespace gui

// The runtime's own bookkeeping of loaded windows and units, shared by its
// *_win.cpp files and nothing else.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gui/component_interface_win.h"
#include "gui/event_handler.h"
#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace gui::detail {

struct LoadedWindow;

// A unit's edges and size: a window's in screen coordinates, a component's
// relative to its parent's client area.
struct Geometry {
  int32_t left = 0, top = 0, width = 0, height = 0;

  // The part that a common setting from Left to Height names.
  static bool Names(CommonSetting setting);
  int32_t& Part(CommonSetting setting);
  int32_t Part(CommonSetting setting) const { return const_cast<Geometry*>(this)->Part(setting); }
};

// The common settings of a unit as the program sees them: the stored values
// from its record, overwritten by the program's writes while its window lives.
struct CommonValues {
  Geometry geometry;
  std::string tag;
  bool visible = false;
  bool disabled = false;
  std::vector<uint8_t> mousePointer;

  static CommonValues FromRecord(const UnitRecord& record);
};

struct LoadedUnit final : ComponentHost {
  LoadedWindow* window = nullptr;
  const UnitRecord* record = nullptr;
  CommonValues values;
  std::unique_ptr<Component> component;  // null for the window unit itself

  void RaiseEvent(int32_t event, EventArgs args) override;
  UnitRef Self() const override;
  HWND TopLevelWindow() const override;
  HWND Handle() const;
};

struct LoadedWindow {
  const WindowEntry* entry = nullptr;
  WindowSettings settings;
  HWND hwnd = nullptr;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  // units[0] is the window itself. Units outlive the window's handle, so a
  // component whose window is destroyed inside one of its own handlers can
  // still finish that handler safely.
  std::vector<std::unique_ptr<LoadedUnit>> units;

  LoadedUnit* FindUnit(uint32_t id);
};

struct RuntimeState {
  std::optional<WindowDefinition> definition;
  std::span<const HandlerBinding> handlers;
  std::map<UnitLibrary, ComponentFactory> libraries;
  HWND owner = nullptr;  // the invisible tool window that owns modal windows
  bool messageLoopRunning = false;
  bool lastPassStoppedAtQuit = false;  // see LastPassStoppedAtQuit
  std::vector<std::unique_ptr<LoadedWindow>> windows;
};

RuntimeState& State();

LoadedUnit* FindLoadedUnit(UnitRef unit);
LoadedWindow* WindowOfHandle(HWND hwnd);
bool AnyProgramWindowExists();

// Runs the program's handler bound to the unit's event, if any.
void CallBoundHandler(const UnitRecord& record, int32_t event, EventArgs args);

}  // namespace gui::detail

// The runtime's bookkeeping of loaded windows and units.
#include "gui/runtime_state_win.h"

#include <algorithm>

namespace gui::detail {

// The single state that the functions below search, built on first use and handed out by
// reference, so a change made through one call is seen by the next.
RuntimeState& State() {
  static RuntimeState state;
  return state;
}

bool Geometry::Names(CommonSetting setting) {
  // Relies on Left to Height being numbered 0 to 3 without a gap; Tag, 4, is already outside.
  return setting >= CommonSetting::Left && setting <= CommonSetting::Height;
}

int32_t& Geometry::Part(CommonSetting setting) {
  switch (setting) {
    case CommonSetting::Left:
      return left;
    case CommonSetting::Top:
      return top;
    case CommonSetting::Width:
      return width;
    // Any setting other than the first three lands here, even Tag, so Names must hold before Part
    // is called.
    default:
      return height;
  }
}

CommonValues CommonValues::FromRecord(const UnitRecord& record) {
  CommonValues v;
  v.geometry = {record.left, record.top, record.width, record.height};
  v.tag = record.tag;
  v.visible = record.flags & kUnitVisible;
  v.disabled = record.flags & kUnitDisabled;
  v.mousePointer = record.mousePointer;
  return v;
}

void LoadedUnit::RaiseEvent(int32_t event, EventArgs args) {
  CallBoundHandler(*record, event, args);
}

UnitRef LoadedUnit::Self() const { return {window->entry->id, record->id}; }

HWND LoadedUnit::TopLevelWindow() const { return window->hwnd; }

HWND LoadedUnit::Handle() const {
  // Units outlive the window's handle, so a component is not asked for its own once the window's
  // is null.
  if (!window->hwnd) return nullptr;
  return component ? component->Handle() : window->hwnd;
}

LoadedUnit* LoadedWindow::FindUnit(uint32_t id) {
  for (auto& unit : units)
    if (unit->record->id == id) return unit.get();
  return nullptr;
}

LoadedUnit* FindLoadedUnit(UnitRef ref) {
  // The first window with the id decides: if it lacks the unit, the answer is null and no later
  // window is tried.
  for (auto& window : State().windows)
    if (window->entry->id == ref.window) return window->FindUnit(ref.unit);
  return nullptr;
}

LoadedWindow* WindowOfHandle(HWND hwnd) {
  // Loaded windows can hold a null hwnd, and a null argument would match one of those.
  if (!hwnd) return nullptr;
  for (auto& window : State().windows)
    if (window->hwnd == hwnd) return window.get();
  return nullptr;
}

bool AnyProgramWindowExists() {
  return std::any_of(State().windows.begin(), State().windows.end(),
                     [](const auto& window) { return window->hwnd != nullptr; });
}

void CallBoundHandler(const UnitRecord& record, int32_t event, EventArgs args) {
  for (const EventBinding& binding : record.bindings) {
    // A binding with kNoHandler is skipped rather than ending the search, so a later binding of
    // the same event can still run. The first one with a real number ends it, even when no handler
    // has that number.
    if (binding.event != event || binding.handler == kNoHandler) continue;
    for (const HandlerBinding& handler : State().handlers)
      if (handler.number == binding.handler) handler.handler(args);
    return;
  }
}

}  // namespace gui::detail

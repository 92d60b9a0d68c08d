// The runtime's start and end, its units and their common settings.
#include <windows.h>

#include <algorithm>

#include "gui/external_function.h"
#include "gui/runtime_state_win.h"
#include "gui/runtime_texts.h"
#include "gui/setting_conversion.h"

namespace gui {
namespace detail {

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

bool Geometry::Names(CommonSetting setting) {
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
  if (!window->hwnd) return nullptr;
  return component ? component->Handle() : window->hwnd;
}

LoadedUnit* LoadedWindow::FindUnit(uint32_t id) {
  for (auto& unit : units)
    if (unit->record->id == id) return unit.get();
  return nullptr;
}

LoadedUnit* FindLoadedUnit(UnitRef ref) {
  for (auto& window : State().windows)
    if (window->entry->id == ref.window) return window->FindUnit(ref.unit);
  return nullptr;
}

LoadedWindow* WindowOfHandle(HWND hwnd) {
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
    if (binding.event != event || binding.handler == kNoHandler) continue;
    for (const HandlerBinding& handler : State().handlers)
      if (handler.number == binding.handler) handler.handler(args);
    return;
  }
}

}  // namespace detail

using namespace detail;

namespace {

constexpr wchar_t kOwnerClass[] = L"DeskhopRuntimeOwner";

// The invisible tool window that owns modal windows, so that they get no
// taskbar button of their own.
HWND CreateOwnerWindow() {
  WNDCLASSEXW cls = {sizeof(cls)};
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = ProgramInstance();
  cls.lpszClassName = kOwnerClass;
  RegisterClassExW(&cls);
  return CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         ProgramInstance(), nullptr);
}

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

}  // namespace

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

void RegisterComponentLibrary(UnitLibrary library, ComponentFactory factory) {
  State().libraries[library] = factory;
}

Component* FindComponent(UnitRef ref) {
  LoadedUnit* unit = FindLoadedUnit(ref);
  return unit ? unit->component.get() : nullptr;
}

void RunProgram(const Program& program) {
  RuntimeState& state = State();
  // The error names no detail: the runtime's text for this case is fixed.
  state.definition = ParseWindowDefinition(program.definition);
  if (!state.definition) RaiseRunTimeError(texts::kDefinitionUnreadable);
  state.handlers = program.handlers;
  state.owner = CreateOwnerWindow();
  EndProgram(program.entry());
}

void EndProgram(int exitCode) {
  RuntimeState& state = State();
  for (auto& window : state.windows)
    if (window->hwnd) DestroyWindow(window->hwnd);
  if (state.owner) DestroyWindow(state.owner);
  ReleaseBoundLibraries();
  ExitProcess(static_cast<UINT>(exitCode));
}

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
      if (hwnd) ShowWindow(hwnd, v.visible ? SW_SHOW : SW_HIDE);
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

int32_t PrimaryScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

}  // namespace gui

// Loading a window from the definition, the window's procedure, and the wait
// of a modal load until its window is gone.
#include "gui/window_loader_win.h"

#include "assets/resource_names.h"
#include "gui/component_win.h"
#include "gui/gbk_text_win.h"
#include "gui/host_system_win.h"
#include "gui/message_loops_win.h"
#include "gui/runtime_state_win.h"
#include "gui/top_level_window_win.h"
#include "gui/window_binding_win.h"

namespace gui {
using namespace detail;

namespace {

constexpr wchar_t kDefaultWindowClass[] = L"DeskhopRuntimeWindow";
// The application icon, by its resource name; the window's icons come from it.
constexpr const wchar_t* kApplicationIcon = DEFAULT_ICON_NAME_W;

enum class StartPosition : uint32_t { Stored = 0, Centred = 1, Minimized = 2, Maximized = 3 };

void PaintBackground(HWND hwnd, HDC dc, const LoadedWindow& window) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The DC brush needs no GDI object of our own.
  SetDCBrushColor(dc, PaintedBackgroundColour(window.settings.backgroundColour));
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The window is gone: its units read their stored values again.
void ForgetWindow(LoadedWindow& window) {
  window.hwnd = nullptr;
  for (auto& unit : window.units) unit->values = CommonValues::FromRecord(*unit->record);
  if (window.bigIcon) DestroyIcon(window.bigIcon);
  if (window.smallIcon) DestroyIcon(window.smallIcon);
  window.bigIcon = window.smallIcon = nullptr;
  if (State().messageLoopRunning && !AnyProgramWindowExists()) PostQuitMessage(0);
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = BoundWindowObject<LoadedWindow>(hwnd, message, lParam);
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCCREATE) window->hwnd = hwnd;

  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(hwnd, reinterpret_cast<HDC>(wParam), *window);
      return 1;
    case WM_MOUSEACTIVATE:
      if (!ProgramWindowManners().clickActivates) return MA_NOACTIVATE;
      break;
    case WM_CLOSE:
      // The window's close events have no handlers in this program.
      DestroyWindow(hwnd);
      return 0;
    case WM_NCDESTROY:
      UnbindWindowObject(hwnd);
      ForgetWindow(*window);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterDefaultWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW cls = {sizeof(cls)};
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = WindowProcedure;
  cls.hInstance = ProgramInstance();
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.lpszClassName = kDefaultWindowClass;
  registered = RegisterClassExW(&cls) != 0;
}

DWORD WindowStyle(const WindowSettings& settings) {
  if (settings.borderStyle == 0) return WS_POPUP | WS_CLIPCHILDREN;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  if (settings.controlBox) style |= WS_SYSMENU;
  if (settings.minimizeButton) style |= WS_MINIMIZEBOX;
  if (settings.maximizeButton) style |= WS_MAXIMIZEBOX;
  if (settings.borderStyle == 2) style |= WS_THICKFRAME;
  return style;
}

POINT CreationPosition(const WindowSettings& settings, const UnitRecord& record) {
  if (static_cast<StartPosition>(settings.startPosition) == StartPosition::Centred) {
    // Signed division, truncating towards zero, as the stored layout expects.
    return {(GetSystemMetrics(SM_CXSCREEN) - record.width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - record.height) / 2};
  }
  return {record.left, record.top};
}

void SetIcons(LoadedWindow& window) {
  HINSTANCE instance = ProgramInstance();
  window.bigIcon = static_cast<HICON>(
      LoadImageW(instance, kApplicationIcon, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  window.smallIcon = static_cast<HICON>(
      LoadImageW(instance, kApplicationIcon, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  SendMessageW(window.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(window.bigIcon));
  SendMessageW(window.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(window.smallIcon));
}

// Creates the window's components in record order; false when one of them is
// refused, by its settings block or by the system.
bool CreateComponents(LoadedWindow& window) {
  for (size_t i = 1; i < window.entry->units.size(); ++i) {
    const UnitRecord& record = window.entry->units[i];
    auto library = State().libraries.find(static_cast<UnitLibrary>(record.type >> 16));
    if (library == State().libraries.end()) return false;
    auto unit = std::make_unique<LoadedUnit>();
    unit->window = &window;
    unit->record = &record;
    unit->values = CommonValues::FromRecord(record);
    unit->component = library->second(static_cast<uint16_t>(record.type & 0xFFFF), *unit);
    if (!unit->component || !unit->component->ReadSettingsBlock(record.settings)) return false;
    HWND parent = window.hwnd;
    if (record.container != 0) {
      LoadedUnit* container = window.FindUnit(record.container);
      if (container && container->Handle()) parent = container->Handle();
    }
    if (!unit->component->Create(parent, record)) return false;
    HWND handle = unit->component->Handle();
    window.units.push_back(std::move(unit));
    if (handle && record.visible()) ShowWindow(handle, SW_SHOWNA);
  }
  return true;
}

void DiscardWindow(LoadedWindow* window) {
  if (window->hwnd) DestroyWindow(window->hwnd);
  auto& windows = State().windows;
  for (auto it = windows.begin(); it != windows.end(); ++it) {
    if (it->get() == window) {
      windows.erase(it);
      return;
    }
  }
}

// Runs the thread's messages until the window is gone; a quit request ends
// the wait too and stays queued for the loops further out.
void WaitUntilClosed(LoadedWindow& window) {
  std::vector<HWND> disabled;
  for (auto& other : State().windows) {
    if (other.get() != &window && other->hwnd && IsWindowEnabled(other->hwnd)) {
      EnableWindow(other->hwnd, FALSE);
      disabled.push_back(other->hwnd);
    }
  }
  while (window.hwnd && HandleOneMessage()) {
  }
  for (HWND hwnd : disabled)
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}

}  // namespace

bool LoadWindow(uint32_t windowId, HWND owner, LoadMode mode) {
  const bool modal = mode == LoadMode::Modal;
  RuntimeState& state = State();
  const WindowEntry* entry =
      state.definition ? state.definition->FindWindowEntry(windowId) : nullptr;
  if (!entry) return false;

  // A window loaded before and closed since is loaded afresh.
  std::erase_if(state.windows,
                [&](const auto& window) { return window->entry == entry && !window->hwnd; });
  auto loaded = std::make_unique<LoadedWindow>();
  LoadedWindow* window = loaded.get();
  window->entry = entry;
  const UnitRecord& record = entry->units[0];
  if (ParseSettingsBlock(kWindowBlock, record.settings, window->settings) != BlockResult::Ok)
    return false;
  auto self = std::make_unique<LoadedUnit>();
  self->window = window;
  self->record = &record;
  self->values = CommonValues::FromRecord(record);
  window->units.push_back(std::move(self));
  state.windows.push_back(std::move(loaded));

  // A modal window is always owned by the runtime's tool window, which keeps
  // it off the taskbar whatever its show-in-taskbar setting says.
  if (modal || !window->settings.showInTaskbar) owner = state.owner;
  RegisterDefaultWindowClass();
  std::wstring className = window->settings.className.empty()
                               ? std::wstring(kDefaultWindowClass)
                               : WideFromGbk(window->settings.className);
  POINT position = CreationPosition(window->settings, record);
  CreateWindowExW(0, className.c_str(), WideFromGbk(window->settings.title).c_str(),
                  WindowStyle(window->settings), position.x, position.y, record.width,
                  record.height, owner, nullptr, ProgramInstance(), window);
  if (!window->hwnd) {
    DiscardWindow(window);
    return false;
  }
  if (window->settings.alwaysOnTop)
    SetWindowPos(window->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  SetIcons(*window);
  if (!CreateComponents(*window)) {
    DiscardWindow(window);
    return false;
  }

  CallBoundHandler(record, kWindowCreatedEvent, {});

  if (!window->hwnd) return true;
  if (window->units[0]->values.visible) ShowWindow(window->hwnd, ShowCommandForTopLevel());
  if (modal) WaitUntilClosed(*window);
  return true;
}

}  // namespace gui

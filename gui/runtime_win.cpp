// The runtime's start and end.
#include "gui/runtime_win.h"

#include <windows.h>

#include "gui/component_win.h"
#include "gui/external_function_win.h"
#include "gui/run_time_error_win.h"
#include "gui/runtime_state_win.h"
#include "gui/runtime_texts.h"

namespace gui {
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

}  // namespace

void RunProgram(const Program& program) {
  RuntimeState& state = State();
  // A run-time error closes the program's windows and releases what was
  // bound, as any end of the program does.
  SetRunTimeErrorEnd(EndProgram);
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

}  // namespace gui

// The GUI runtime: windows loaded from the stored window definition, their
// units' numbered settings and events, event passes, message boxes, the end
// of the program and its run-time errors. Windows only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "gui/setting_value.h"
#include "gui/unit_ref.h"
#include "gui/window_definition.h"

namespace gui {

// An event's arguments, signed 32-bit each, in the event's order.
using EventArgs = std::span<const int32_t>;
using EventHandler = void (*)(EventArgs args);

// Binds a handler number stored in the definition to the program's routine.
struct HandlerBinding {
  int32_t number;
  EventHandler handler;
};

struct Program {
  std::span<const uint8_t> definition;
  std::span<const HandlerBinding> handlers;
  int (*entry)();
};

// Initialises the runtime for the program (reads the definition, binds the
// handlers, initialises the component libraries, creates the invisible owner
// window), runs its entry and ends the process with the entry's result.
[[noreturn]] void RunProgram(const Program& program);

enum class LoadMode { Modeless, Modal };

// Loads a window from the definition. In modal mode the owner is ignored, the
// runtime's invisible tool window owns the window, and the call returns only
// once the window is gone. False when the load failed.
bool LoadWindow(uint32_t windowId, HWND owner, LoadMode mode);

// The runtime's ordinary message loop: returns at once when no window of the
// program exists, otherwise dispatches until a quit message or the last window closes.
void RunMessageLoop();

// Common settings (0-7) of any unit.
void WriteCommonSetting(UnitRef unit, CommonSetting setting, const SettingValue& value);
int32_t ReadCommonSetting(UnitRef unit, CommonSetting setting);

// A unit type's own settings, numbered from 8.
void WriteSetting(UnitRef unit, int32_t number, const SettingValue& value);

// The unit's window, or null when it has none or it no longer exists.
HWND NativeHandle(UnitRef unit);

int32_t PrimaryScreenWidth();

// One pass over the thread's message queue: take, pre-translate, translate and
// dispatch until the queue is empty or a WM_QUIT is next, which stays queued.
void ProcessPendingEvents();

// True when the latest event pass stopped at a WM_QUIT. Asking looks at no
// queue: any look marks the input already queued as seen, and a wait on the
// queue would then sleep through it.
bool LastPassStoppedAtQuit();

// An owner for a message box: a program window, or a raw handle as a number.
struct BoxOwner {
  std::optional<UnitRef> window;
  uintptr_t handle = 0;
};

// The style of a box with one OK button and no icon.
inline constexpr int32_t kOkOnlyBox = MB_OK;

// Shows a modal message box and returns the button that closed it:
// 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No; 0 on failure.
// Texts are GBK; the title defaults to "信息：".
int32_t ShowMessageBox(const std::string& text, int32_t style,
                       std::optional<std::string> title = std::nullopt,
                       std::optional<BoxOwner> owner = std::nullopt);

// Closes the program's windows, releases the libraries bound for Windows calls
// and ends the process with the code.
[[noreturn]] void EndProgram(int exitCode);

// The fatal path: a box titled "错误" with the error icon and the text
// "运行时出错!\r\n\r\n错误信息：" + reason + "\r\n", then exit code -1.
[[noreturn]] void RaiseRunTimeError(const std::string& reasonGbk);

}  // namespace gui

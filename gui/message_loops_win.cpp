// Taking messages off the thread's queue: one at a time for the runtime's
// loops, and whole passes for the program's waits.
#include "gui/message_loops_win.h"

#include <windows.h>

#include "gui/runtime_state_win.h"

namespace gui {
namespace {

// The runtime's message pre-translation: true when the message was consumed.
bool PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  // The windows from the message's target up to its top-level window.
  for (HWND hwnd = message.hwnd; hwnd; hwnd = GetParent(hwnd)) {
    detail::LoadedWindow* window = detail::WindowOfHandle(hwnd);
    if (window && window->settings.escCloses) {
      SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return true;
    }
    if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

}  // namespace

namespace detail {

bool HandleOneMessage() {
  MSG message;
  BOOL got = GetMessageA(&message, nullptr, 0, 0);
  if (got == 0) {
    // Put the quit request back: it is for the loop that owns the program's end.
    PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  if (got < 0) return false;
  if (!PreTranslate(message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

}  // namespace detail

void ProcessPendingEvents() {
  bool& stoppedAtQuit = detail::State().lastPassStoppedAtQuit;
  stoppedAtQuit = false;
  MSG next;
  while (PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE)) {
    if (next.message == WM_QUIT || !detail::HandleOneMessage()) {
      stoppedAtQuit = true;
      return;
    }
  }
}

bool LastPassStoppedAtQuit() { return detail::State().lastPassStoppedAtQuit; }

void RunMessageLoop() {
  detail::RuntimeState& state = detail::State();
  if (!detail::AnyProgramWindowExists()) return;
  state.messageLoopRunning = true;
  while (detail::AnyProgramWindowExists() && detail::HandleOneMessage()) {
  }
  state.messageLoopRunning = false;
}

}  // namespace gui

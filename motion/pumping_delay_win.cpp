#include <windows.h>

#include "app/external_function_table.h"
#include "gui/runtime.h"
#include "motion/due_time.h"
#include "motion/pumping_delay.h"

namespace motion {
namespace {

// Every kind of queue input but raw input wakes the wait.
constexpr DWORD kWakeOnAnyInput = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE |
                                  QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
static_assert(kWakeOnAnyInput == 0xFF);

}  // namespace

void PumpingDelay(int32_t intervalMs) {
  LARGE_INTEGER dueTime;
  dueTime.QuadPart = DueTimeFor(intervalMs);
  // An auto-reset timer, armed once: event passes do not move its due time,
  // and once it has fired it stays signalled until the next wait sees it.
  HANDLE timer = ExternalFunctionTable::CreateWaitableTimerA(nullptr, FALSE, nullptr);
  ExternalFunctionTable::SetWaitableTimer(timer, &dueTime, 0, nullptr, nullptr, FALSE);
  for (;;) {
    const DWORD woke = ExternalFunctionTable::MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE,
                                                                        kWakeOnAnyInput);
    // Only new input leads to another pass. The timer firing ends the delay,
    // and so does a failed wait (no timer, for one), which could otherwise
    // come back at once for ever.
    if (woke != WAIT_OBJECT_0 + 1) break;
    gui::ProcessPendingEvents();
  }
  ExternalFunctionTable::CloseHandle(timer);
}

}  // namespace motion

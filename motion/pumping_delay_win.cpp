#include "motion/pumping_delay_win.h"

#include <windows.h>

#include "gui/external_function_table_win.h"
#include "gui/message_loops_win.h"
#include "motion/due_time.h"
#include "motion/pause_timer_win.h"

namespace motion {
namespace {

// Every kind of queue input but raw input wakes the wait.
constexpr DWORD kWakeOnAnyInput = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE |
                                  QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
static_assert(kWakeOnAnyInput == 0xFF);

// Without a working timer the delay still has to last its interval and keep
// events flowing: a wait on the queue alone, with a timeout that shrinks
// towards the same deadline.
void WaitOnQueueUntil(DWORD startedAt, DWORD intervalMs) {
  for (;;) {
    const DWORD elapsed = GetTickCount() - startedAt;
    if (elapsed >= intervalMs) return;
    const DWORD woke = ExternalFunctionTable::MsgWaitForMultipleObjects(
        0, nullptr, FALSE, intervalMs - elapsed, kWakeOnAnyInput);
    if (woke != WAIT_OBJECT_0) return;  // the deadline, or a wait that cannot be made at all
    gui::ProcessPendingEvents();
  }
}

// Waits for the armed timer, running an event pass for each burst of input.
// False when the wait itself fails: it would come back at once for ever and
// turn the walker into a busy loop.
bool WaitForTimer(HANDLE timer) {
  for (;;) {
    const DWORD woke = ExternalFunctionTable::MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE,
                                                                        kWakeOnAnyInput);
    if (woke == WAIT_OBJECT_0) return true;  // the timer fired
    if (woke != WAIT_OBJECT_0 + 1) return false;
    gui::ProcessPendingEvents();
  }
}

}  // namespace

void PumpingDelay(int32_t intervalMs) { PumpingDelay(intervalMs, ProgramPauseTimers()); }

void PumpingDelay(int32_t intervalMs, PauseTimerSource& timers) {
  const DWORD startedAt = GetTickCount();
  LARGE_INTEGER dueTime;
  dueTime.QuadPart = DueTimeFor(intervalMs);
  // An auto-reset timer, armed once: event passes do not move its due time,
  // and once it has fired it stays signalled until the next wait sees it.
  // One that could not be made, or made but not armed, would never fire: the
  // pause then waits on the queue alone.
  HANDLE timer = timers.MakeTimer();
  const bool armed =
      ExternalFunctionTable::SetWaitableTimer(timer, &dueTime, 0, nullptr, nullptr, FALSE);
  if (!armed || !WaitForTimer(timer))
    WaitOnQueueUntil(startedAt, intervalMs > 0 ? static_cast<DWORD>(intervalMs) : 0);
  if (timer) ExternalFunctionTable::CloseHandle(timer);
}

}  // namespace motion

// The probe's commands for the soak and fault runs: whether the census of a
// process (process_census_win.h) sees what comes and goes, and how the message
// boxes come and go.
#pragma once

#include <windows.h>

namespace probe {

// self-check: the same counts of this process, before and while it holds
// known objects, and after it has freed them.
int SelfCheckCommand();

// watch-boxes PID PRESS_AFTER_MS BOUND_MS: watches the process's message boxes
// until the probe's own standard input ends (or BOUND_MS passes, or the
// process ends), pressing OK on each box once it has been open PRESS_AFTER_MS;
// tells the most open at once and how many opened.
int WatchBoxesCommand(DWORD pid, DWORD pressAfterMs, DWORD boundMs);

// press-watch BOX MAIN TIMEOUT_MS: presses OK on the box and times the main
// window's first move after it, from the press and from the moment the box was
// gone.
int PressWatchCommand(HWND box, HWND main, DWORD timeoutMs);

}  // namespace probe

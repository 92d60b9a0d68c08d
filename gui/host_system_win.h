// The host system of this process and the Windows calls whose manners differ
// on it (gui/host_system.h says why).
#pragma once

#include <windows.h>

#include "gui/host_system.h"

namespace gui {

// Told once, by trying to bind Wine's marker export from the system
// directory's ntdll.dll through the table of external functions. A program built to
// stand for another system calls Use before its entry runs.
HostSystemDetector& ProgramHostSystem();

WindowManners ProgramWindowManners();

// The ShowWindow command that makes a top-level window visible.
int ShowCommandForTopLevel();

// Restacks an always-on-top window above every other window of the display,
// where the program itself must keep it there; elsewhere does nothing. It
// neither moves, sizes nor activates the window.
void ReassertTopPlace(HWND window);

}  // namespace gui

// The host system of this process and the Windows calls whose manners differ
// on it (gui/host_system.h says why).
#pragma once

#include <windows.h>

#include "gui/host_system.h"

namespace gui {

// Told once, from the two signs of Wine (gui/host_system.h), each looked for
// through the table of external functions. A program built to stand for
// another system calls Use before its entry runs.
HostSystemDetector& ProgramHostSystem();

// The probes: Wine's marker export in the system directory's ntdll.dll, and
// Wine's registry key. Each is false where what it needs cannot be bound.
bool NtdllHasWinesMarker();
bool RegistryHasWinesKey();

// The signs that ProgramHostSystem goes by: those two probes.
WineSigns ProgramWineSigns();

WindowManners ProgramWindowManners();

// The ShowWindow command that makes a top-level window visible.
int ShowCommandForTopLevel();

// Restacks an always-on-top window above every other window of the display,
// where the program itself must keep it there; elsewhere does nothing. It
// neither moves, sizes nor activates the window.
void ReassertTopPlace(HWND window);

// Gives a layered window that has no colour key yet that key, with all its
// other pixels opaque. Where the system must make a keyed window's native
// window anew, already shaped (gui/host_system.h), it is made anew first,
// with a region of its whole rectangle, which hides nothing; the window ends
// where it was, as large as it was.
void SetLayeredColourKey(HWND window, COLORREF colour);

// Where a colour-keyed window must have its key before it first reaches a
// screen (gui/host_system.h), moves the window, as large as it is, to just
// above and left of every screen and returns true; elsewhere leaves it where
// it is and returns false. It neither shows nor activates the window.
bool ParkWhereNoScreenIsUntilKeyed(HWND window);

}  // namespace gui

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

WindowManners ProgramWindowManners();

// The ShowWindow command that makes a top-level window visible.
int ShowCommandForTopLevel();

// Restacks an always-on-top window above every other window of the display,
// where the program itself must keep it there; elsewhere does nothing. It
// neither moves, sizes nor activates the window.
void ReassertTopPlace(HWND window);

// Whether the system made up the mouse-move message being handled itself
// (after a window moved, or for SetCursorPos) rather than passing on the
// pointer's own. Systems that cannot tell say no.
bool MouseMoveMadeUpBySystem();

// The screen point that the message being handled carries.
POINT MessagePoint();

// The window that the pointer at that screen point is over: the system's hit
// test, looking inside a disabled window where the system's test stops at
// one. While a task-modal box is open the program's window is disabled, and
// the hit test names it instead of the stage under the point; the stage
// would take a pointer resting on the sprite for gone and greet it again as
// new once the box closes.
HWND WindowUnderPointer(POINT screen);

}  // namespace gui

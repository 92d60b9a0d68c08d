// The host system of this process: the probes for Wine's signs, the detector
// that goes by them, and the window manners that follow (gui/host_system.h
// says why each differs).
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

}  // namespace gui

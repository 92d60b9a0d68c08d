// Counting the handles a process holds, in a way that works under Wine too.
#pragma once

#include <windows.h>

namespace testing_win {

// The number of handles the process holds, from the system's handle list
// (SystemExtendedHandleInformation): Wine 8 fills that in, while its
// GetProcessHandleCount always gives 0. -1 when the list cannot be read.
long CountHandlesOfProcess(DWORD processId);

}  // namespace testing_win

// Finding the window of a program under measurement, from another process.
// Every bench tool looks its target up by window class, because the class is
// the one thing both measured programs fix and no other window shares.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

// The first top-level window of the class, waiting up to timeoutMs for it to
// appear; nullptr when none did.
HWND WaitForWindowOfClass(const char* windowClass, uint32_t timeoutMs);

// The Windows process id of the window's owner (not the Unix pid under Wine).
DWORD ProcessOfWindow(HWND window);

// Window handles are printed as plain numbers and read back the same way.
uintptr_t HandleNumber(HWND window);
HWND HandleFromText(const char* text);

}  // namespace bench

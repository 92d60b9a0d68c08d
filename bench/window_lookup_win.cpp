#include "bench/window_lookup_win.h"

#include <cstdlib>

namespace bench {
namespace {

// Short enough that a program which has just started is found within a step
// of showing its window; long enough that waiting costs next to nothing.
constexpr DWORD kLookupRetryMs = 20;

}  // namespace

HWND WaitForWindowOfClass(const char* windowClass, uint32_t timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (HWND window = FindWindowA(windowClass, nullptr)) return window;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(kLookupRetryMs);
  }
}

DWORD ProcessOfWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

uintptr_t HandleNumber(HWND window) { return reinterpret_cast<uintptr_t>(window); }

HWND HandleFromText(const char* text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text, nullptr, 0)));
}

}  // namespace bench

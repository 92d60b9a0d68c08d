// The probes' clock: milliseconds from the performance counter, which under
// Wine and on Windows alike resolves well below the 1 ms the probes poll at.
#pragma once

#include <windows.h>

namespace testing_win {

inline double NowMs() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace testing_win

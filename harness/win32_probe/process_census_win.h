// What another process holds, counted from outside it under Wine 8, where
// GetProcessHandleCount gives 0 and GetGuiResources is not implemented:
//   - kernel handles: the system's handle list, whose entries name their
//     process (harness/win32_probe/process_handles_win.h);
//   - GDI objects: the process's own GDI handle table, whose address its PEB
//     holds; every slot in use is a live object of that process;
//   - USER objects: only windows can be counted from outside (top-level, child
//     and message-only); menus, icons, cursors and hooks cannot;
//   - private memory: PagefileUsage, which Wine fills in for a committed page
//     once it has been written (PrivateUsage stays 0).
#pragma once

#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>

#include <map>
#include <string>

namespace testing_win {

// A count read several times: how often each value was seen.
struct CountRange {
  std::map<long, long> seen;  // value -> times read

  void Add(long value) { ++seen[value]; }
  long Min() const { return seen.empty() ? 0 : seen.begin()->first; }
  long Max() const { return seen.empty() ? 0 : seen.rbegin()->first; }
  // The value read most often; the least of them on a tie.
  long Usual() const;
};

struct ProcessReading {
  bool opened = false;
  // -1 in a range where that count could not be read.
  CountRange handles, gdiObjects, windows, topLevelWindows, childWindows, messageOnlyWindows;
  std::map<std::string, long> windowClasses;  // of the last read
  PROCESS_MEMORY_COUNTERS_EX memory = {};
};

// Reads the counts of the process `reads` times, a millisecond apart, and its
// memory counters once.
ProcessReading ReadProcess(DWORD pid, int reads);

}  // namespace testing_win

#include "harness/win32_probe/process_census_win.h"

#include <winternl.h>

#include <cstdint>
#include <vector>

#include "harness/win32_probe/process_handles_win.h"

namespace testing_win {
namespace {

// ---- GDI objects ----------------------------------------------------------

// A slot of the GDI handle table, laid out by Wine 8 in a 32-bit process as
// in a 64-bit one. The high word of a handle stays in its slot after the
// object is gone, so that a stale handle can be told from a new one; only a
// slot in use has a non-zero type.
struct GdiHandleSlot {
  uint64_t object;
  uint32_t owner;
  uint16_t handleHighWord;
  uint8_t type;
  uint8_t flags;
  uint64_t userData;
};
static_assert(sizeof(GdiHandleSlot) == 24);
constexpr size_t kGdiHandleSlots = 0x10000;
// Where a 32-bit PEB keeps the address of the process's GDI handle table.
constexpr size_t kPebGdiSharedHandleTable = 0x94;

long GdiObjectsOf(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic = {};
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr))
    return -1;
  uint32_t table = 0;
  const auto* field =
      static_cast<const char*>(static_cast<void*>(basic.PebBaseAddress)) + kPebGdiSharedHandleTable;
  if (!ReadProcessMemory(process, field, &table, sizeof table, nullptr) || !table) return -1;
  static std::vector<GdiHandleSlot> slots(kGdiHandleSlots);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<uintptr_t>(table)),
                         slots.data(), slots.size() * sizeof slots[0], nullptr))
    return -1;
  long used = 0;
  for (const GdiHandleSlot& slot : slots)
    if (slot.type) ++used;
  return used;
}

// ---- windows --------------------------------------------------------------

struct WindowCensus {
  DWORD pid = 0;
  long topLevel = 0;
  long children = 0;
  long messageOnly = 0;
  std::map<std::string, long> classes;

  void Count(HWND hwnd, long& kind) {
    ++kind;
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof name);
    ++classes[name];
  }
};

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

BOOL CALLBACK CountChild(HWND hwnd, LPARAM param) {
  auto* census = reinterpret_cast<WindowCensus*>(param);
  if (ProcessOf(hwnd) == census->pid) census->Count(hwnd, census->children);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
  auto* census = reinterpret_cast<WindowCensus*>(param);
  if (ProcessOf(hwnd) != census->pid) return TRUE;
  census->Count(hwnd, census->topLevel);
  // EnumChildWindows goes down through every level below the window.
  EnumChildWindows(hwnd, CountChild, param);
  return TRUE;
}

WindowCensus WindowsOf(DWORD pid) {
  WindowCensus census;
  census.pid = pid;
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&census));
  // EnumWindows leaves out message-only windows; they hang under HWND_MESSAGE.
  for (HWND hwnd = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); hwnd;
       hwnd = FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr)) {
    if (ProcessOf(hwnd) == pid) census.Count(hwnd, census.messageOnly);
  }
  return census;
}

}  // namespace

long CountRange::Usual() const {
  long usual = 0, most = 0;
  for (const auto& [value, times] : seen) {
    if (times > most) {
      usual = value;
      most = times;
    }
  }
  return usual;
}

ProcessReading ReadProcess(DWORD pid, int reads) {
  ProcessReading reading;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return reading;
  reading.opened = true;
  for (int i = 0; i < reads; ++i) {
    if (i) Sleep(1);
    reading.handles.Add(testing_win::CountHandlesOfProcess(pid));
    reading.gdiObjects.Add(GdiObjectsOf(process));
    const WindowCensus census = WindowsOf(pid);
    reading.windows.Add(census.topLevel + census.children + census.messageOnly);
    reading.topLevelWindows.Add(census.topLevel);
    reading.childWindows.Add(census.children);
    reading.messageOnlyWindows.Add(census.messageOnly);
    reading.windowClasses = census.classes;
  }
  reading.memory.cb = sizeof reading.memory;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&reading.memory),
                       sizeof reading.memory);
  CloseHandle(process);
  return reading;
}

}  // namespace testing_win

#include "tests/soak/process_census_win.h"

#include <winternl.h>

#include <cstdint>
#include <vector>

namespace soak {
namespace {

// ---- kernel handles -------------------------------------------------------

// The entries of SystemExtendedHandleInformation, as Wine 8 fills them in.
struct SystemHandleEntry {
  PVOID object;
  ULONG_PTR processId;
  ULONG_PTR handle;
  ULONG grantedAccess;
  USHORT creatorBackTraceIndex;
  USHORT objectTypeIndex;
  ULONG attributes;
  ULONG reserved;
};
struct SystemHandleList {
  ULONG_PTR count;
  ULONG_PTR reserved;
  SystemHandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr LONG kStatusInfoLengthMismatch = static_cast<LONG>(0xC0000004L);

long KernelHandlesOf(DWORD pid) {
  using QueryFn = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  static const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  static std::vector<char> buffer(1 << 16);
  ULONG needed = 0;
  LONG status;
  while ((status = query(kSystemExtendedHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &needed)) == kStatusInfoLengthMismatch)
    buffer.resize(buffer.size() * 2);
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
  long own = 0;
  for (ULONG_PTR i = 0; i < list->count; ++i)
    if (list->entries[i].processId == pid) ++own;
  return own;
}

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
    reading.handles.Add(KernelHandlesOf(pid));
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

}  // namespace soak

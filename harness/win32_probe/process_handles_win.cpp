/*
 * Counts one process's handles by asking ntdll for the system-wide handle list and picking out the
 * entries that carry the given process id. No handle to that process is opened. The query is
 * looked up at run time, and the buffer grows until the list fits.
 */
#include "harness/win32_probe/process_handles_win.h"

#include <vector>

namespace testing_win {
namespace {

// One entry of the system's handle list, and the list's head.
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
// The array is declared with one entry but runs on through the buffer; count says how many there
// are.
struct SystemHandleList {
  ULONG_PTR count;
  ULONG_PTR reserved;
  SystemHandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr LONG kStatusInfoLengthMismatch = static_cast<LONG>(0xC0000004L);
constexpr size_t kLargestHandleList = 64u << 20;

}  // namespace

long CountHandlesOfProcess(DWORD processId) {
  using QuerySystemInformation = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<char> buffer(1 << 16);
  ULONG needed = 0;
  LONG status;
  // Doubles from 64 KiB while the list does not fit. At 64 MiB the loop stops, and a list still
  // too long leaves the mismatch status, which ends in -1.
  while ((status = query(kSystemExtendedHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &needed)) ==
             kStatusInfoLengthMismatch &&
         buffer.size() < kLargestHandleList)
    buffer.resize(buffer.size() * 2);
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
  long count = 0;
  for (ULONG_PTR i = 0; i < list->count; ++i)
    if (list->entries[i].processId == processId) ++count;
  return count;
}

}  // namespace testing_win

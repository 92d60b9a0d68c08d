// memory_probe: the memory counters of the program that owns a window, read
// from another process.
//
//   memory_probe WINDOW_CLASS [TIMEOUT_MS]
//
// Prints one JSON object, sizes in bytes. Under Wine the private-bytes counter
// reads 0; the pagefile counter holds the same figure there (committed private
// memory), so that is the one to compare.
#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "bench/window_lookup_win.h"

namespace {

constexpr uint32_t kDefaultTimeoutMs = 5000;

bool ReadMemoryCounters(DWORD processId, PROCESS_MEMORY_COUNTERS_EX* counters) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) return false;
  counters->cb = sizeof *counters;
  const bool read = GetProcessMemoryInfo(
      process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(counters), sizeof *counters);
  CloseHandle(process);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: memory_probe WINDOW_CLASS [TIMEOUT_MS]\n");
    return 2;
  }
  const char* windowClass = argv[1];
  const uint32_t timeoutMs = argc > 2 ? static_cast<uint32_t>(atoi(argv[2])) : kDefaultTimeoutMs;
  HWND window = bench::WaitForWindowOfClass(windowClass, timeoutMs);
  if (!window) {
    printf("{\"window_class\":\"%s\",\"found\":false}\n", windowClass);
    return 1;
  }
  const DWORD processId = bench::ProcessOfWindow(window);
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  const bool read = ReadMemoryCounters(processId, &counters);
  if (!read) {
    printf("{\"window_class\":\"%s\",\"found\":true,\"windows_pid\":%lu,\"read\":false}\n",
           windowClass, static_cast<unsigned long>(processId));
    return 1;
  }
  printf("{\"window_class\":\"%s\",\"found\":true,\"windows_pid\":%lu,\"read\":true,", windowClass,
         static_cast<unsigned long>(processId));
  printf("\"pagefile_bytes\":%llu,\"peak_pagefile_bytes\":%llu,",
         static_cast<unsigned long long>(counters.PagefileUsage),
         static_cast<unsigned long long>(counters.PeakPagefileUsage));
  printf("\"private_bytes\":%llu,\"working_set_bytes\":%llu,\"peak_working_set_bytes\":%llu}\n",
         static_cast<unsigned long long>(counters.PrivateUsage),
         static_cast<unsigned long long>(counters.WorkingSetSize),
         static_cast<unsigned long long>(counters.PeakWorkingSetSize));
  return 0;
}

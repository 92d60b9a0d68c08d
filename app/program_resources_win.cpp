/*
 * Looks the data up in the executable's own module and hands out a view of the mapped image:
 * nothing is copied and nothing needs freeing.
 */
#include "app/program_resources_win.h"

#include <windows.h>

namespace app {

std::span<const uint8_t> ProgramResource(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const uint8_t*>(bytes), SizeofResource(module, found)};
}

}  // namespace app

#include "gui/library_search_win.h"

#include "gui/gbk_text_win.h"

namespace gui {
namespace {

static_assert(load_library_flag::kSearchSystem32 == LOAD_LIBRARY_SEARCH_SYSTEM32);
static_assert(load_library_flag::kWithAlteredSearchPath == LOAD_WITH_ALTERED_SEARCH_PATH);

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Empty when the system directory cannot be told.
std::wstring SystemLibraryPath(const std::string& fileName) {
  wchar_t directory[MAX_PATH];
  UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  // On success the length excludes the terminator; when the buffer is too small it is the size
  // needed, so a value of MAX_PATH or more means the directory was not written.
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring file = WideFromGbk(fileName);
  if (file.empty()) return {};
  // "winmm" becomes "winmm.dll", while a name with a dot anywhere, such as "a.b", stays as it is.
  if (file.find(L'.') == std::wstring::npos) file += L".dll";
  return std::wstring(directory, length) + L"\\" + file;
}

}  // namespace

FARPROC FindKernel32Export(const char* name) {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  return kernel32 ? GetProcAddress(kernel32, name) : nullptr;
}

bool WindowsLibrarySearch::HasSearchFlags() {
  return lookup_("SetDefaultDllDirectories") != nullptr;
}

bool WindowsLibrarySearch::SearchSystemDirectoryOnly() {
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(lookup_("SetDefaultDllDirectories")));
  return setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool WindowsLibrarySearch::DropCurrentDirectory() { return SetDllDirectoryW(L""); }

LibrarySearch RestrictProgramLibrarySearch() {
  WindowsLibrarySearch system;
  return RestrictLibrarySearch(system);
}

void LoadLibrariesAhead(HostSystem host) {
  for (const std::string& library : LibrariesToLoadAhead(host)) LoadSystemLibrary(library);
}

HMODULE LoadSystemLibrary(const std::string& fileName, LibrarySearchSystem& system) {
  std::wstring path = SystemLibraryPath(fileName);
  return path.empty() ? nullptr
                      : LoadLibraryExW(path.c_str(), nullptr, SystemLibraryLoadFlags(system));
}

HMODULE LoadSystemLibrary(const std::string& fileName) {
  WindowsLibrarySearch system;
  return LoadSystemLibrary(fileName, system);
}

}  // namespace gui

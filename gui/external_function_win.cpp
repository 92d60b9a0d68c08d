#include "gui/external_function_win.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/library_search_win.h"
#include "gui/run_time_error_win.h"
#include "gui/runtime_texts.h"

namespace gui {
namespace {

// Searched in this order for a function declared without a library.
constexpr const char* kSearchedLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                              "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

struct LoadedLibrary {
  std::string name;  // as declared, lower-cased
  HMODULE module;
};
std::vector<LoadedLibrary>& LoadedLibraries() {
  static std::vector<LoadedLibrary> libraries;
  return libraries;
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." &&
         name != "..";
}

// Only a plain file name is looked up, and only in the system directory:
// the program runs elevated, and a name that the loader would also look up
// in the program's folder or the current directory is never passed on.
HMODULE LoadDeclaredLibrary(const char* name) {
  std::string key = LowerCase(name);
  for (const LoadedLibrary& library : LoadedLibraries())
    if (library.name == key) return library.module;
  if (!IsPlainFileName(name)) return nullptr;
  HMODULE module = LoadSystemLibrary(name);
  if (module) LoadedLibraries().push_back({key, module});
  return module;
}

void* FindExport(const char* library, const char* name) {
  HMODULE module = LoadDeclaredLibrary(library);
  return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

[[noreturn]] void ReportUnboundFunction(const char* library, const char* name) {
  std::vector<char> reason(std::string(texts::kExportNotFoundInLibrary).size() +
                           (library ? std::string(library).size() : 0) + std::string(name).size() +
                           1);
  if (library)
    std::snprintf(reason.data(), reason.size(), texts::kExportNotFoundInLibrary, library, name);
  else
    std::snprintf(reason.data(), reason.size(), texts::kExportNotFound, name);
  RaiseRunTimeError(reason.data());
}

}  // namespace

void* BindExternalFunction(const char* library, const char* name, void** slot,
                           WhenUnbound whenUnbound) {
  void* address = nullptr;
  if (library) {
    address = FindExport(library, name);
  } else {
    for (const char* candidate : kSearchedLibraries)
      if ((address = FindExport(candidate, name))) break;
  }
  if (!address && whenUnbound == WhenUnbound::RaiseRunTimeError)
    ReportUnboundFunction(library, name);
  *slot = address;
  return address;
}

void ReleaseBoundLibraries() {
  for (const LoadedLibrary& library : LoadedLibraries()) FreeLibrary(library.module);
  LoadedLibraries().clear();
}

}  // namespace gui

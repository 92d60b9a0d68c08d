// The process's library search on Windows (gui/library_search.h says why it
// is cut down) and the loading of a library of the system directory, which
// the table of external functions binds its functions from.
#pragma once

#include <windows.h>

#include <string>

#include "gui/library_search.h"

namespace gui {

// Looks an export of kernel32 up by its name; null where the system has none
// of that name.
using Kernel32Lookup = FARPROC (*)(const char* name);

// GetProcAddress on kernel32, which every process has loaded from the start.
FARPROC FindKernel32Export(const char* name);

// The system's calls, with SetDefaultDllDirectories looked up through lookup,
// since Windows 7 without its 2011 update lacks it.
class WindowsLibrarySearch final : public LibrarySearchSystem {
 public:
  explicit WindowsLibrarySearch(Kernel32Lookup lookup = FindKernel32Export) : lookup_(lookup) {}

  bool HasSearchFlags() override;
  bool SearchSystemDirectoryOnly() override;
  bool DropCurrentDirectory() override;

 private:
  Kernel32Lookup lookup_;
};

// The first step of the program's entry, before the runtime loads anything:
// RestrictLibrarySearch on this system.
LibrarySearch RestrictProgramLibrarySearch();

// The second step: LibrariesToLoadAhead on the host, each loaded with
// LoadSystemLibrary and kept for the life of the process.
void LoadLibrariesAhead(HostSystem host);

// Loads the library of that plain file name ("winmm.dll"; a name without an
// extension gets ".dll") from the system directory by its full path, with the
// flags of SystemLibraryLoadFlags, so that the libraries it loads in turn come
// from there too. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const std::string& fileName, LibrarySearchSystem& system);
HMODULE LoadSystemLibrary(const std::string& fileName);

}  // namespace gui

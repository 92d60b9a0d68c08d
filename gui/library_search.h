// Where the process looks for the libraries that it, and the system on its
// behalf, load by name. The program runs elevated, and it is started from
// wherever it was unpacked, most often a Downloads folder that any web page
// can drop a file into: a library found there would run with administrator
// rights. So the search is cut down to the system directory where the system
// allows it. Portable: the choice is plain logic over LibrarySearchSystem.
//
// SetDefaultDllDirectories, and with it the LOAD_LIBRARY_SEARCH_* flags of
// LoadLibraryExW, came with Windows 8 and with the 2011 security update of
// Windows 7 (KB2533623). Without them SetDllDirectoryW(L"") only takes the
// current directory out of the search; the program's own folder stays in it
// for every library that a system library loads by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/host_system.h"

namespace gui {

// How far the process's library search was cut down.
enum class LibrarySearch {
  SystemDirectoryOnly,      // SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)
  WithoutCurrentDirectory,  // SetDllDirectoryW(L""): the program's folder is still searched
  Unrestricted,             // the system refused both
};

// The system's side.
class LibrarySearchSystem {
 public:
  virtual ~LibrarySearchSystem() = default;
  // Whether the system has SetDefaultDllDirectories and the search flags.
  virtual bool HasSearchFlags() = 0;
  // SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); true when it took.
  // Asked only where HasSearchFlags.
  virtual bool SearchSystemDirectoryOnly() = 0;
  // SetDllDirectoryW(L""); true when it took.
  virtual bool DropCurrentDirectory() = 0;
};

// Cuts the process's library search down as far as the system allows, and
// says how far that was.
LibrarySearch RestrictLibrarySearch(LibrarySearchSystem& system);

// The LoadLibraryExW flags (libloaderapi.h; library_search_win.cpp checks
// them against it) for a library of the system directory loaded by its full
// path. Both make the libraries that it loads in turn come from the system
// directory, or at least from its folder, which is that directory, before
// the program's.
namespace load_library_flag {
inline constexpr uint32_t kSearchSystem32 = 0x00000800;         // LOAD_LIBRARY_SEARCH_SYSTEM32
inline constexpr uint32_t kWithAlteredSearchPath = 0x00000008;  // LOAD_WITH_ALTERED_SEARCH_PATH
}  // namespace load_library_flag

// kSearchSystem32 where the system has the search flags, else
// kWithAlteredSearchPath.
uint32_t SystemLibraryLoadFlags(LibrarySearchSystem& system);

// The system libraries that the host's own loader still looks for in the
// program's folder once the search is cut down, to be loaded from the system
// directory ahead of it: a library that is loaded already is found by its name
// before any folder is searched. Wine (8.0 and 10.0 alike) resolves the delay
// loads of its own libraries (uxtheme.dll's of msimg32.dll, when the box is
// drawn) in the search order of the process's start, the program's folder
// first; Windows resolves them through the process's default directories, so
// there it is none.
std::vector<std::string> LibrariesToLoadAhead(HostSystem host);

}  // namespace gui

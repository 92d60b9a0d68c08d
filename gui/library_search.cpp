/*
 * Decides how far the library search can be narrowed by trying the strictest option first, and
 * derives load flags from the same HasSearchFlags answer.
 */
#include "gui/library_search.h"

namespace gui {

LibrarySearch RestrictLibrarySearch(LibrarySearchSystem& system) {
  // A refusal falls through to the weaker step, so having the flags does not guarantee
  // SystemDirectoryOnly.
  if (system.HasSearchFlags() && system.SearchSystemDirectoryOnly())
    return LibrarySearch::SystemDirectoryOnly;
  if (system.DropCurrentDirectory()) return LibrarySearch::WithoutCurrentDirectory;
  return LibrarySearch::Unrestricted;
}

uint32_t SystemLibraryLoadFlags(LibrarySearchSystem& system) {
  return system.HasSearchFlags() ? load_library_flag::kSearchSystem32
                                 : load_library_flag::kWithAlteredSearchPath;
}

std::vector<std::string> LibrariesToLoadAhead(HostSystem host) {
  if (host == HostSystem::Windows) return {};
  return {"msimg32.dll"};
}

}  // namespace gui

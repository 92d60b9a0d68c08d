// Cutting the library search down against a scripted system: the strongest
// restriction the system has and takes, the fall-back when it lacks or
// refuses it, and the load flags that go with what it has.
#include "gui/library_search.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gui {
namespace {

class ScriptedSystem final : public LibrarySearchSystem {
 public:
  ScriptedSystem(bool hasSearchFlags, bool takesSearchFlags, bool dropsCurrentDirectory)
      : has_(hasSearchFlags), takes_(takesSearchFlags), drops_(dropsCurrentDirectory) {}

  bool HasSearchFlags() override { return has_; }
  bool SearchSystemDirectoryOnly() override {
    log.push_back("system directory only");
    return takes_;
  }
  bool DropCurrentDirectory() override {
    log.push_back("drop current directory");
    return drops_;
  }

  std::vector<std::string> log;

 private:
  bool has_, takes_, drops_;
};

using Log = std::vector<std::string>;

TEST(LibrarySearch, TakesTheStrongestRestrictionThatTheSystemHasAndTakes) {
  struct Case {
    const char* system;
    bool hasSearchFlags, takesSearchFlags, dropsCurrentDirectory;
    LibrarySearch expected;
    Log calls;
  };
  const Case cases[] = {
      {"Windows 8 and later",
       true,
       true,
       true,
       LibrarySearch::SystemDirectoryOnly,
       {"system directory only"}},
      // Windows 7 without KB2533623: SetDefaultDllDirectories is not there to call.
      {"without the search flags",
       false,
       true,
       true,
       LibrarySearch::WithoutCurrentDirectory,
       {"drop current directory"}},
      {"refusing the search flags",
       true,
       false,
       true,
       LibrarySearch::WithoutCurrentDirectory,
       {"system directory only", "drop current directory"}},
      {"refusing both",
       true,
       false,
       false,
       LibrarySearch::Unrestricted,
       {"system directory only", "drop current directory"}},
      {"lacking one and refusing the other",
       false,
       false,
       false,
       LibrarySearch::Unrestricted,
       {"drop current directory"}},
  };
  for (const Case& c : cases) {
    ScriptedSystem system(c.hasSearchFlags, c.takesSearchFlags, c.dropsCurrentDirectory);
    EXPECT_EQ(RestrictLibrarySearch(system), c.expected) << c.system;
    EXPECT_EQ(system.log, c.calls) << c.system;
  }
}

TEST(LibrarySearch, LoadsSystemLibrariesWithTheSearchFlagWhereTheSystemHasIt) {
  ScriptedSystem withFlags(true, false, false), withoutFlags(false, false, false);
  EXPECT_EQ(SystemLibraryLoadFlags(withFlags), load_library_flag::kSearchSystem32);
  EXPECT_EQ(SystemLibraryLoadFlags(withoutFlags), load_library_flag::kWithAlteredSearchPath);
  // Asking what the system has restricts nothing.
  EXPECT_EQ(withFlags.log, Log{});
}

// Windows resolves delay loads through the cut-down search, so only Wine has
// a library to load ahead.
TEST(LibrarySearch, LoadsAheadOnlyWhatWinesOwnDelayLoadsSeekInTheProgramsFolder) {
  EXPECT_EQ(LibrariesToLoadAhead(HostSystem::Windows), std::vector<std::string>{});
  EXPECT_EQ(LibrariesToLoadAhead(HostSystem::Wine), std::vector<std::string>{"msimg32.dll"});
}

}  // namespace
}  // namespace gui

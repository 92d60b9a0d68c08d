// The library search under Wine, watched from outside: a copy of this test
// program is started from a folder of its own, in a current directory of its
// own, with a library that marks its loading planted in both; started with
// --child=MODE it cuts its search down one way or another (each branch forced
// through the kernel32 lookup) and then loads what a planted library would be
// taken for.
#include "gui/library_search_win.h"

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "gui/external_function_win.h"
#include "gui/host_system_win.h"

namespace {

// --- the child's side ---------------------------------------------------------

// Planted where only one of the two folders has it.
constexpr wchar_t kBesideProgram[] = L"planted_beside_program.dll";
constexpr wchar_t kInCurrentDirectory[] = L"planted_in_current_directory.dll";
// Wine's winmm.dll imports msacm32.dll, which the process has not loaded yet:
// loading winmm by its full path shows where its dependencies come from.
constexpr wchar_t kWinmmDependency[] = L"msacm32.dll";
constexpr wchar_t kChildProgram[] = L"library_search_child.exe";
constexpr int kUnrestricted = 9;
constexpr int kChildUnknown = 99;

FARPROC NoExport(const char*) { return nullptr; }

BOOL WINAPI RefuseSearchFlags(DWORD) { return FALSE; }
FARPROC RefusingSetDefaultDllDirectories(const char* name) {
  if (std::strcmp(name, "SetDefaultDllDirectories")) return gui::FindKernel32Export(name);
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(RefuseSearchFlags));
}

int RestrictThenLoadPlanted(const char* mode) {
  int restriction = kUnrestricted;
  if (!std::strcmp(mode, "restricted")) {
    restriction = static_cast<int>(gui::RestrictProgramLibrarySearch());
  } else if (!std::strcmp(mode, "without-search-flags")) {
    gui::WindowsLibrarySearch system(NoExport);
    restriction = static_cast<int>(gui::RestrictLibrarySearch(system));
  } else if (!std::strcmp(mode, "search-flags-refused")) {
    gui::WindowsLibrarySearch system(RefusingSetDefaultDllDirectories);
    restriction = static_cast<int>(gui::RestrictLibrarySearch(system));
  } else if (std::strcmp(mode, "unrestricted")) {
    return kChildUnknown;
  }
  LoadLibraryW(kBesideProgram);
  LoadLibraryW(kInCurrentDirectory);
  return restriction;
}

// 1 when winmm.dll was loaded, 0 when not.
int LoadWinmm(const char* mode) {
  if (!std::strcmp(mode, "winmm-by-plain-full-path")) {
    // As the binder loaded its libraries before: the full path and no flags.
    wchar_t path[MAX_PATH];
    UINT length = GetSystemDirectoryW(path, MAX_PATH);
    std::wstring winmm = std::wstring(path, length) + L"\\winmm.dll";
    return LoadLibraryW(winmm.c_str()) != nullptr;
  }
  if (!std::strcmp(mode, "winmm-through-the-binder")) {
    gui::ExternalFunction<DWORD WINAPI()> timeGetTime{"winmm.dll", "timeGetTime"};
    return timeGetTime.TryBind();
  }
  if (!std::strcmp(mode, "winmm-without-search-flags")) {
    gui::WindowsLibrarySearch system(NoExport);
    return gui::LoadSystemLibrary("winmm.dll", system) != nullptr;
  }
  return kChildUnknown;
}

int RunAsChild(const char* mode) {
  if (!std::strncmp(mode, "winmm-", 6)) return LoadWinmm(mode);
  return RestrictThenLoadPlanted(mode);
}

// --- the parent's side --------------------------------------------------------

std::wstring OwnPath() {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::wstring(self, length);
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// A new, empty folder under the temporary folder, emptied and removed at
// the end. Its name has spaces and letters outside ASCII, as a user's has.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& role) {
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    static int made = 0;
    path_ = std::wstring(temp, length) + L"deskhop \u4e0b\u8f7d " + role + L" " +
            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const std::wstring& name : Files()) DeleteFileW((path_ + L"\\" + name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

  std::set<std::wstring> Files() const {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

 private:
  std::wstring path_;
};

// Tells Wine to prefer a native copy of a library in the child program, as
// Windows does for any library that is not one of its Known DLLs. The
// child's load order is read from Wine's registry for that program's name:
// Wine takes WINEDLLOVERRIDES from the environment that it was started in,
// not from the one that this process hands its child.
class ScopedNativeFirst {
 public:
  explicit ScopedNativeFirst(const wchar_t* library) {
    HKEY overrides = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, (Key() + L"\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &overrides, nullptr) != ERROR_SUCCESS)
      return;
    const wchar_t order[] = L"native,builtin";
    RegSetValueExW(overrides, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                   sizeof(order));
    RegCloseKey(overrides);
  }
  ~ScopedNativeFirst() { RegDeleteTreeW(HKEY_CURRENT_USER, Key().c_str()); }
  ScopedNativeFirst(const ScopedNativeFirst&) = delete;
  ScopedNativeFirst& operator=(const ScopedNativeFirst&) = delete;

 private:
  static std::wstring Key() {
    return std::wstring(L"Software\\Wine\\AppDefaults\\") + kChildProgram;
  }
};

class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedEnvironmentVariable() { SetEnvironmentVariableW(name_, nullptr); }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  const wchar_t* name_;
};

// A copy of this program in a folder of its own, started there with another
// folder as its current directory; the library that marks its loading,
// built beside this program, is planted in either under the names given.
class PlantedRun {
 public:
  PlantedRun() : program_(L"program"), current_(L"current"), marks_(L"marks") {
    CopyFileW(OwnPath().c_str(), (program_ / kChildProgram).c_str(), FALSE);
  }

  void PlantBesideProgram(const std::wstring& name) { Plant(program_, name); }
  void PlantInCurrentDirectory(const std::wstring& name) { Plant(current_, name); }

  // The child's exit code.
  DWORD Run(const char* mode) {
    ScopedEnvironmentVariable marks(L"DESKHOP_MARKER_DIR", marks_.path());
    std::wstring command = L"\"" + (program_ / kChildProgram) + L"\" --child=" +
                           std::wstring(mode, mode + std::strlen(mode));
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    DWORD exitCode = 0xDEAD;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        current_.path().c_str(), &startup, &process))
      return exitCode;
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
  }

  // The planted libraries that were loaded, by the names of their marks.
  std::set<std::wstring> Loaded() const {
    std::set<std::wstring> loaded;
    for (const std::wstring& mark : marks_.Files()) loaded.insert(mark.substr(0, mark.size() - 5));
    return loaded;
  }

 private:
  static void Plant(const TempFolder& folder, const std::wstring& name) {
    CopyFileW((FolderOf(OwnPath()) + L"\\marker_library.dll").c_str(), (folder / name).c_str(),
              FALSE);
  }

  TempFolder program_, current_, marks_;
};

using Names = std::set<std::wstring>;

TEST(LibrarySearch, RestrictedToTheSystemDirectoryNoPlantedLibraryIsLoaded) {
  // Wine 8 keeps the current directory in the search after SetDllDirectoryW(L""),
  // which Windows takes out of it.
  const Names droppingTheCurrentDirectory = gui::ProgramHostSystem().Get() == gui::HostSystem::Wine
                                                ? Names{kBesideProgram, kInCurrentDirectory}
                                                : Names{kBesideProgram};
  struct Case {
    const char* mode;
    int restriction;
    Names loaded;
  };
  const Case cases[] = {
      // Without a restriction both folders are searched: the planting works.
      {"unrestricted", kUnrestricted, {kBesideProgram, kInCurrentDirectory}},
      {"restricted", static_cast<int>(gui::LibrarySearch::SystemDirectoryOnly), {}},
      // What remains on Windows 7 without its 2011 update: the program's folder.
      {"without-search-flags", static_cast<int>(gui::LibrarySearch::WithoutCurrentDirectory),
       droppingTheCurrentDirectory},
      {"search-flags-refused", static_cast<int>(gui::LibrarySearch::WithoutCurrentDirectory),
       droppingTheCurrentDirectory},
  };
  for (const Case& c : cases) {
    PlantedRun run;
    run.PlantBesideProgram(kBesideProgram);
    run.PlantInCurrentDirectory(kInCurrentDirectory);
    EXPECT_EQ(run.Run(c.mode), static_cast<DWORD>(c.restriction)) << c.mode;
    EXPECT_EQ(run.Loaded(), c.loaded) << c.mode;
  }
}

// The binder's libraries take their own dependencies from the system
// directory, with the search flags and without them.
TEST(LibrarySearch, SystemLibrariesTakeTheirDependenciesFromTheSystemDirectory) {
  if (gui::ProgramHostSystem().Get() != gui::HostSystem::Wine)
    GTEST_SKIP() << "the library pair is Wine's";
  struct Case {
    const char* mode;
    DWORD winmmLoaded;
    Names loaded;
  };
  const Case cases[] = {
      // The planted dependency is taken, refuses to stay, and winmm with it.
      {"winmm-by-plain-full-path", 0, {kWinmmDependency}},
      {"winmm-through-the-binder", 1, {}},
      {"winmm-without-search-flags", 1, {}},
  };
  for (const Case& c : cases) {
    PlantedRun run;
    run.PlantBesideProgram(kWinmmDependency);
    run.PlantInCurrentDirectory(kWinmmDependency);
    ScopedNativeFirst nativeFirst(L"msacm32");
    EXPECT_EQ(run.Run(c.mode), c.winmmLoaded) << c.mode;
    EXPECT_EQ(run.Loaded(), c.loaded) << c.mode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--child=", 8)) return RunAsChild(argv[i] + 8);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

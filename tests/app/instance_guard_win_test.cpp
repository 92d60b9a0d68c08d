// The single-instance guard, watched from outside: the test binary starts
// copies of itself that run the guard as their program, while the test holds
// or releases the marking event.
#include "app/instance_guard_win.h"

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "gui/runtime_win.h"
#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace {

// A name of the test's own, so that a running deskhop is never disturbed.
constexpr char kEventName[] = "deskhop-instance-guard-test";
constexpr DWORD kPassedTheGuard = 7;

DWORD RunGuardedCopy() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" --guarded-copy";
  STARTUPINFOA startup = {sizeof(startup)};
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 0xDEAD;
  DWORD exitCode = 0xDEAD;
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

TEST(InstanceGuard, EndsSilentlyWhileAnotherCopyHoldsTheEventAndPassesOnceItIsGone) {
  EXPECT_EQ(RunGuardedCopy(), kPassedTheGuard) << "no other copy runs";

  HANDLE holder = CreateEventA(nullptr, FALSE, FALSE, kEventName);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(RunGuardedCopy(), 0u) << "another copy holds the event";
  EXPECT_EQ(RunGuardedCopy(), 0u) << "and still holds it";
  CloseHandle(holder);

  EXPECT_EQ(RunGuardedCopy(), kPassedTheGuard) << "the holder has ended";
}

TEST(InstanceGuard, APassingCopyCreatesTheEventAndHoldsItForItsLife) {
  // Run in-process: the guard passes and leaves its mark behind.
  app::InstanceGuard(kEventName);
  HANDLE seen = OpenEventA(SYNCHRONIZE, FALSE, kEventName);
  EXPECT_NE(seen, nullptr);
  if (seen) CloseHandle(seen);
  EXPECT_EQ(RunGuardedCopy(), 0u) << "this process now counts as the running copy";
}

std::vector<uint8_t> OneWindowDefinition() {
  gui::UnitRecord window;
  window.id = 1;
  window.type = gui::kWindowUnitType;
  window.settings = gui::SerializeSettingsBlock(gui::kWindowBlock, gui::WindowSettings{});
  return gui::SerializeWindowDefinition({{{1, {}, "", "", {window}}}});
}

}  // namespace

int main(int argc, char** argv) {
  static std::vector<uint8_t> definition = OneWindowDefinition();
  bool guardedCopy = argc > 1 && !std::strcmp(argv[1], "--guarded-copy");
  if (guardedCopy) {
    gui::RunProgram({definition, {}, [] {
                       app::InstanceGuard(kEventName);
                       return static_cast<int>(kPassedTheGuard);
                     }});
  }
  ::testing::InitGoogleTest(&argc, argv);
  gui::RunProgram({definition, {}, [] { return RUN_ALL_TESTS(); }});
}

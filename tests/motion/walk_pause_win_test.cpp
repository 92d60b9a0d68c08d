// The walker's pause on a window of the runtime: input that came in as one
// pause ended still wakes the next, and only a close or a quit request ends
// the walk.
//
// The test binary is itself a program of the runtime: main() hands it a
// definition of one window and runs the tests as the program's entry. The
// window stays hidden, so no repaint of it wakes a wait and hides a missed
// wake-up.
#include "motion/walk_pause_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "gui/runtime_win.h"
#include "gui/unit_settings_win.h"
#include "gui/window_definition.h"
#include "gui/window_loader_win.h"
#include "motion/hop_path.h"
#include "motion/pumping_delay_win.h"
#include "tests/support/window_unit.h"

namespace motion {
namespace {

constexpr uint32_t kWindowId = 100;
constexpr gui::UnitRef kWindow{kWindowId, kWindowId};
constexpr UINT kNote = WM_APP + 1;

std::vector<uint8_t> OneWindowDefinition() {
  gui::WindowDefinition definition;
  definition.windows.push_back(
      {kWindowId, {}, "", "", {testing_win::FramelessWindowUnit(kWindowId, false)}});
  return gui::SerializeWindowDefinition(definition);
}

// Counts the notes that reach the window, and hands everything on to the
// runtime's own procedure.
WNDPROC runtimeProcedure = nullptr;
int notesHandled = 0;
LRESULT CALLBACK CountingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNote) ++notesHandled;
  return CallWindowProcW(runtimeProcedure, hwnd, message, wParam, lParam);
}

class WalkPauseTest : public testing::Test {
 protected:
  void SetUp() override { LoadTheWindow(); }

  // A window closed by a test is loaded afresh.
  void LoadTheWindow() {
    ASSERT_TRUE(gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modeless));
    window_ = gui::NativeHandle(kWindow);
    ASSERT_NE(window_, nullptr);
    runtimeProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProcedure)));
    notesHandled = 0;
  }

  void TearDown() override {
    if (gui::NativeHandle(kWindow)) DestroyWindow(window_);
    // Nothing a test left behind reaches the next one.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  HWND window_ = nullptr;
};

TEST_F(WalkPauseTest, InputThatCameAsAPauseEndedIsHandledByTheNextPause) {
  // A zero interval is due the moment its timer is armed. A close posted
  // just before is therefore queued when the timer has already fired: the
  // wait reports the timer, and the close is left for the next pause, which
  // nothing else comes to wake.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  const PauseResult first = PauseTheWalk(kWindow, 0);
  const PauseResult second =
      first == PauseResult::StopWalking ? first : PauseTheWalk(kWindow, kPauseAfterStepMs);
  RecordProperty("handled_by_the_first_pause", first == PauseResult::StopWalking);
  EXPECT_EQ(second, PauseResult::StopWalking);
  EXPECT_EQ(gui::NativeHandle(kWindow), nullptr);
}

TEST_F(WalkPauseTest, TheChecksAfterAPauseLeaveQueuedInputToWakeTheNextDelay) {
  PostMessageW(window_, kNote, 0, 0);
  ASSERT_EQ(WalkOnAfterPause(kWindow), PauseResult::KeepWalking);
  PumpingDelay(50);
  EXPECT_EQ(notesHandled, 1);
}

TEST_F(WalkPauseTest, OnlyACloseOrAQuitRequestEndsTheWalk) {
  enum class Sent { Nothing, Note, Close, Quit };
  struct Case {
    const char* name;
    Sent sent;
    PauseResult expected;
    int expectedNotes;
    bool windowStays;
  };
  const Case cases[] = {
      {"nothing", Sent::Nothing, PauseResult::KeepWalking, 0, true},
      {"a message of the window's own", Sent::Note, PauseResult::KeepWalking, 1, true},
      {"a close", Sent::Close, PauseResult::StopWalking, 0, false},
      {"a quit request", Sent::Quit, PauseResult::StopWalking, 0, true},
  };
  for (const Case& c : cases) {
    if (!gui::NativeHandle(kWindow)) LoadTheWindow();
    notesHandled = 0;
    if (c.sent == Sent::Note) PostMessageW(window_, kNote, 0, 0);
    if (c.sent == Sent::Close) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (c.sent == Sent::Quit) PostQuitMessage(9);

    EXPECT_EQ(PauseTheWalk(kWindow, kPauseAfterStepMs), c.expected) << c.name;
    EXPECT_EQ(notesHandled, c.expectedNotes) << c.name;
    EXPECT_EQ(gui::NativeHandle(kWindow) != nullptr, c.windowStays) << c.name;
    if (c.sent == Sent::Quit) {
      // The request stays queued for the loops further out, which end the program.
      MSG quit;
      ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
      EXPECT_EQ(quit.wParam, 9u) << c.name;
      // With it gone, the next pass meets no quit and the walk may go on.
      PostMessageW(window_, kNote, 0, 0);
      EXPECT_EQ(PauseTheWalk(kWindow, kPauseAfterStepMs), PauseResult::KeepWalking) << c.name;
    }
  }
}

int RunTests() { return RUN_ALL_TESTS(); }

}  // namespace
}  // namespace motion

int main(int argc, char** argv) {
  static const std::vector<uint8_t> definition = motion::OneWindowDefinition();
  ::testing::InitGoogleTest(&argc, argv);
  gui::RunProgram({definition, {}, motion::RunTests});
}

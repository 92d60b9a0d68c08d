// MainWindow put on the screen at the start of the walk: on Windows shown at
// its creation place, moved, then keyed, as ever; with Wine's manners never
// on a screen before it has its key, nor at other than whole tiles of 32
// pixels. Each change of the window's place or
// visibility is recorded as the window stands after it.
#include "app/start_place_win.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_definition.h"
#include "cartoon/cartoon_library_win.h"
#include "gui/runtime_win.h"
#include "gui/unit_settings_win.h"
#include "gui/window_loader_win.h"
#include "tests/support/host_system_override_win.h"

namespace app {
namespace {

struct Standing {
  bool visible;
  RECT rect;
  bool keyed;  // layered, with kColourKey as its colour key
};

HWND watched = nullptr;
std::vector<Standing> standings;

Standing StandingOf(HWND window) {
  Standing standing{IsWindowVisible(window) != FALSE, {}, false};
  GetWindowRect(window, &standing.rect);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  standing.keyed = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) &&
                   GetLayeredWindowAttributes(window, &key, &alpha, &flags) &&
                   (flags & LWA_COLORKEY) && key == kColourKey;
  return standing;
}

LRESULT CALLBACK RecordStanding(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->hwnd == watched && message->message == WM_WINDOWPOSCHANGED)
    standings.push_back(StandingOf(message->hwnd));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool OnAScreen(const RECT& rect) {
  const RECT screens = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT common = {};
  return IntersectRect(&common, &rect, &screens) != FALSE;
}

bool At(const RECT& rect, LONG left, LONG top) { return rect.left == left && rect.top == top; }

// The created event's handler, as the program's start-up: the window's
// standing as it was made, then each one the start brings.
Standing created;

void PutAtTheStart(gui::EventArgs) {
  watched = gui::NativeHandle(kMainWindow);
  created = StandingOf(watched);
  standings.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, RecordStanding, nullptr, GetCurrentThreadId());
  ShowKeyedAtTheStart();
  if (hook) UnhookWindowsHookEx(hook);
}

TEST(ShowKeyedAtTheStart, KeepsWindowsOrderAndSizeAndUnderWineReachesTheScreenOnlyKeyedInTiles) {
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    watched = nullptr;
    ASSERT_TRUE(gui::LoadWindow(kMainWindowId, nullptr, gui::LoadMode::Modeless));
    ASSERT_NE(watched, nullptr);
    EXPECT_FALSE(created.visible);
    const Standing now = StandingOf(watched);
    EXPECT_TRUE(now.visible);
    EXPECT_TRUE(now.keyed);
    EXPECT_TRUE(At(now.rect, kStartLeft, kStartTop));
    // Wine's surfaces come in whole tiles of 32 pixels.
    const SIZE size = host == gui::HostSystem::Windows ? SIZE{kMainWindowWidth, kMainWindowHeight}
                                                       : SIZE{288, 160};
    ASSERT_FALSE(standings.empty());
    for (const Standing& s : standings) {
      // Where the key makes the window anew it passes through an empty one.
      if (!s.visible || IsRectEmpty(&s.rect)) continue;
      EXPECT_EQ(s.rect.right - s.rect.left, size.cx) << "shown at " << s.rect.left;
      EXPECT_EQ(s.rect.bottom - s.rect.top, size.cy) << "shown at " << s.rect.left;
    }
    EXPECT_EQ(now.rect.right - now.rect.left, size.cx);
    EXPECT_EQ(now.rect.bottom - now.rect.top, size.cy);
    if (host == gui::HostSystem::Windows) {
      // Shown where it was made, then moved to the start, and only then keyed.
      const Standing& shown = standings.front();
      EXPECT_TRUE(shown.visible);
      EXPECT_FALSE(shown.keyed);
      EXPECT_TRUE(EqualRect(&shown.rect, &created.rect));
      bool movedUnkeyed = false, keyedElsewhere = false;
      for (const Standing& s : standings) {
        movedUnkeyed = movedUnkeyed || (!s.keyed && At(s.rect, kStartLeft, kStartTop));
        keyedElsewhere = keyedElsewhere || (s.keyed && !At(s.rect, kStartLeft, kStartTop));
      }
      EXPECT_TRUE(movedUnkeyed);
      EXPECT_FALSE(keyedElsewhere);
    } else {
      // Shown where no screen is, and on a screen only once keyed.
      bool shownOffTheScreens = false;
      for (const Standing& s : standings) {
        shownOffTheScreens = shownOffTheScreens || (s.visible && !OnAScreen(s.rect));
        EXPECT_FALSE(s.visible && OnAScreen(s.rect) && !s.keyed)
            << "shown unkeyed at " << s.rect.left << "," << s.rect.top;
      }
      EXPECT_TRUE(shownOffTheScreens);
    }
    DestroyWindow(watched);
  });
}

void NoReaction(gui::EventArgs) {}

int RunTests() { return RUN_ALL_TESTS(); }

}  // namespace
}  // namespace app

// A program of the runtime with MainWindow's definition, whose handlers do
// put the window at the start and do nothing else.
int main(int argc, char** argv) {
  static const gui::HandlerBinding handlers[] = {
      {app::kStartupSequenceHandler, app::PutAtTheStart},
      {app::kMouseOverReactionHandler, app::NoReaction},
  };
  static const std::vector<uint8_t> definition =
      gui::SerializeWindowDefinition(app::MainWindowDefinition());
  cartoon::RegisterCartoonLibrary();
  ::testing::InitGoogleTest(&argc, argv);
  gui::RunProgram({definition, handlers, app::RunTests});
}

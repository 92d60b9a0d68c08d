#include "app/main_window_world_win.h"

#include "app/main_window.h"
#include "cartoon/sprite_commands_win.h"
#include "gui/runtime_win.h"
#include "gui/unit_settings_win.h"
#include "motion/hop_walker.h"
#include "motion/pause_timer_win.h"
#include "motion/walk_pause_win.h"

namespace app {
namespace {

using motion::HopDirection;
using motion::PauseResult;

// The main window, its stage and the pumping delay, as the walker sees them.
class MainWindowWorld final : public motion::WalkerWorld {
 public:
  int32_t ScreenWidth() override { return gui::PrimaryScreenWidth(); }

  int32_t ReadLeft() override {
    return gui::ReadCommonSetting(kMainWindow, gui::CommonSetting::Left);
  }
  void WriteLeft(int32_t left) override {
    gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Left, left);
  }
  int32_t ReadTop() override {
    return gui::ReadCommonSetting(kMainWindow, gui::CommonSetting::Top);
  }
  void WriteTop(int32_t top) override {
    gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Top, top);
  }

  void DestroySprite(int32_t id) override { cartoon::DestroySprite(kStage, {id}); }
  int32_t CreateSprite(HopDirection facing) override { return CreateSpriteFacing(facing); }

  PauseResult Pause(int32_t intervalMs) override {
    return motion::PauseTheWalk(kMainWindow, intervalMs);
  }
};

}  // namespace

int32_t CreateSpriteFacing(HopDirection facing) {
  const gui::UnitRef from = facing == HopDirection::Right ? kRightTemplate : kLeftTemplate;
  return cartoon::CreateSprite(kStage, from, 0, 0, true);
}

void WalkMainWindow(int32_t& spriteId) {
  MainWindowWorld world;
  motion::HopWalker(world, spriteId);
  // No pause follows the walk.
  motion::ProgramPauseTimers().EndPauses();
}

}  // namespace app

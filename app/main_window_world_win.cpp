#include "app/main_window_world_win.h"

#include "app/main_window.h"
#include "gui/screen_metrics_win.h"
#include "gui/top_level_window_win.h"
#include "gui/unit_settings_win.h"
#include "motion/hop_path.h"
#include "motion/hop_walker.h"
#include "motion/pause_timer_win.h"
#include "motion/walk_pause_win.h"
#include "stage/sprite_stage_win.h"

namespace app {
namespace {

using motion::HopDirection;
using motion::PauseResult;

stage::Facing FacingOf(HopDirection direction) {
  return direction == HopDirection::Right ? stage::Facing::Right : stage::Facing::Left;
}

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

  void DestroySprite(int32_t id) override { stage::DestroySprite(kSpriteStage, id); }
  int32_t CreateSprite(HopDirection facing) override {
    return stage::CreateSpriteFacing(kSpriteStage, FacingOf(facing));
  }

  PauseResult Pause(int32_t intervalMs) override {
    PutBackOnTopOncePerHop();
    return motion::PauseTheWalk(kMainWindow, intervalMs);
  }

 private:
  // Where nothing else keeps the window above the others (gui/host_system.h).
  void PutBackOnTopOncePerHop() {
    // The count is tested before it grows, so the first pause counts as well: were a half hop 5
    // steps, pauses 0, 10, 20 and so on would renew the top place.
    if (pauseCount_++ % (2 * motion::kStepsPerHalfHop) == 0)
      gui::ReassertTopPlace(gui::NativeHandle(kMainWindow));
  }

  // Starts at 0 with each walk, as the world is made anew; being unsigned, it wraps instead of
  // overflowing.
  uint32_t pauseCount_ = 0;
};

}  // namespace

void WalkMainWindow(int32_t& spriteId) {
  MainWindowWorld world;
  motion::HopWalker(world, spriteId);
  // No pause follows the walk.
  motion::ProgramPauseTimers().EndPauses();
}

}  // namespace app

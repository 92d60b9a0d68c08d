/*
 * Runs the start-up steps in an order they depend on: the guard comes before anything shows, the
 * templates get their pictures before a sprite is made from them, and the walk comes last because
 * it does not return until the end.
 */
#include "app/startup_sequence_win.h"

#include "app/colour_key_win.h"
#include "app/instance_guard_win.h"
#include "app/main_window.h"
#include "app/main_window_world_win.h"
#include "app/program_resources_win.h"
#include "assets/resource_names.h"
#include "gui/unit_settings_win.h"
#include "stage/sprite_id.h"
#include "stage/sprite_stage_win.h"

namespace app {

void StartupSequence(gui::EventArgs) {
  InstanceGuard(kInstanceEventName);
  stage::GiveTemplatesTheirPicture(kSpriteStage, ProgramResource(SPRITE_PICTURE_NAME_W));
  // Shown at its centred creation place, then moved with no event pass between.
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Visible, true);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Left, kStartLeft);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Top, kStartTop);
  SetColourKey(gui::NativeHandle(kMainWindow), kColourKey);
  // Stored before the walk, which takes it by reference and updates it.
  stage::spriteId = stage::CreateSpriteFacing(kSpriteStage, stage::Facing::Right);
  WalkMainWindow(stage::spriteId);
}

}  // namespace app

#include "app/startup_sequence_win.h"

#include "app/instance_guard_win.h"
#include "app/main_window.h"
#include "app/main_window_world_win.h"
#include "app/program_resources_win.h"
#include "app/start_place_win.h"
#include "assets/resource_names.h"
#include "stage/sprite_id.h"
#include "stage/sprite_stage_win.h"

namespace app {

void StartupSequence(gui::EventArgs) {
  InstanceGuard(kInstanceEventName);
  stage::GiveTemplatesTheirPicture(kSpriteStage, ProgramResource(SPRITE_PICTURE_NAME_W));
  ShowKeyedAtTheStart();
  stage::spriteId = stage::CreateSpriteFacing(kSpriteStage, stage::Facing::Right);
  WalkMainWindow(stage::spriteId);
}

}  // namespace app

#include "app/startup_sequence_win.h"

#include "app/colour_key_win.h"
#include "app/instance_guard_win.h"
#include "app/main_window.h"
#include "app/main_window_world_win.h"
#include "app/program_resources_win.h"
#include "assets/resource_names.h"
#include "cartoon/template_settings.h"
#include "gui/setting_value.h"
#include "gui/unit_settings_win.h"
#include "stage/sprite_id.h"

namespace app {
namespace {

void GiveTemplatesTheirPicture() {
  std::span<const uint8_t> resource = ProgramResource(SPRITE_PICTURE_NAME_W);
  const gui::SettingValue picture = gui::Bytes(resource.begin(), resource.end());
  gui::WriteSetting(kRightTemplate, cartoon::kPictureSetting, picture);
  gui::WriteSetting(kLeftTemplate, cartoon::kPictureSetting, picture);
}

}  // namespace

void StartupSequence(gui::EventArgs) {
  InstanceGuard(kInstanceEventName);
  GiveTemplatesTheirPicture();
  // Shown at its centred creation place, then moved with no event pass between.
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Visible, true);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Left, kStartLeft);
  gui::WriteCommonSetting(kMainWindow, gui::CommonSetting::Top, kStartTop);
  SetColourKey(gui::NativeHandle(kMainWindow), kColourKey);
  stage::spriteId = CreateSpriteFacing(motion::HopDirection::Right);
  WalkMainWindow(stage::spriteId);
}

}  // namespace app

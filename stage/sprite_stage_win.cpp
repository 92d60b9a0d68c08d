/*
 * Turns the stage's sprite operations into cartoon commands and setting writes on the box and its
 * two templates.
 */
#include "stage/sprite_stage_win.h"

#include "cartoon/sprite_commands_win.h"
#include "cartoon/template_settings.h"
#include "gui/setting_value.h"
#include "gui/unit_settings_win.h"

namespace stage {

void GiveTemplatesTheirPicture(const StageUnits& units, std::span<const uint8_t> picture) {
  // Both templates get the same bytes; the mirroring belongs to the template that faces right.
  const gui::SettingValue bytes = gui::Bytes(picture.begin(), picture.end());
  gui::WriteSetting(units.facingRight, cartoon::kPictureSetting, bytes);
  gui::WriteSetting(units.facingLeft, cartoon::kPictureSetting, bytes);
}

int32_t CreateSpriteFacing(const StageUnits& units, Facing facing) {
  return cartoon::CreateSprite(units.box, units.TemplateFacing(facing), 0, 0, true);
}

void DestroySprite(const StageUnits& units, int32_t id) { cartoon::DestroySprite(units.box, {id}); }

}  // namespace stage

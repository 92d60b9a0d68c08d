#include "cartoon/cartoon_object_win.h"

#include <utility>

#include "cartoon/picture_decoder.h"
#include "cartoon/picture_loader_win.h"
#include "cartoon/picture_transform.h"

namespace cartoon {

CartoonObject::CartoonObject(gui::ComponentHost& host) : host_(host) {}

bool CartoonObject::ReadSettingsBlock(std::span<const uint8_t> block) {
  if (gui::ParseSettingsBlock(kTemplateBlock, block, template_.settings) != gui::BlockResult::Ok)
    return false;
  MakeTemplate();
  return true;
}

bool CartoonObject::Create(HWND, const gui::UnitRecord&) { return true; }

void CartoonObject::WriteOwnSetting(int32_t number, const gui::SettingValue& value) {
  const PictureShaping before = ShapingOf(template_.settings);
  if (!gui::WriteNumberedSetting(kTemplateBlock, template_.settings, number, value)) return;
  if (number == kPictureSetting || ShapingOf(template_.settings) != before) MakeTemplate();
}

// The decoded picture lives only while the template's own is made from it.
void CartoonObject::MakeTemplate() {
  const Picture decoded = DecodePicture(template_.settings.picture, LoadPictureWithOle);
  template_ = Template(std::move(template_.settings), decoded);
}

}  // namespace cartoon

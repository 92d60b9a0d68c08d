#include "cartoon/cartoon_object_win.h"

#include "cartoon/picture_decoder.h"
#include "cartoon/picture_loader_win.h"

namespace cartoon {

CartoonObject::CartoonObject(gui::ComponentHost& host) : host_(host) {}

bool CartoonObject::ReadSettingsBlock(std::span<const uint8_t> block) {
  if (ParseTemplateBlock(block, template_.settings) != gui::BlockResult::Ok) return false;
  DecodeOwnPicture();
  return true;
}

bool CartoonObject::Create(HWND, const gui::UnitRecord&) { return true; }

void CartoonObject::WriteOwnSetting(int32_t number, const gui::SettingValue& value) {
  if (!WriteTemplateSetting(template_.settings, number, value)) return;
  if (number == static_cast<int32_t>(TemplateSetting::Picture)) DecodeOwnPicture();
}

void CartoonObject::DecodeOwnPicture() {
  template_.picture = DecodePicture(template_.settings.picture, LoadPictureWithOle);
}

}  // namespace cartoon

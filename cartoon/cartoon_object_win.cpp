#include "cartoon/cartoon_object_win.h"

#include "cartoon/picture_decoder.h"
#include "cartoon/picture_loader_win.h"

namespace cartoon {
namespace {

// The template that decoded a picture last. Templates are often given the
// same picture one after the other (the program gives its two templates the
// sprite picture at start), and the later ones then share the decoded
// picture instead of each decoding a copy of their own.
const CartoonObject* lastDecoder = nullptr;

}  // namespace

CartoonObject::CartoonObject(gui::ComponentHost& host) : host_(host) {}

CartoonObject::~CartoonObject() {
  if (lastDecoder == this) lastDecoder = nullptr;
}

bool CartoonObject::ReadSettingsBlock(std::span<const uint8_t> block) {
  if (gui::ParseSettingsBlock(kTemplateBlock, block, template_.settings) != gui::BlockResult::Ok)
    return false;
  DecodeOwnPicture();
  return true;
}

bool CartoonObject::Create(HWND, const gui::UnitRecord&) { return true; }

void CartoonObject::WriteOwnSetting(int32_t number, const gui::SettingValue& value) {
  if (!gui::WriteNumberedSetting(kTemplateBlock, template_.settings, number, value)) return;
  if (number == kPictureSetting) DecodeOwnPicture();
}

void CartoonObject::DecodeOwnPicture() {
  const gui::Bytes& data = template_.settings.picture;
  if (lastDecoder && lastDecoder != this && lastDecoder->template_.settings.picture == data) {
    template_.picture = lastDecoder->template_.picture;
    return;
  }
  template_.picture = std::make_shared<const Picture>(DecodePicture(data, LoadPictureWithOle));
  lastDecoder = this;
}

}  // namespace cartoon

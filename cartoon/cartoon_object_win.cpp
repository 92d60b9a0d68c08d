#include "cartoon/cartoon_object_win.h"

#include <optional>
#include <utility>

#include "cartoon/picture_decoder.h"
#include "cartoon/picture_loader_win.h"
#include "cartoon/picture_transform.h"

namespace cartoon {
namespace {

// The picture decoded last, and the bytes it came from. Templates are often
// given the same picture one after the other (the program gives its two
// templates the sprite picture at start), and the later ones then make their
// own from it instead of decoding the bytes again. It is let go once an
// object is made, so that it is not held for the whole run.
struct DecodedPicture {
  gui::Bytes bytes;
  Picture picture;
};
std::optional<DecodedPicture> lastDecoded;

}  // namespace

void ForgetLastDecodedPicture() { lastDecoded.reset(); }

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

void CartoonObject::MakeTemplate() {
  const gui::Bytes& bytes = template_.settings.picture;
  if (!lastDecoded || lastDecoded->bytes != bytes)
    lastDecoded = DecodedPicture{bytes, DecodePicture(bytes, LoadPictureWithOle)};
  template_ = Template(std::move(template_.settings), lastDecoded->picture);
}

}  // namespace cartoon

#include "cartoon/picture_decoder.h"

#include <optional>

#include "cartoon/png_decoder.h"

namespace cartoon {
namespace {

// Whatever the loader hands back is drawn pixel by pixel later, so a picture
// whose size does not match its pixels is refused here rather than read past.
bool IsWholePicture(const Picture& picture) {
  return FitsPictureLimits(picture.width, picture.height) &&
         picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height;
}

}  // namespace

Picture DecodePicture(std::span<const uint8_t> bytes, PlatformPictureLoader loader) {
  if (bytes.empty()) return {};
  if (StartsWithPngSignature(bytes)) {
    std::optional<Picture> picture = DecodePng(bytes);
    return picture ? std::move(*picture) : Picture{};
  }
  if (!loader) return {};
  Picture picture = loader(bytes);
  return IsWholePicture(picture) ? picture : Picture{};
}

}  // namespace cartoon

#include "cartoon/blend.h"

#include "gui/mul_div.h"

namespace cartoon {
namespace {

uint8_t MixChannel(uint8_t buffer, uint8_t picture, int32_t weight) {
  return static_cast<uint8_t>(buffer + gui::MulDiv(picture - buffer, weight, 255));
}

}  // namespace

int32_t ObjectAlphaShare(int32_t objectAlphaPercent) {
  return gui::MulDiv(objectAlphaPercent, 255, 100);
}

Pixel BlendOver(Pixel buffer, Pixel picture, int32_t objectAlphaPercent) {
  return BlendOverWithShare(buffer, picture, ObjectAlphaShare(objectAlphaPercent));
}

Pixel BlendOverWithShare(Pixel buffer, Pixel picture, int32_t objectAlphaShare) {
  // 64 bits: a stored transparency is not held in range, and its share added
  // to the pixel's must not overflow.
  int64_t t = int64_t{255} - picture.a + objectAlphaShare;
  if (t <= 0) return {picture.b, picture.g, picture.r, buffer.a};
  if (t >= 255) return buffer;
  auto weight = static_cast<int32_t>(255 - t);
  return {MixChannel(buffer.b, picture.b, weight), MixChannel(buffer.g, picture.g, weight),
          MixChannel(buffer.r, picture.r, weight), buffer.a};
}

}  // namespace cartoon

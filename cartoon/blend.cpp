#include "cartoon/blend.h"

#include "gui/mul_div.h"

namespace cartoon {
namespace {

uint8_t MixChannel(uint8_t buffer, uint8_t picture, int32_t weight) {
  return static_cast<uint8_t>(buffer + gui::MulDiv(picture - buffer, weight, 255));
}

}  // namespace

Pixel BlendOver(Pixel buffer, Pixel picture, int32_t objectAlphaPercent) {
  // 64 bits: a stored transparency is not held in range, and its share added
  // to the pixel's must not overflow.
  int64_t t = int64_t{255} - picture.a + gui::MulDiv(objectAlphaPercent, 255, 100);
  if (t <= 0) return {picture.b, picture.g, picture.r, buffer.a};
  if (t >= 255) return buffer;
  auto weight = static_cast<int32_t>(255 - t);
  return {MixChannel(buffer.b, picture.b, weight), MixChannel(buffer.g, picture.g, weight),
          MixChannel(buffer.r, picture.r, weight), buffer.a};
}

}  // namespace cartoon

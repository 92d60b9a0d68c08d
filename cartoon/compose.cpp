/*
 * Paints one area of the box in memory: a buffer size check, then the background fill, then the
 * visible objects in span order. Blending reads what the target already holds, so the fill must
 * finish before the first object is drawn. Nothing is kept between calls.
 */
#include "cartoon/compose.h"

#include <algorithm>
#include <cstring>

#include "cartoon/blend.h"

namespace cartoon {
namespace {

void DrawObject(const BoxObject& object, const Rect& area, std::span<Pixel> buffer) {
  const Rect bounds = object.Bounds();
  // Clipped once here, so the loops below touch only pixels of both.
  const Rect drawn = Intersect(bounds, area);
  // Without overlap there is no valid first pixel to index below.
  if (drawn.empty()) return;
  const int32_t alphaShare = ObjectAlphaShare(object.settings.alpha);
  for (int32_t y = drawn.top; y < drawn.bottom; ++y) {
    // For bounds.left 10 and area.left 15, the first column drawn is 5 in the picture and 0 in the
    // buffer.
    const Pixel* source = &object.picture.at(drawn.left - bounds.left, y - bounds.top);
    Pixel* target =
        &buffer[static_cast<size_t>(y - area.top) * area.width() + (drawn.left - area.left)];
    for (int32_t x = drawn.left; x < drawn.right; ++x, ++source, ++target) {
      if (object.IsTransparentColour(*source)) continue;
      *target = BlendOverWithShare(*target, *source, alphaShare);
    }
  }
}

}  // namespace

// 0x00FF8000 gives b 255, g 128, r 0.
Pixel PixelFromColour(uint32_t colour) {
  return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
          static_cast<uint8_t>(colour), 0};
}

bool ComposeArea(std::span<const BoxObject> drawOrder, uint32_t backgroundColour, const Rect& area,
                 std::span<Pixel> buffer) {
  if (area.empty() ||
      buffer.size() != static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()))
    return false;
  // One row is filled pixel by pixel, the others are copies of it.
  const size_t rowPixels = static_cast<size_t>(area.width());
  std::fill_n(buffer.begin(), rowPixels, PixelFromColour(backgroundColour));
  for (size_t row = 1; row < static_cast<size_t>(area.height()); ++row)
    std::memcpy(&buffer[row * rowPixels], buffer.data(), rowPixels * sizeof(Pixel));
  // Later objects blend over earlier ones.
  for (const BoxObject& object : drawOrder)
    if (object.visible) DrawObject(object, area, buffer);
  return true;
}

}  // namespace cartoon

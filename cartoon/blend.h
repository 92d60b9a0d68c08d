// Drawing one picture pixel over one pixel of the paint buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cartoon/picture.h"

namespace cartoon {

// With t = (255 - picture alpha) + MulDiv(objectAlphaPercent, 255, 100):
// t <= 0 takes the picture's colour, t >= 255 keeps the buffer's, and in
// between each of blue, green and red becomes c + MulDiv(p - c, 255 - t, 255).
// The buffer's alpha byte plays no part and is returned unchanged: the paint
// buffer is copied to the screen as plain colour.
Pixel BlendOver(Pixel buffer, Pixel picture, int32_t objectAlphaPercent);

// The same in two halves, for painting many pixels of one object: its share
// MulDiv(objectAlphaPercent, 255, 100) is worked out once, then each pixel is
// blended with it.
int32_t ObjectAlphaShare(int32_t objectAlphaPercent);
Pixel BlendOverWithShare(Pixel buffer, Pixel picture, int32_t objectAlphaShare);

}  // namespace cartoon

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

}  // namespace cartoon

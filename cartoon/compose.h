// Painting one area of an animation box into a paint buffer.
//
// The buffer holds area.width() * area.height() pixels, rows top-down with no
// padding, in the byte order of a 32-bit DIB (see picture.h); buffer pixel
// (0, 0) is box pixel (area.left, area.top). The caller owns it and copies
// it to the screen in one go.
#pragma once

#include <cstdint>
#include <span>

#include "cartoon/box_model.h"
#include "cartoon/picture.h"

namespace cartoon {

// A COLORREF (0x00BBGGRR) as a buffer pixel.
Pixel PixelFromColour(uint32_t colour);

// Fills the area with the background colour (a COLORREF, already resolved
// from any "default" value), then draws every visible object over it from the
// bottom of the draw order up. False, with the buffer untouched, when the
// buffer does not hold the area.
bool ComposeArea(std::span<const BoxObject> drawOrder, uint32_t backgroundColour, const Rect& area,
                 std::span<Pixel> buffer);

}  // namespace cartoon

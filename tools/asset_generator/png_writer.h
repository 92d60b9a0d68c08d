// Encodes a picture as a PNG file with libpng, laid out as the program's
// sprite picture is: 8-bit RGB with alpha, not interlaced, the colour-space
// chunks "sRGB" (perceptual intent) and "gAMA" (1/2.2), "pHYs" at 96 dots per
// inch, and the image data split into a chosen number of "IDAT" chunks.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/asset_generator/raster.h"

namespace asset_generator {

// The whole file; empty if libpng fails or the data cannot be cut into
// exactly `imageDataChunks` chunks.
std::vector<uint8_t> EncodePng(const RgbaImage& image, int imageDataChunks);

}  // namespace asset_generator

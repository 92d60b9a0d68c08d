// Encodes one picture as a Windows icon file (.ico) with a single image,
// stored the classic way as a device-independent bitmap: a BITMAPINFOHEADER
// whose height counts both masks, 32-bit blue-green-red-alpha rows from the
// bottom up, then the 1-bit AND mask. Windows takes the transparency of a
// 32-bit image from its alpha, so the AND mask is all zeros.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/asset_generator/raster.h"

namespace asset_generator {

// The whole file; empty for a picture an icon cannot hold (wider or taller
// than 256 pixels, or empty).
std::vector<uint8_t> EncodeIco(const RgbaImage& image);

}  // namespace asset_generator

// The floor of picture decoding: libpng alone reading a PNG held in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace bench {

struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row after row
};

// Reads an 8-bit RGB-with-alpha PNG as it is stored: no transform, no size
// limit, no reading past the image data. False for any other kind of PNG and
// for damaged data, which a floor has no need to tell apart.
bool BareReadRgbaPng(std::span<const uint8_t> bytes, RgbaImage& image);

}  // namespace bench

// Reading a committed file of assets/ whole, and decoding PNG data with libpng
// the plain way, for the tests of the pictures and their generator.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace asset_tests {

// The file's bytes; empty if it cannot be read.
std::vector<uint8_t> ReadAssetFile(const char* path);

// 8-bit red, green, blue, alpha, rows from the top. Width 0 if libpng refused
// the data or it is not 8-bit RGB with alpha.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint8_t AlphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

DecodedPicture DecodeRgbaPng(std::span<const uint8_t> png);

}  // namespace asset_tests

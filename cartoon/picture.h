// A decoded picture in memory.
//
// Pixels are 8-bit blue, green, red, alpha in that byte order (the order of a
// 32-bit Windows DIB), alpha not premultiplied, rows top-down with no padding:
// the stride is width * 4. The picture owns its pixels. An empty picture
// (width or height 0) stands for "no picture".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cartoon {

struct Pixel {
  uint8_t b = 0, g = 0, r = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Pixel> pixels;  // width * height, row after row

  bool empty() const { return width <= 0 || height <= 0; }
  const Pixel& at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Pixel& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// Pictures larger than this in either direction, or in pixels, are refused
// before anything is allocated for them.
inline constexpr int32_t kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = 32LL * 1024 * 1024;

// Whether a picture of these sides may be made: both positive, neither past
// kMaxPictureSide, and no more than kMaxPicturePixels in all.
inline bool FitsPictureLimits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace cartoon

/*
 * Paints shapes as blended coverage and converts the result to bytes at the end. Painter takes
 * each pixel in a shape's bounding box back into drawing units, counts the sample points that the
 * shape contains, and passes their share to Raster::Cover. Cover blends over what the pixel
 * already holds, so later shapes lie on top of earlier ones.
 */
#include "tools/asset_generator/raster.h"

#include <algorithm>
#include <cmath>

namespace asset_generator {
namespace {

// 8 x 8 samples a pixel: fine enough that an edge's alpha steps are no
// coarser than the eye can tell on a desktop.
constexpr int kSamplesPerSide = 8;

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Raster::Cover(int x, int y, double coverage, Colour colour) {
  // There is no bounds check here: Painter clips its loops to the raster first. Red 255 at
  // coverage 0.5 on a clear pixel stores red 0.5 and alpha 0.5; a second such coat makes both
  // 0.75, which ToImage() gives out as red 255, alpha 191.
  Pixel& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
  double keep = 1 - coverage;
  pixel.red = colour.red / 255.0 * coverage + pixel.red * keep;
  pixel.green = colour.green / 255.0 * coverage + pixel.green * keep;
  pixel.blue = colour.blue / 255.0 * coverage + pixel.blue * keep;
  pixel.alpha = coverage + pixel.alpha * keep;
}

RgbaImage Raster::ToImage() const {
  RgbaImage image{width_, height_, {}};
  image.rgba.reserve(pixels_.size() * 4);
  for (const Pixel& pixel : pixels_) {
    // Testing the rounded byte also catches alphas too faint to show, and keeps the divisions
    // below from dividing by zero.
    uint8_t alpha = ToByte(pixel.alpha);
    // A pixel that ends up fully transparent keeps no colour, so that the
    // surround of the figure is one plain value and compresses to nothing.
    if (alpha == 0) {
      image.rgba.insert(image.rgba.end(), {0, 0, 0, 0});
      continue;
    }
    image.rgba.insert(image.rgba.end(),
                      {ToByte(pixel.red / pixel.alpha), ToByte(pixel.green / pixel.alpha),
                       ToByte(pixel.blue / pixel.alpha), alpha});
  }
  return image;
}

Painter::Painter(Raster& raster, double scale, Point offset)
    : raster_(raster), scale_(scale), offset_(offset) {}

void Painter::Flood(Colour colour) {
  for (int y = 0; y < raster_.height(); ++y) {
    for (int x = 0; x < raster_.width(); ++x) raster_.Cover(x, y, 1, colour);
  }
}

void Painter::Fill(const Shape& shape, Colour colour) {
  Box bounds = shape.Bounds();
  // Rounding outwards keeps partly covered edge pixels. A shape wholly outside leaves an empty
  // range. The scale must be positive, or the edges would swap.
  int left = std::max(0, static_cast<int>(std::floor(bounds.left * scale_ + offset_.x)));
  int top = std::max(0, static_cast<int>(std::floor(bounds.top * scale_ + offset_.y)));
  int right =
      std::min(raster_.width(), static_cast<int>(std::ceil(bounds.right * scale_ + offset_.x)));
  int bottom =
      std::min(raster_.height(), static_cast<int>(std::ceil(bounds.bottom * scale_ + offset_.y)));
  constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          // Samples sit at the centres of their cells, 1/16, 3/16 and so on to 15/16 across the
          // pixel.
          Point sample{(x + (sx + 0.5) / kSamplesPerSide - offset_.x) / scale_,
                       (y + (sy + 0.5) / kSamplesPerSide - offset_.y) / scale_};
          if (shape.Contains(sample)) ++inside;
        }
      }
      if (inside > 0) raster_.Cover(x, y, static_cast<double>(inside) / kSamples, colour);
    }
  }
}

}  // namespace asset_generator

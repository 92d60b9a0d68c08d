// A picture being drawn, and the painter that puts shapes on it.
//
// Raster pixels are kept row by row from the top, each as red, green and blue
// premultiplied by alpha, all four from 0 to 1 as doubles, so that painting
// many overlapping shapes rounds only once, in ToImage(). The finished picture,
// RgbaImage, is 8 bits per channel in the order red, green, blue, alpha, with
// straight (not premultiplied) colour, rows from the top and no padding: the
// layout that both the PNG and the ICO writer start from.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/asset_generator/shapes.h"

namespace asset_generator {

// 0 to 255 per channel.
struct Colour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

class Raster {
 public:
  // Fully transparent to begin with.
  Raster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints `colour` over pixel (x, y) where `coverage` (0 to 1) of it is covered.
  void Cover(int x, int y, double coverage, Colour colour);

  RgbaImage ToImage() const;

 private:
  struct Pixel {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
  };

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

// Paints shapes given in drawing units onto a raster: a drawing point p lands
// on raster point p * scale + offset. One drawing can so be painted at the
// sprite's size and, scaled down, into the icon.
class Painter {
 public:
  Painter(Raster& raster, double scale, Point offset);

  // Fills the whole raster, for a background.
  void Flood(Colour colour);

  // Paints the shape, anti-aliased: each pixel is covered by the share of a
  // grid of samples inside it that fall into the shape. Whatever lies outside
  // the raster is cut off.
  void Fill(const Shape& shape, Colour colour);

  // Paints the shape grown by `outlineWidth` in `outlineColour` and then the
  // shape itself in `fillColour` over it, which leaves a rim of the outline.
  template <typename OutlinableShape>
  void Outlined(const OutlinableShape& shape, double outlineWidth, Colour outlineColour,
                Colour fillColour) {
    Fill(shape.Grown(outlineWidth), outlineColour);
    Fill(shape, fillColour);
  }

 private:
  Raster& raster_;
  double scale_;
  Point offset_;
};

}  // namespace asset_generator

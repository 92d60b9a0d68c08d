// sprite_marker: where the start-up bench looks for the first painted pig.
//
//   sprite_marker [--sprite=PATH]
//
// Prints one JSON object: a pixel (x, y) of the first sprite, which stands at
// the window's top-left corner, and its colour as a COLORREF. The pixel is
// fully opaque, so the stage draws it unchanged, and every pixel within
// "radius" of it has the same colour: the window moves 3 px a step, and a
// probe that reads the window's place and then the screen a moment later
// still lands on that colour. Of the pixels with the widest such patch, the
// one nearest the sprite's middle is taken.
#include <cstdio>
#include <cstdlib>

#include "bench/native/sprite_fixture.h"

namespace {

constexpr int32_t kWidestPatch = 4;

struct Marker {
  int32_t x = -1, y = -1, radius = -1;
  cartoon::Pixel pixel;
};

bool UniformOpaquePatch(const cartoon::Picture& picture, int32_t x, int32_t y, int32_t radius) {
  if (x < radius || y < radius || x + radius >= picture.width || y + radius >= picture.height)
    return false;
  const cartoon::Pixel centre = picture.at(x, y);
  if (centre.a != 255) return false;
  for (int32_t dy = -radius; dy <= radius; ++dy)
    for (int32_t dx = -radius; dx <= radius; ++dx)
      if (!(picture.at(x + dx, y + dy) == centre)) return false;
  return true;
}

int32_t DistanceFromMiddle(const cartoon::Picture& picture, int32_t x, int32_t y) {
  return std::abs(2 * x - picture.width) + std::abs(2 * y - picture.height);
}

Marker FindMarker(const cartoon::Picture& sprite) {
  Marker best;
  for (int32_t y = 0; y < sprite.height; ++y) {
    for (int32_t x = 0; x < sprite.width; ++x) {
      int32_t radius = -1;
      while (radius < kWidestPatch && UniformOpaquePatch(sprite, x, y, radius + 1)) ++radius;
      if (radius < 0 || radius < best.radius) continue;
      if (radius == best.radius &&
          DistanceFromMiddle(sprite, x, y) >= DistanceFromMiddle(sprite, best.x, best.y))
        continue;
      best = {x, y, radius, sprite.at(x, y)};
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string spriteFile = bench::TakeSpritePictureArgument(argc, argv);
  if (argc > 1) {
    std::fprintf(stderr, "usage: sprite_marker [--sprite=PATH]\n");
    return 2;
  }
  const std::vector<uint8_t> bytes = bench::ReadFileBytes(spriteFile);
  const cartoon::Template facingRight = bench::SpriteTemplate(bytes, cartoon::TurnType::LeftRight);
  if (facingRight.objectPicture.empty()) {
    std::fprintf(stderr, "%s gives no picture\n", spriteFile.c_str());
    return 1;
  }
  const cartoon::Picture& sprite = facingRight.objectPicture;
  const Marker marker = FindMarker(sprite);
  if (marker.radius < 0) {
    std::fprintf(stderr, "%s: the sprite has no fully opaque pixel\n", spriteFile.c_str());
    return 1;
  }
  // A COLORREF is 0x00BBGGRR, what GetPixel gives back.
  const unsigned colour = marker.pixel.r | marker.pixel.g << 8 | marker.pixel.b << 16;
  std::printf(
      "{\"x\":%d,\"y\":%d,\"radius\":%d,\"colour\":%u,\"sprite_width\":%d,"
      "\"sprite_height\":%d}\n",
      marker.x, marker.y, marker.radius, colour, sprite.width, sprite.height);
  return 0;
}

// The pixels of the sprite picture that the program's sprites show.
//
// A sprite is the picture mirrored by its template and cut down by nearest
// neighbour to a tenth, so it shows only a few thousand of the picture's
// pixels. The stage blends a partly transparent one with its background, the
// window's colour key, which leaves a bluish speck at the figure's edge; those
// pixels are therefore made fully opaque or fully transparent, and the rest
// of the picture keeps its soft edge.
#pragma once

#include <vector>

#include "tools/asset_generator/raster.h"

namespace asset_generator {

struct PixelPosition {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPosition&) const = default;
};

// Every pixel of a width x height picture that a sprite made from either
// template of the main window shows, each once, found by the program's own
// sampling with the templates' stored mirroring and zoom.
std::vector<PixelPosition> PixelsTheSpritesShow(int width, int height);

// Each of those pixels becomes fully opaque, in its own colour, when it is at
// least half covered, and fully transparent otherwise.
void MakeShownPixelsSolid(RgbaImage& image);

}  // namespace asset_generator

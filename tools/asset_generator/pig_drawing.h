// The program's pictures, drawn from one set of shapes: a cartoon pig seen from
// the side, facing left.
#pragma once

#include "tools/asset_generator/raster.h"

namespace asset_generator {

// 660 x 270: the whole pig lying horizontally, its snout at the left edge and
// its tail at the right, on a fully transparent surround.
RgbaImage DrawSpritePicture();

// size x size, fully opaque: the pig's head on a plain background.
RgbaImage DrawIconPicture(int size);

}  // namespace asset_generator

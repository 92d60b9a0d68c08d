// Making an object's own picture from its template's: mirror, scale, colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cartoon/picture.h"
#include "cartoon/template_settings.h"

namespace cartoon {

// turnType 1 reverses every row (left-right), 2 the order of the rows
// (top-bottom), 3 both; any other value leaves the picture as it is.
Picture MirrorPicture(const Picture& picture, int32_t turnType);

// Zoom in thousandths: the new sides are MulDiv(side, zoom, 1000), rounded to
// the nearest pixel, sampled by nearest neighbour with a step of
// floor(256 * old / new) / 256. A new side of 0 or less, or one past
// kMaxPictureSide or kMaxPicturePixels, gives an empty picture.
Picture ScalePicture(const Picture& picture, int32_t zoom);

// Where the pixels of MirrorAndScalePicture(picture, turnType, zoom) are read
// from, for a picture of width x height: the stored picture's column for each
// target column and its row for each target row. Both are empty when that
// result would be an empty picture.
struct SamplingGrid {
  std::vector<int32_t> columns;
  std::vector<int32_t> rows;
};
SamplingGrid SamplingGridOf(int32_t width, int32_t height, int32_t turnType, int32_t zoom);

// Mirror, then scale, in one pass that reads every target pixel straight from
// where mirroring would have put it: the same pixels as
// ScalePicture(MirrorPicture(picture, turnType), zoom), without the mirrored copy.
Picture MirrorAndScalePicture(const Picture& picture, int32_t turnType, int32_t zoom);

// Pulls every colour towards trendColour (a COLORREF) by depth percent, then
// adds light to blue, green and red, each held in 0..255. Alpha is kept.
Picture AdjustColours(const Picture& picture, uint32_t trendColour, int32_t depth, int32_t light);

// The settings that an object's picture is made by, and no others.
struct PictureShaping {
  int32_t turnType;
  int32_t zoom;
  uint32_t trendColor;
  int32_t trendDepth;
  int32_t light;
  bool operator==(const PictureShaping&) const = default;
};
PictureShaping ShapingOf(const TemplateSettings& settings);

// The steps in the order an object's picture is made: mirror by TurnType,
// turn (never done: the picture keeps its heading), scale by zoom, then
// colour trend and brightness when they are set.
Picture MakeObjectPicture(const Picture& templatePicture, const TemplateSettings& settings);

}  // namespace cartoon

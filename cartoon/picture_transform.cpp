#include "cartoon/picture_transform.h"

#include <algorithm>

#include "gui/mul_div.h"

namespace cartoon {
namespace {

// The fixed-point step of nearest-neighbour sampling: source index =
// (target index * step) >> 8. Because the step is rounded down, the last
// target index always lands inside the source.
int64_t SamplingStep(int32_t oldSide, int32_t newSide) {
  return (static_cast<int64_t>(oldSide) << 8) / newSide;
}

// Which ways a "翻转" value mirrors; values outside TurnType mirror neither way.
struct Mirroring {
  bool leftRight = false;
  bool topBottom = false;
};

Mirroring MirroringOf(int32_t turnType) {
  const auto turn = static_cast<TurnType>(turnType);
  return {turn == TurnType::LeftRight || turn == TurnType::Both,
          turn == TurnType::TopBottom || turn == TurnType::Both};
}

// Along one side, mirrored first when `reversed`: for each target index the
// index in the unmirrored picture that it is read from.
std::vector<int32_t> SampledIndices(int32_t oldSide, int32_t newSide, bool reversed) {
  std::vector<int32_t> indices(static_cast<size_t>(newSide));
  int64_t step = SamplingStep(oldSide, newSide);
  for (int32_t target = 0; target < newSide; ++target) {
    auto mirrored = static_cast<int32_t>((target * step) >> 8);
    indices[target] = reversed ? oldSide - 1 - mirrored : mirrored;
  }
  return indices;
}

Picture BlankPicture(int32_t width, int32_t height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  return picture;
}

uint8_t ClampChannel(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

uint8_t PullTowards(uint8_t channel, uint8_t target, int32_t depth, int32_t light) {
  int32_t pulled = channel + gui::MulDiv(target - channel, depth, 100);
  return ClampChannel(pulled + light);
}

}  // namespace

Picture MirrorPicture(const Picture& picture, int32_t turnType) {
  const auto [leftRight, topBottom] = MirroringOf(turnType);
  Picture mirrored = picture;
  if (picture.empty() || (!leftRight && !topBottom)) return mirrored;
  for (int32_t y = 0; y < picture.height; ++y) {
    int32_t sourceY = topBottom ? picture.height - 1 - y : y;
    for (int32_t x = 0; x < picture.width; ++x) {
      int32_t sourceX = leftRight ? picture.width - 1 - x : x;
      mirrored.at(x, y) = picture.at(sourceX, sourceY);
    }
  }
  return mirrored;
}

Picture ScalePicture(const Picture& picture, int32_t zoom) {
  return MirrorAndScalePicture(picture, static_cast<int32_t>(TurnType::None), zoom);
}

SamplingGrid SamplingGridOf(int32_t width, int32_t height, int32_t turnType, int32_t zoom) {
  if (width <= 0 || height <= 0) return {};
  int32_t newWidth = gui::MulDiv(width, zoom, 1000);
  int32_t newHeight = gui::MulDiv(height, zoom, 1000);
  if (!FitsPictureLimits(newWidth, newHeight)) return {};
  const auto [leftRight, topBottom] = MirroringOf(turnType);
  return {SampledIndices(width, newWidth, leftRight), SampledIndices(height, newHeight, topBottom)};
}

Picture MirrorAndScalePicture(const Picture& picture, int32_t turnType, int32_t zoom) {
  if (picture.empty()) return {};
  SamplingGrid grid = SamplingGridOf(picture.width, picture.height, turnType, zoom);
  if (grid.columns.empty()) return {};
  Picture scaled = BlankPicture(static_cast<int32_t>(grid.columns.size()),
                                static_cast<int32_t>(grid.rows.size()));
  for (int32_t y = 0; y < scaled.height; ++y) {
    for (int32_t x = 0; x < scaled.width; ++x)
      scaled.at(x, y) = picture.at(grid.columns[x], grid.rows[y]);
  }
  return scaled;
}

Picture AdjustColours(const Picture& picture, uint32_t trendColour, int32_t depth, int32_t light) {
  // A COLORREF is 0x00BBGGRR.
  auto targetRed = static_cast<uint8_t>(trendColour);
  auto targetGreen = static_cast<uint8_t>(trendColour >> 8);
  auto targetBlue = static_cast<uint8_t>(trendColour >> 16);
  // Values read from a stored block are not held in range, so they are here,
  // where an out-of-range one would overflow the channel arithmetic.
  depth = std::clamp(depth, 0, 100);
  light = std::clamp(light, -255, 255);
  Picture adjusted = picture;
  for (Pixel& pixel : adjusted.pixels) {
    pixel.b = PullTowards(pixel.b, targetBlue, depth, light);
    pixel.g = PullTowards(pixel.g, targetGreen, depth, light);
    pixel.r = PullTowards(pixel.r, targetRed, depth, light);
  }
  return adjusted;
}

PictureShaping ShapingOf(const TemplateSettings& settings) {
  return {settings.turnType, settings.zoom, settings.trendColor, settings.trendDepth,
          settings.light};
}

Picture MakeObjectPicture(const Picture& templatePicture, const TemplateSettings& settings) {
  const PictureShaping shaping = ShapingOf(settings);
  // Turning by the heading (RotateFollow with an angle) is not done: objects
  // keep the picture as the template shows it.
  Picture picture = MirrorAndScalePicture(templatePicture, shaping.turnType, shaping.zoom);
  if (shaping.trendDepth != 0 || shaping.light != 0)
    picture = AdjustColours(picture, shaping.trendColor, shaping.trendDepth, shaping.light);
  return picture;
}

}  // namespace cartoon

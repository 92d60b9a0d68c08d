/*
 * Collects the picture positions that the two templates' sampling grids pick out, then rounds the
 * alpha of just those pixels to 0 or 255 in place. The grids are computed from the image's own
 * width and height.
 */
#include "tools/asset_generator/sprite_sampling.h"

#include <algorithm>

#include "app/main_window.h"
#include "app/main_window_definition.h"
#include "cartoon/picture_transform.h"

namespace asset_generator {
namespace {

constexpr uint8_t kHalfCovered = 128;

}  // namespace

std::vector<PixelPosition> PixelsTheSpritesShow(int width, int height) {
  std::vector<PixelPosition> shown;
  for (uint32_t templateId : {app::kLeftTemplateId, app::kRightTemplateId}) {
    cartoon::TemplateSettings settings = app::StoredTemplateSettings(templateId);
    cartoon::SamplingGrid grid =
        cartoon::SamplingGridOf(width, height, settings.turnType, settings.zoom);
    for (int32_t row : grid.rows) {
      for (int32_t column : grid.columns) shown.push_back({column, row});
    }
  }
  // Both templates can pick the same pixel, and unique drops only adjacent duplicates, so equal
  // positions must first be sorted together.
  std::sort(shown.begin(), shown.end(),
            [](PixelPosition a, PixelPosition b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

void MakeShownPixelsSolid(RgbaImage& image) {
  for (PixelPosition position : PixelsTheSpritesShow(image.width, image.height)) {
    uint8_t* pixel = &image.rgba[(static_cast<size_t>(position.y) * image.width + position.x) * 4];
    // An alpha of 128 becomes 255, while 127 clears all four bytes.
    if (pixel[3] >= kHalfCovered) {
      pixel[3] = 255;
    } else {
      // A clear pixel keeps no colour, as everywhere else in the picture.
      std::fill(pixel, pixel + 4, 0);
    }
  }
}

}  // namespace asset_generator

/*
 * Checks which pixels of the sprite picture count as shown by the two sprites, and what
 * MakeShownPixelsSolid does to them. The second test fills a whole picture with one colour and
 * alpha, keeps a copy and compares the two afterwards, so it sees both the pixels that must change
 * and those that must not.
 */
#include "tools/asset_generator/sprite_sampling.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace asset_generator {
namespace {

bool Contains(const std::vector<PixelPosition>& positions, PixelPosition wanted) {
  return std::find(positions.begin(), positions.end(), wanted) != positions.end();
}

// Each sprite reads every tenth pixel of every tenth row, one of them from the
// mirror image: 66 x 27 pixels each, and the two sets never meet.
TEST(SpriteSampling, TheSpritesShowEveryTenthPixelAsStoredAndMirrored) {
  std::vector<PixelPosition> shown = PixelsTheSpritesShow(660, 270);
  // 3564 positions. Stored columns end in 0 and mirrored ones in 9, so none is counted twice.
  EXPECT_EQ(shown.size(), 2u * 66 * 27);
  // (650, 0) is the last stored column; (9, 260) is the last mirrored one, 659 - 650, in the last
  // row read.
  const PixelPosition inside[] = {{0, 0}, {10, 0}, {650, 0}, {659, 0}, {649, 0}, {9, 260}};
  for (PixelPosition p : inside) EXPECT_TRUE(Contains(shown, p)) << p.x << ", " << p.y;
  const PixelPosition outside[] = {{1, 0}, {5, 5}, {658, 0}, {0, 1}, {0, 269}};
  for (PixelPosition p : outside) EXPECT_FALSE(Contains(shown, p)) << p.x << ", " << p.y;
}

TEST(SpriteSampling, ShownPixelsBecomeOpaqueFromHalfCoverageAndTheRestStay) {
  struct Case {
    uint8_t alpha;
    uint8_t shownAlpha;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {127, 0}, {128, 255}, {254, 255}, {255, 255}};
  constexpr uint8_t kColour[] = {200, 120, 140};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    RgbaImage image{660, 270, {}};
    for (int i = 0; i < 660 * 270; ++i)
      image.rgba.insert(image.rgba.end(), {kColour[0], kColour[1], kColour[2], c.alpha});
    const RgbaImage drawn = image;
    MakeShownPixelsSolid(image);
    auto pixel = [](const RgbaImage& picture, int x, int y) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
      return std::vector<uint8_t>(p, p + 4);
    };
    std::vector<uint8_t> shown =
        c.shownAlpha == 0 ? std::vector<uint8_t>{0, 0, 0, 0}
                          : std::vector<uint8_t>{kColour[0], kColour[1], kColour[2], 255};
    // (649, 0) belongs to the mirrored set, (20, 260) to the stored one, (1, 0) to neither.
    EXPECT_EQ(pixel(image, 649, 0), shown);
    EXPECT_EQ(pixel(image, 20, 260), shown);
    EXPECT_EQ(pixel(image, 1, 0), pixel(drawn, 1, 0));
    // Counts pixels, not bytes; one changed outside the two sets would raise the total above the
    // expected one.
    int changed = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
      changed += !std::equal(&image.rgba[i], &image.rgba[i + 4], &drawn.rgba[i]);
    // A clear pixel loses its colour, an opaque one is left as it was.
    EXPECT_EQ(changed, c.alpha == 255 ? 0 : 2 * 66 * 27);
  }
}

}  // namespace
}  // namespace asset_generator

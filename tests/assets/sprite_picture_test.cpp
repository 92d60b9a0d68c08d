/*
 * Checks the committed sprite picture at three depths: its chunks without decoding, its pixels as
 * libpng decodes them, and the sprites that the program's own decoder and scaling make of it. The
 * layout tests walk the file with WalkPngChunks, the pixel tests start from DecodeRgbaPng, and the
 * last one starts from cartoon::DecodePicture, so the libpng results serve as an independent
 * yardstick for the program's. Sizes are asserted before pixels are read, because AlphaAt does no
 * bounds check.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_definition.h"
#include "cartoon/picture_decoder.h"
#include "cartoon/picture_transform.h"
#include "cartoon/png_chunks.h"
#include "tests/assets/asset_file.h"

namespace asset_tests {
namespace {

using cartoon::BigEndian32;
using cartoon::PngChunk;
using cartoon::WalkPngChunks;

class SpritePicture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(file_.empty()) << DESKHOP_SPRITE_PICTURE_PATH; }

  const std::vector<uint8_t> file_ = ReadAssetFile(DESKHOP_SPRITE_PICTURE_PATH);
};

TEST_F(SpritePicture, HeaderIs660By270EightBitRgbWithAlphaNotInterlaced) {
  auto chunks = WalkPngChunks(file_);
  ASSERT_TRUE(chunks.has_value());
  ASSERT_FALSE(chunks->empty());
  const PngChunk& header = chunks->front();
  ASSERT_EQ(header.type, "IHDR");
  // Guards the fixed indexes below, which go up to 12.
  ASSERT_EQ(header.data.size(), 13u);
  EXPECT_EQ(BigEndian32(header.data.subspan(0, 4)), 660u);
  EXPECT_EQ(BigEndian32(header.data.subspan(4, 4)), 270u);
  EXPECT_EQ(header.data[8], 8) << "bit depth";
  EXPECT_EQ(header.data[9], 6) << "colour type: RGB with alpha";
  EXPECT_EQ(header.data[10], 0) << "compression method";
  EXPECT_EQ(header.data[11], 0) << "filter method";
  EXPECT_EQ(header.data[12], 0) << "interlace method";
}

TEST_F(SpritePicture, ChunksComeInOrderWithFourImageDataChunks) {
  auto chunks = WalkPngChunks(file_);
  ASSERT_TRUE(chunks.has_value());
  std::vector<std::string> types;
  for (const PngChunk& chunk : *chunks) {
    types.push_back(chunk.type);
    EXPECT_TRUE(chunk.crcMatches) << chunk.type << " at " << chunk.offset;
  }
  // Comparing the whole list also rules out extra chunks and a change in the number of IDAT
  // chunks.
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "sRGB", "gAMA", "pHYs", "IDAT", "IDAT", "IDAT",
                                             "IDAT", "IEND"}));
}

TEST_F(SpritePicture, ColourSpaceAndResolutionChunksHoldTheirValues) {
  auto chunks = WalkPngChunks(file_);
  ASSERT_TRUE(chunks.has_value());
  // The three chunks are taken by position; their order is checked in the test above.
  ASSERT_GE(chunks->size(), 4u);
  const PngChunk& srgb = (*chunks)[1];
  const PngChunk& gamma = (*chunks)[2];
  const PngChunk& physical = (*chunks)[3];
  EXPECT_EQ(std::vector<uint8_t>(srgb.data.begin(), srgb.data.end()), std::vector<uint8_t>{0})
      << "rendering intent: perceptual";
  ASSERT_EQ(gamma.data.size(), 4u);
  // gAMA holds the gamma times 100,000: 1 / 2.2 = 0.45455.
  EXPECT_EQ(BigEndian32(gamma.data), 45455u);
  ASSERT_EQ(physical.data.size(), 9u);
  // Pixels per metre: 3779 * 0.0254 is 95.99, or about 96 dots per inch.
  EXPECT_EQ(BigEndian32(physical.data.subspan(0, 4)), 3779u);
  EXPECT_EQ(BigEndian32(physical.data.subspan(4, 4)), 3779u);
  EXPECT_EQ(physical.data[8], 1) << "unit: metre";
}

TEST_F(SpritePicture, FigureFillsAboutSeventyTwoPercentWithFewSoftEdgePixels) {
  DecodedPicture picture = DecodeRgbaPng(file_);
  ASSERT_EQ(picture.width, 660);
  ASSERT_EQ(picture.height, 270);
  int opaque = 0;
  int partial = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      uint8_t alpha = picture.AlphaAt(x, y);
      // Each comparison adds 1 or 0, so clear pixels land in neither count.
      opaque += alpha == 255;
      partial += alpha != 0 && alpha != 255;
    }
  }
  const double pixels = 660.0 * 270.0;
  // The tolerance of 0.005 is 891 of the 178,200 pixels, so small changes to the drawing pass.
  EXPECT_NEAR(opaque / pixels, 0.7215, 0.005) << opaque << " opaque";
  EXPECT_GT(partial, 0) << "the figure's edge is anti-aliased";
  EXPECT_LT(partial / pixels, 0.01) << partial << " partly transparent";
}

// The program shows every tenth pixel of every tenth row, and mirrors the
// picture left to right for the sprite that faces right: that sprite's pixel
// (1, 0) is the picture's (649, 0), the other's is (10, 0).
TEST_F(SpritePicture, TopRowPixelsThatTheSpritesSampleAreAsTheyMustBe) {
  DecodedPicture picture = DecodeRgbaPng(file_);
  ASSERT_EQ(picture.width, 660);
  struct Case {
    int x;
    int y;
    uint8_t alpha;
  };
  // (0, 0) and (659, 0) are where the two sprites take their own pixel (0, 0).
  const Case cases[] = {{0, 0, 0}, {10, 0, 0}, {659, 0, 0}, {649, 0, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(picture.AlphaAt(c.x, c.y), c.alpha) << "(" << c.x << ", " << c.y << ")";
}

// The stage's sprite is that reduction, 66 x 27, and its hit test and its
// blending with the stage's background see exactly these pixels.
TEST_F(SpritePicture, ReductionToEveryTenthPixelIsSolidFigureEitherWayRound) {
  DecodedPicture picture = DecodeRgbaPng(file_);
  ASSERT_EQ(picture.width, 660);
  ASSERT_EQ(picture.height, 270);
  struct Case {
    const char* name;
    bool mirrored;
    int opaque;
    int partial;
  };
  // The counts differ because the columns do: 0, 10 ... 650 as stored, 659, 649 ... 9 mirrored.
  // 1298 of the 66 * 27 = 1782 pixels is 72.8 percent, close to the full picture's share.
  const Case cases[] = {{"as stored", false, 1298, 0}, {"mirrored", true, 1296, 0}};
  for (const Case& c : cases) {
    int opaque = 0;
    int partial = 0;
    for (int y = 0; y < 27; ++y) {
      for (int x = 0; x < 66; ++x) {
        uint8_t alpha = picture.AlphaAt(c.mirrored ? 659 - 10 * x : 10 * x, 10 * y);
        opaque += alpha == 255;
        partial += alpha != 0 && alpha != 255;
      }
    }
    EXPECT_EQ(opaque, c.opaque) << c.name;
    EXPECT_EQ(partial, c.partial) << c.name;
  }
}

// What the stage paints: the committed picture decoded, mirrored and scaled
// by the program's own code with each template's stored settings. A pixel
// that is neither opaque nor clear would be blended with the stage's
// background, the window's colour key, and show as a bluish speck.
TEST_F(SpritePicture, BothSpritesAreOpaqueOrClearInEveryPixel) {
  struct Case {
    const char* name;
    uint32_t templateId;
    int opaque;
    uint8_t alphaAtOneZero;  // stage pixel (1, 0)
  };
  // The counts are those of the libpng reduction above, so the program's scaling must land on as
  // many opaque pixels as plain sampling does.
  const Case cases[] = {{"facing left", app::kLeftTemplateId, 1298, 0},
                        {"facing right", app::kRightTemplateId, 1296, 255}};
  const cartoon::Picture decoded = cartoon::DecodePicture(file_);
  ASSERT_FALSE(decoded.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cartoon::Picture sprite =
        cartoon::MakeObjectPicture(decoded, app::StoredTemplateSettings(c.templateId));
    ASSERT_EQ(sprite.width, 66);
    ASSERT_EQ(sprite.height, 27);
    int opaque = 0;
    // Collects positions rather than a count, so a failure names the pixels to look at.
    std::string partial;
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.width; ++x) {
        uint8_t alpha = sprite.at(x, y).a;
        opaque += alpha == 255;
        if (alpha != 0 && alpha != 255)
          partial += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    EXPECT_EQ(partial, "") << "partly transparent sprite pixels";
    EXPECT_EQ(opaque, c.opaque);
    EXPECT_EQ(sprite.at(0, 0).a, 0);
    // Tells the two directions apart: without the mirroring, or with the two settings swapped,
    // this pixel has the other alpha.
    EXPECT_EQ(sprite.at(1, 0).a, c.alphaAtOneZero);
  }
}

}  // namespace
}  // namespace asset_tests

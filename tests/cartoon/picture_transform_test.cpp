/*
 * Checks mirroring, scaling, sampling grids and colour adjustment of pictures. The geometry tests
 * start from CoordinatePicture, whose pixels encode their own column and row, so a result can be
 * read back as a list of source positions through SourceColumns and SourceRows. The expected lists
 * therefore state directly which source pixel lands where. MakeObjectPicture, which applies
 * TemplateSettings, is checked for the order of its steps as well as for its result.
 */
#include "cartoon/picture_transform.h"

#include <gtest/gtest.h>

namespace cartoon {
namespace {

// Each pixel names where it came from: blue and green the column, red and
// alpha the row (low and high byte).
Picture CoordinatePicture(int32_t width, int32_t height) {
  // The cast comes before the product so that it is computed in size_t and not in int32_t.
  Picture picture{width, height, std::vector<Pixel>(static_cast<size_t>(width) * height)};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      picture.at(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                          static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8)};
  return picture;
}

// Two bytes are needed because the sprite is 660 wide: column 300 is stored as blue 44 and green
// 1, and 44 + 1 * 256 gives 300 again.
int32_t SourceColumn(const Pixel& pixel) { return pixel.b | pixel.g << 8; }
int32_t SourceRow(const Pixel& pixel) { return pixel.r | pixel.a << 8; }

// Reads row 0 only, so the picture needs at least one row if it has columns. SourceRows likewise
// relies on column 0.
std::vector<int32_t> SourceColumns(const Picture& picture) {
  std::vector<int32_t> columns;
  for (int32_t x = 0; x < picture.width; ++x) columns.push_back(SourceColumn(picture.at(x, 0)));
  return columns;
}

std::vector<int32_t> SourceRows(const Picture& picture) {
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < picture.height; ++y) rows.push_back(SourceRow(picture.at(0, y)));
  return rows;
}

// Type 1 reverses the columns, 2 the rows and 3 both. Values outside 0 to 3, here 4 and -1, leave
// the picture as it was.
TEST(PictureTransformTest, MirrorFollowsTheTurnType) {
  struct Case {
    int32_t turnType;
    std::vector<int32_t> columns, rows;
  };
  const Case cases[] = {
      {0, {0, 1, 2}, {0, 1}}, {1, {2, 1, 0}, {0, 1}}, {2, {0, 1, 2}, {1, 0}},
      {3, {2, 1, 0}, {1, 0}}, {4, {0, 1, 2}, {0, 1}}, {-1, {0, 1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnType);
    Picture mirrored = MirrorPicture(CoordinatePicture(3, 2), c.turnType);
    EXPECT_EQ(SourceColumns(mirrored), c.columns);
    EXPECT_EQ(SourceRows(mirrored), c.rows);
    // Whole rows and columns move together.
    EXPECT_EQ(SourceColumn(mirrored.at(2, 1)), c.columns[2]);
    // The lists cover only the top row and the left column. The far corner (2, 1) lies on neither,
    // so it shows that the rest of the picture moved too.
    EXPECT_EQ(SourceRow(mirrored.at(2, 1)), c.rows[1]);
  }
}

// Zoom is in thousandths. The new side is side * zoom / 1000, rounded, and the step is the old
// side * 256 / the new side, cut to a whole number. For 7 columns at 1499 that is 10.493, so 10
// columns, with step 1792 / 10 = 179. Target column 3 then reads 3 * 179 / 256 = 2.
TEST(PictureTransformTest, ScaleRoundsTheSizeAndSamplesNearest) {
  struct Case {
    int32_t width, height, zoom;
    int32_t newWidth, newHeight;
    std::vector<int32_t> columns;  // source column of each target column
  };
  const Case cases[] = {
      {660, 270, 100, 66, 27, {}},   // the sprite: checked below, column 10x
      {5, 1, 500, 3, 1, {0, 1, 3}},  // 2.5 rounds up; step 426/256
      {3, 1, 500, 2, 1, {0, 1}},     // 1.5 rounds up; step 384/256
      {1, 1, 500, 1, 1, {0}},
      {3, 1, 2000, 6, 2, {0, 0, 1, 1, 2, 2}},
      {4, 4, 1000, 4, 4, {0, 1, 2, 3}},
      {7, 1, 1499, 10, 1, {0, 0, 1, 2, 2, 3, 4, 4, 5, 6}},  // step 179/256
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.zoom);
    Picture scaled = ScalePicture(CoordinatePicture(c.width, c.height), c.zoom);
    // These must stop the test on failure, because a picture of another size would make the column
    // lists below meaningless.
    ASSERT_EQ(scaled.width, c.newWidth);
    ASSERT_EQ(scaled.height, c.newHeight);
    if (!c.columns.empty()) {
      EXPECT_EQ(SourceColumns(scaled), c.columns);
    }
  }
  // 660 * 256 / 66 is exactly 2560, or ten whole columns, so no rounding drift may appear even at
  // the last column, 650.
  Picture sprite = ScalePicture(CoordinatePicture(660, 270), 100);
  for (int32_t y = 0; y < sprite.height; ++y) {
    for (int32_t x = 0; x < sprite.width; ++x) {
      ASSERT_EQ(SourceColumn(sprite.at(x, y)), 10 * x);
      ASSERT_EQ(SourceRow(sprite.at(x, y)), 10 * y);
    }
  }
}

// The 16000 x 16000 case would hold 256 million pixels, so it shows that the pixel count is
// limited separately from the sides. In the 17600 case one side alone is too long.
TEST(PictureTransformTest, ScaleToNothingOrPastTheLimitsIsEmpty) {
  struct Case {
    const char* name;
    int32_t width, height, zoom;
  };
  const Case cases[] = {
      {"zoom 0", 5, 5, 0},
      {"0.499 of a pixel rounds to 0", 1, 1, 499},
      {"negative zoom", 4, 4, -1000},
      {"MulDiv overflows", 2, 1, INT32_MAX},
      {"17600 wide", 16, 16, 1'100'000},
      {"16000 x 16000: the sides fit, the pixels do not", 4, 4, 4'000'000},
      {"no picture to scale", 0, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture scaled = ScalePicture(CoordinatePicture(c.width, c.height), c.zoom);
    EXPECT_TRUE(scaled.empty());
    // The size and the pixel store are checked separately, so that a refused picture keeps no
    // leftover pixels.
    EXPECT_TRUE(scaled.pixels.empty());
  }
}

// The order matters because sampling is not symmetric: 5 columns at zoom 500 give 3, read from 0,
// 1 and 3. Mirrored first, the columns are 4, 3, 2, 1, 0, and the same three places yield 4, 3, 1.
TEST(PictureTransformTest, ObjectPictureMirrorsBeforeItSamples) {
  struct Case {
    int32_t turnType;
    std::vector<int32_t> columns, rows;
  };
  // Sampling first and mirroring after would give columns 3, 1, 0.
  const Case cases[] = {
      {0, {0, 1, 3}, {0, 1, 3}},
      {1, {4, 3, 1}, {0, 1, 3}},
      {2, {0, 1, 3}, {4, 3, 1}},
      {3, {4, 3, 1}, {4, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnType);
    TemplateSettings settings;
    settings.turnType = c.turnType;
    settings.zoom = 500;
    Picture picture = MakeObjectPicture(CoordinatePicture(5, 5), settings);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 3);
    EXPECT_EQ(SourceColumns(picture), c.columns);
    EXPECT_EQ(SourceRows(picture), c.rows);
  }
}

// The combined function must stay interchangeable with the two steps. Turn type 7 checks that both
// treat an unknown type alike, and zoom 1 that both agree when the height, 0.27 of a row, rounds
// to nothing.
TEST(PictureTransformTest, OnePassMirrorAndScaleGivesWhatMirrorThenScaleGives) {
  const Picture picture = CoordinatePicture(660, 270);
  for (int32_t turnType : {0, 1, 2, 3, 7}) {
    for (int32_t zoom : {1, 100, 333, 500, 999, 1000, 1500}) {
      EXPECT_EQ(MirrorAndScalePicture(picture, turnType, zoom),
                ScalePicture(MirrorPicture(picture, turnType), zoom))
          << "turn type " << turnType << ", zoom " << zoom;
    }
  }
}

// The grid is what a picture's maker needs to know which of its pixels an
// object shows; it must name exactly the pixels that the object is read from.
TEST(PictureTransformTest, SamplingGridNamesThePixelsThatMirrorAndScaleRead) {
  struct Case {
    int32_t width, height, turnType, zoom;
  };
  const Case cases[] = {{660, 270, 0, 100}, {660, 270, 1, 100}, {5, 5, 3, 500},
                        {7, 3, 2, 1500},    {9, 4, 1, 333},     {3, 2, 0, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", turn type " << c.turnType
                                    << ", zoom " << c.zoom);
    Picture made = MirrorAndScalePicture(CoordinatePicture(c.width, c.height), c.turnType, c.zoom);
    SamplingGrid grid = SamplingGridOf(c.width, c.height, c.turnType, c.zoom);
    // The grid is compared with positions read out of real pixels, so a change to the sampling in
    // only one of the two functions shows up here.
    EXPECT_EQ(grid.columns, SourceColumns(made));
    EXPECT_EQ(grid.rows, SourceRows(made));
  }
  // The program's right-facing sprite: its second column is the picture's
  // eleventh from the right.
  SamplingGrid sprite = SamplingGridOf(660, 270, 1, 100);
  ASSERT_EQ(sprite.columns.size(), 66u);
  ASSERT_EQ(sprite.rows.size(), 27u);
  // Mirrored, column x reads 659 - 10 * x: 659, 649 and, for x = 65, 9.
  EXPECT_EQ((std::vector<int32_t>{sprite.columns[0], sprite.columns[1], sprite.columns[65]}),
            (std::vector<int32_t>{659, 649, 9}));
  EXPECT_EQ(sprite.rows[26], 260);
}

// The three ways to an empty result are a zoom of 0, a source without pixels and a width of 17600,
// which is past the limit.
TEST(PictureTransformTest, SamplingGridOfAnEmptyResultIsEmpty) {
  for (SamplingGrid grid : {SamplingGridOf(5, 5, 0, 0), SamplingGridOf(0, 0, 1, 1000),
                            SamplingGridOf(16, 16, 0, 1'100'000)}) {
    EXPECT_TRUE(grid.columns.empty());
    EXPECT_TRUE(grid.rows.empty());
  }
}

// Comparing the whole picture also pins that default settings neither mirror, scale nor recolour.
TEST(PictureTransformTest, ObjectPictureIgnoresTheHeading) {
  TemplateSettings settings;
  settings.rotateFollow = true;
  settings.angle = 90;
  Picture source = CoordinatePicture(3, 2);
  EXPECT_EQ(MakeObjectPicture(source, settings), source);
}

// The trend colour has blue in its third byte and red in its lowest, while Pixel lists blue first.
// Depth is the percentage of the way to that colour: at 25 towards 0x00FF0000, blue goes from 100
// to 138.75, so 139, and red from 200 to 150. Light is then a plain offset held within 0 to 255,
// so red 200 + 60 becomes 255 and green 50 - 60 becomes 0.
TEST(PictureTransformTest, ColourTrendAndLightChangeColourButNotAlpha) {
  struct Case {
    uint32_t trendColour;
    int32_t depth, light;
    Pixel expected;
  };
  const Pixel start{100, 50, 200, 77};
  const Case cases[] = {
      {0x00FFFFFF, 0, 0, {100, 50, 200, 77}},
      {0x00FFFFFF, 100, 0, {255, 255, 255, 77}},
      {0x00000000, 50, 0, {50, 25, 100, 77}},
      {0x00FF0000, 25, 0, {139, 37, 150, 77}},  // towards blue; g 50-12.5 rounds away from 0
      {0x00FFFFFF, 0, 60, {160, 110, 255, 77}},
      {0x00FFFFFF, 0, -60, {40, 0, 140, 77}},
      {0x00FFFFFF, 500, 0, {255, 255, 255, 77}},  // depth held at 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.trendColour << std::dec << " " << c.depth << " " << c.light);
    Picture adjusted = AdjustColours(Picture{1, 1, {start}}, c.trendColour, c.depth, c.light);
    EXPECT_EQ(adjusted.at(0, 0), c.expected);
  }
  TemplateSettings settings;
  settings.trendColor = 0x00000000;
  settings.trendDepth = 50;
  EXPECT_EQ(MakeObjectPicture(Picture{1, 1, {start}}, settings).at(0, 0), (Pixel{50, 25, 100, 77}));
}

}  // namespace
}  // namespace cartoon

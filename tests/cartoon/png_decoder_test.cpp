/*
 * Tests DecodePng against files encoded in memory, covering colour types, bit depths, interlacing
 * and damage. Whatever the file's format, the result must be 8-bit pixels in blue, green, red,
 * alpha order. Refusals are checked together with the reason written through the second argument.
 * The damage tests edit a valid file and, where the CRC is not the point, recompute it so that
 * decoding gets as far as the fault meant.
 */
#include "cartoon/png_decoder.h"

#include <gtest/gtest.h>

#include "tests/cartoon/png_writer.h"

namespace cartoon {
namespace {

using testing::EncodePng;
using testing::FindChunk;
using testing::FixChunkCrc;
using testing::PngImage;
using testing::PutU32BigEndian;

// 5 x 2, every pixel different, with opaque, clear and partial alpha.
constexpr uint8_t kRgbaRows[] = {
    10, 20, 30, 255, 40, 50, 60, 0,   70, 80, 90, 128, 100, 110, 120, 1, 130, 140, 150, 254,
    1,  2,  3,  64,  4,  5,  6,  192, 7,  8,  9,  255, 250, 251, 252, 0, 0,   0,   0,   127,
};

PngImage RgbaImage(int interlace) {
  PngImage image;
  image.width = 5;
  image.height = 2;
  image.interlace = interlace;
  image.colourSpaceChunks = true;
  image.rows.assign(std::begin(kRgbaRows), std::end(kRgbaRows));
  return image;
}

std::vector<Pixel> ExpectedBgra(std::span<const uint8_t> rgba) {
  std::vector<Pixel> pixels;
  // The bound i + 3 leaves out an incomplete pixel at the end instead of reading past it.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    pixels.push_back({rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
  return pixels;
}

// gAMA and sRGB are in the file, as in the sprite, and must not change a value.
TEST(PngDecoderTest, DecodesRgbaToExactBgraValues) {
  // Adam7 stores the pixels in several passes, yet both files must give the same picture.
  for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
    SCOPED_TRACE(interlace);
    std::vector<uint8_t> png = EncodePng(RgbaImage(interlace));
    ASSERT_FALSE(png.empty());
    std::string why;
    std::optional<Picture> picture = DecodePng(png, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 5);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, ExpectedBgra(kRgbaRows));
  }
}

// The low byte is dropped, not rounded: 0x12FF stays 0x12.
TEST(PngDecoderTest, SixteenBitChannelsKeepTheirHighByte) {
  PngImage image;
  image.width = 2;
  image.height = 1;
  image.bitDepth = 16;
  // In the first pixel, red 0x12FF, green 0x3400, blue 0x5680 and alpha 0xFFFF become 0x56, 0x34,
  // 0x12, 0xFF in Pixel order. Rounding would have made red 0x13.
  image.rows = {0x12, 0xFF, 0x34, 0x00, 0x56, 0x80, 0xFF, 0xFF,
                0x00, 0x01, 0xAB, 0xCD, 0xFE, 0xFF, 0x7F, 0x80};
  std::string why;
  std::optional<Picture> picture = DecodePng(EncodePng(image), &why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->pixels,
            (std::vector<Pixel>{{0x56, 0x34, 0x12, 0xFF}, {0xFE, 0xAB, 0x00, 0x7F}}));
}

TEST(PngDecoderTest, ExpandsPaletteGreyAndOpaqueColourToBgra) {
  struct Case {
    const char* name;
    PngImage image;
    std::vector<Pixel> expected;
  };
  // The rows are palette indices. Index 2 has no entry in the shorter alpha list and so is opaque;
  // index 0 is fully clear but must keep its colour.
  PngImage palette{.width = 3,
                   .height = 1,
                   .colourType = PNG_COLOR_TYPE_PALETTE,
                   .rows = {2, 0, 1},
                   .palette = {{200, 10, 20}, {1, 2, 3}, {9, 8, 7}},
                   .paletteAlpha = {0, 100}};
  // One byte packs four pixels, highest bits first: 00, 01, 10, 11 are the values 0 to 3. Scaled
  // to 8 bits they are multiplied by 85, which takes 3 to 255.
  PngImage grey{.width = 4,
                .height = 1,
                .bitDepth = 2,
                .colourType = PNG_COLOR_TYPE_GRAY,
                .rows = {0b00011011}};
  PngImage greyAlpha{
      .width = 1, .height = 1, .colourType = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {77, 33}};
  PngImage rgb{.width = 1, .height = 1, .colourType = PNG_COLOR_TYPE_RGB, .rows = {1, 2, 3}};
  const Case cases[] = {
      {"palette with tRNS", palette, {{7, 8, 9, 255}, {20, 10, 200, 0}, {3, 2, 1, 100}}},
      {"grey of 2 bits",
       grey,
       {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
      {"grey with alpha", greyAlpha, {{77, 77, 77, 33}}},
      {"RGB without alpha", rgb, {{3, 2, 1, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    std::optional<Picture> picture = DecodePng(EncodePng(c.image), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->pixels, c.expected);
  }
}

// Tries lengths from 0 to one byte short of the whole, so a file that lacks only the end of IEND
// is refused too, although its pixels are complete.
TEST(PngDecoderTest, RefusesEveryTruncation) {
  std::vector<uint8_t> png = EncodePng(RgbaImage(PNG_INTERLACE_NONE));
  for (size_t cut = 0; cut < png.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::string why;
    EXPECT_FALSE(DecodePng(std::span(png).first(cut), &why));
    // The signature is 8 bytes long; with less than that the data cannot be recognised as a PNG.
    EXPECT_EQ(why, cut < 8 ? "not a PNG file" : "data cut short");
  }
}

TEST(PngDecoderTest, RefusesDamagedFilesWithAReason) {
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>& png);
    std::string reason;  // empty: libpng's own words, whatever they are
  };
  const Case cases[] = {
      {"wrong signature", [](std::vector<uint8_t>& png) { png[1] = 'G'; }, "not a PNG file"},
      {"IDAT with a wrong CRC",
       [](std::vector<uint8_t>& png) {
         size_t idat = FindChunk(png, "IDAT");
         // Changes the stored CRC and not the data, so the mismatch is the only fault.
         png[testing::ChunkCrcOffset(png, idat)] ^= 0x01;
       },
       "IDAT: CRC error"},
      {"IDAT whose compressed data is broken",
       [](std::vector<uint8_t>& png) {
         size_t idat = FindChunk(png, "IDAT");
         png[idat + 8] = 0xFF;  // the zlib header
         // With a matching CRC the chunk is accepted, and the fault is left for decompression to
         // find.
         FixChunkCrc(png, idat);
       },
       ""},
      {"more pixels than allowed",
       [](std::vector<uint8_t>& png) {
         size_t ihdr = FindChunk(png, "IHDR");
         // IHDR's data begins with the width and then the height, 4 bytes each. Both sides are at
         // the limit and pass on their own, so only their product can be refused.
         PutU32BigEndian(png, ihdr + 8, kMaxPictureSide);
         PutU32BigEndian(png, ihdr + 12, kMaxPictureSide);
         FixChunkCrc(png, ihdr);
       },
       "picture too large"},
      {"a side past the limit",
       [](std::vector<uint8_t>& png) {
         size_t ihdr = FindChunk(png, "IHDR");
         // One more than the limit on the width alone; this refusal comes in libpng's words, so
         // just the presence of a reason is checked.
         PutU32BigEndian(png, ihdr + 8, kMaxPictureSide + 1);
         FixChunkCrc(png, ihdr);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Encoded afresh for each case, since the damage is done in place.
    std::vector<uint8_t> png = EncodePng(RgbaImage(PNG_INTERLACE_NONE));
    c.damage(png);
    std::string why;
    EXPECT_FALSE(DecodePng(png, &why));
    if (c.reason.empty())
      EXPECT_FALSE(why.empty());
    else
      EXPECT_EQ(why, c.reason);
  }
}

}  // namespace
}  // namespace cartoon

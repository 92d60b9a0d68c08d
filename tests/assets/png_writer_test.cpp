/*
 * Runs the PNG and icon writers on generated pictures and checks what they return: the PNG by
 * walking its chunks and by decoding it again with libpng, the icon by its size bytes and total
 * length. Gradient supplies the pixels for these tests. Input that a writer must refuse is
 * expected to give an empty result.
 */
#include "tools/asset_generator/png_writer.h"

#include <gtest/gtest.h>

#include "cartoon/png_chunks.h"
#include "tests/assets/asset_file.h"
#include "tools/asset_generator/ico_writer.h"

namespace asset_generator {
namespace {

// Busy enough that its compressed data is many bytes long.
RgbaImage Gradient(int width, int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(image.rgba.end(),
                        {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x * y),
                         static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y)});
    }
  }
  return image;
}

TEST(PngWriter, CutsTheImageDataIntoTheAskedNumberOfChunksAndKeepsThePixels) {
  RgbaImage image = Gradient(64, 48);
  for (int chunks : {1, 2, 4, 7}) {
    std::vector<uint8_t> file = EncodePng(image, chunks);
    auto walked = cartoon::WalkPngChunks(file);
    ASSERT_TRUE(walked.has_value()) << chunks;
    int imageData = 0;
    for (const cartoon::PngChunk& chunk : *walked) {
      imageData += chunk.type == "IDAT";
      EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    }
    EXPECT_EQ(imageData, chunks);
    asset_tests::DecodedPicture decoded = asset_tests::DecodeRgbaPng(file);
    EXPECT_EQ(decoded.width, 64) << chunks;
    EXPECT_EQ(decoded.height, 48) << chunks;
    EXPECT_TRUE(decoded.rgba == image.rgba) << chunks;
  }
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  RgbaImage image = Gradient(8, 8);
  image.rgba.pop_back();
  EXPECT_TRUE(EncodePng(image, 4).empty());
}

TEST(IcoWriter, WritesSizeBytesWith256AsZeroAndRefusesWhatAnIconCannotHold) {
  struct Case {
    int size;
    bool written;
    uint8_t sizeByte;
  };
  const Case cases[] = {
      {1, true, 1}, {128, true, 128}, {256, true, 0}, {257, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    // Gradient(0, 0) has no pixels, which agrees with its size, so the refusal must come from the
    // size itself.
    std::vector<uint8_t> file = EncodeIco(Gradient(c.size, c.size));
    ASSERT_EQ(!file.empty(), c.written) << c.size;
    if (!c.written) continue;
    // The directory header takes six bytes, so bytes 6 and 7 are the entry's width and height.
    EXPECT_EQ(file[6], c.sizeByte) << c.size;
    EXPECT_EQ(file[7], c.sizeByte) << c.size;
    // Mask rows hold one bit per pixel, rounded up to four bytes: size 1 gives 4, 128 gives 16,
    // 256 gives 32.
    size_t maskRowBytes = (c.size + 31) / 32 * 4;
    EXPECT_EQ(file.size(), 22u + 40u + c.size * c.size * 4u + maskRowBytes * c.size) << c.size;
  }
}

}  // namespace
}  // namespace asset_generator

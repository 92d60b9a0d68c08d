/*
 * Pins how DecodePicture chooses between the built-in PNG decoder and a caller's loader. The fake
 * loaders return fixed pictures, and OnePixelLoader also records its calls in two globals. From
 * these the tests tell which path the data took, and that a PNG, even a broken one, never reaches
 * the loader.
 */
#include "cartoon/picture_decoder.h"

#include <gtest/gtest.h>

#include "cartoon/png_decoder.h"
#include "tests/cartoon/png_writer.h"

namespace cartoon {
namespace {

// The loader is a plain function pointer, so what it saw is kept here.
std::vector<uint8_t> bytesSeenByLoader;
int loaderCalls = 0;

Picture OnePixelLoader(std::span<const uint8_t> bytes) {
  ++loaderCalls;
  bytesSeenByLoader.assign(bytes.begin(), bytes.end());
  return {1, 1, {{1, 2, 3, 4}}};
}

// Claims two pixels and holds one.
Picture InconsistentLoader(std::span<const uint8_t>) { return {2, 1, {{1, 2, 3, 4}}}; }

class PictureDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a test, so counts and bytes left by an earlier one would leak in without
    // this reset.
    loaderCalls = 0;
    bytesSeenByLoader.clear();
  }
  std::vector<uint8_t> TinyPng() {
    return testing::EncodePng({.width = 1, .height = 1, .rows = {9, 8, 7, 6}});
  }
};

TEST_F(PictureDecoderTest, EmptyDataIsNoPicture) {
  EXPECT_TRUE(DecodePicture({}, OnePixelLoader).empty());
  EXPECT_EQ(loaderCalls, 0);
}

TEST_F(PictureDecoderTest, PngIsDecodedHereEvenWithALoader) {
  Picture picture = DecodePicture(TinyPng(), OnePixelLoader);
  // The file stores R, G, B, A as 9, 8, 7, 6 and Pixel holds blue first, hence 7, 8, 9, 6.
  // OnePixelLoader's 1, 2, 3, 4 could not pass for it.
  EXPECT_EQ(picture, (Picture{1, 1, {{7, 8, 9, 6}}}));
  EXPECT_EQ(loaderCalls, 0);
}

TEST_F(PictureDecoderTest, BrokenPngIsNoPictureAndNotHandedOn) {
  std::vector<uint8_t> png = TinyPng();
  // The signature survives the cut, so the data still counts as a PNG.
  png.resize(png.size() - 1);
  EXPECT_TRUE(DecodePicture(png, OnePixelLoader).empty());
  EXPECT_EQ(loaderCalls, 0);
}

TEST_F(PictureDecoderTest, GifAndOtherDataGoToTheLoader) {
  for (std::string_view data : {"GIF87a....", "GIF89a....", "BM......"}) {
    SCOPED_TRACE(data);
    std::vector<uint8_t> bytes(data.begin(), data.end());
    EXPECT_EQ(DecodePicture(bytes, OnePixelLoader), (Picture{1, 1, {{1, 2, 3, 4}}}));
    EXPECT_EQ(bytesSeenByLoader, bytes);
  }
  EXPECT_EQ(loaderCalls, 3);
}

TEST_F(PictureDecoderTest, WithoutALoaderOtherDataIsNoPicture) {
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
  EXPECT_TRUE(DecodePicture(gif, nullptr).empty());
}

TEST_F(PictureDecoderTest, LoaderPictureWhoseSizeDoesNotMatchIsRefused) {
  std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
  EXPECT_TRUE(DecodePicture(bytes, InconsistentLoader).empty());
}

}  // namespace
}  // namespace cartoon

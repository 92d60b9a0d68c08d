#include "cartoon/blend.h"

#include <gtest/gtest.h>

namespace cartoon {
namespace {

// The program's stage background 0x00C06000 under a pixel whose blue is below
// the buffer's (p - c = -182), green above (+104) and red far above (+255).
// The buffer's alpha byte is odd on purpose: it must be neither used nor
// changed.
constexpr Pixel kBuffer{192, 96, 0, 0x11};

TEST(BlendTest, BlendsByPixelAlphaAndObjectTransparency) {
  struct Case {
    uint8_t alpha;
    int32_t objectAlpha;
    Pixel expected;
  };
  const Case cases[] = {
      // Opaque pixel: replaces, mixes, or vanishes as the object fades.
      {255, 0, {10, 200, 255, 0x11}},
      {255, 50, {101, 148, 127, 0x11}},  // t = 128: -182*127/255 = -90.6, 104*127/255 = 51.8
      {255, 100, kBuffer},
      // Partial pixels.
      {254, 0, {11, 200, 254, 0x11}},  // t = 1: -181.3 rounds to -181, 103.6 to 104
      {200, 0, {49, 178, 200, 0x11}},  // t = 55: -142.7 rounds to -143, 81.6 to 82
      {128, 0, {101, 148, 128, 0x11}},
      {128, 50, kBuffer},  // t = 127 + 128 reaches 255
      {128, 100, kBuffer},
      {1, 0, {191, 96, 1, 0x11}},  // t = 254: -0.71 rounds to -1, 0.41 to 0
      // Clear pixel: never drawn.
      {0, 0, kBuffer},
      {0, 50, kBuffer},
      {0, 100, kBuffer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << int{c.alpha} << ", object " << c.objectAlpha);
    Pixel picture{10, 200, 255, c.alpha};
    EXPECT_EQ(BlendOver(kBuffer, picture, c.objectAlpha), c.expected);
  }
}

// A stored transparency is not held in range; far out of it the result is
// still one of the three cases, and its share (2,147,483,645 here) added to a
// clear pixel's 255 does not overflow.
TEST(BlendTest, TransparencyOutOfRangeStillChoosesACase) {
  EXPECT_EQ(BlendOver(kBuffer, {10, 200, 255, 255}, -50), (Pixel{10, 200, 255, 0x11}));
  EXPECT_EQ(BlendOver(kBuffer, {10, 200, 255, 0}, 842'150'449), kBuffer);
}

}  // namespace
}  // namespace cartoon

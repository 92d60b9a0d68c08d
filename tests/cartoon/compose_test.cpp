/*
 * Checks ComposeArea pixel by pixel against colours worked out by hand. Each table case places
 * objects in a new BoxModel, then passes the model's draw order, a background colour and an area
 * to ComposeArea, which fills a buffer. Model and buffer are built per case, so no case sees
 * another's objects or pixels. A second test covers the calls that must return false and leave the
 * buffer as it was.
 */
#include "cartoon/compose.h"

#include <gtest/gtest.h>
#include <vector>

namespace cartoon {
namespace {

constexpr uint32_t kBackColour = 0x00C06000;  // red 0, green 96, blue 192
// kBackColour in Pixel's order: blue, green, red, alpha.
constexpr Pixel kBack{192, 96, 0, 0};
constexpr Pixel kOpaque{10, 200, 255, 255};
constexpr Pixel kHalf{20, 100, 50, 128};
// Same colour as kOpaque, so only its alpha of 0 can keep it from showing.
constexpr Pixel kClear{10, 200, 255, 0};
constexpr Pixel kOther{1, 2, 3, 255};
constexpr uint32_t kOpaqueColour = 0x000AC8FF;  // kOpaque's red 255, green 200, blue 10

// Drawn pixels keep the buffer's alpha byte, which the fill leaves at 0.
constexpr Pixel kOpaqueDrawn{10, 200, 255, 0};
constexpr Pixel kOtherDrawn{1, 2, 3, 0};
// kHalf over the background: weight 255 - 127 = 128, so blue 192 - 86,
// green 96 + 2, red 0 + 25.
constexpr Pixel kHalfOverBack{106, 98, 25, 0};
// kOpaque at "透明度" 50: weight 255 - 128 = 127, so blue 192 - 91,
// green 96 + 52, red 0 + 127.
constexpr Pixel kOpaqueAtHalfStrength{101, 148, 127, 0};
// kHalf over kOpaque: blue 10 + 5, green 200 - 50, red 255 - 103.
constexpr Pixel kHalfOverOpaque{15, 150, 152, 0};

struct Placement {
  const Template* tmpl;
  int32_t left, top;
  bool visible = true;
};

struct Case {
  const char* name;
  std::vector<Placement> objects;
  // Right and bottom are exclusive: {5, 2, 7, 3} is two pixels of row 2.
  Rect area;
  std::vector<Pixel> expected;  // row after row
};

TEST(ComposeTest, PaintsAreasOfTheBox) {
  // One row: opaque, half, clear.
  const Template strip{{}, {3, 1, {kOpaque, kHalf, kClear}}};
  Template faded = strip;
  // Takes 128 off each pixel's weight, so kHalf, at 128, drops to 0 and leaves the background.
  faded.settings.alpha = 50;
  Template keyed = strip;
  keyed.settings.transparentColor = kOpaqueColour;
  // Placed before the strip in its case, so only the layer can bring it out on top.
  Template dot{{}, {1, 1, {kOther}}};
  dot.settings.layer = 1;

  const Case cases[] = {
      {"background only", {}, {0, 0, 3, 1}, {kBack, kBack, kBack}},
      {"opaque replaces, partial alpha blends, clear leaves the background",
       {{&strip, 0, 0}},
       {0, 0, 4, 1},
       {kOpaqueDrawn, kHalfOverBack, kBack, kBack}},
      {"the object's own transparency",
       {{&faded, 0, 0}},
       {0, 0, 3, 1},
       {kOpaqueAtHalfStrength, kBack, kBack}},
      {"pixels of the transparent colour are skipped",
       {{&keyed, 0, 0}},
       {0, 0, 3, 1},
       {kBack, kHalfOverBack, kBack}},
      {"invisible objects are not drawn",
       {{&strip, 0, 0, false}},
       {0, 0, 3, 1},
       {kBack, kBack, kBack}},
      {"clipped at the area's right edge, placed in both directions",
       {{&strip, 1, 1}},
       {0, 0, 3, 3},
       {kBack, kBack, kBack,                 //
        kBack, kOpaqueDrawn, kHalfOverBack,  //
        kBack, kBack, kBack}},
      {"an object partly left of the area", {{&strip, 4, 2}}, {5, 2, 7, 3}, {kHalfOverBack, kBack}},
      {"an object entirely outside", {{&strip, -3, 0}}, {0, 0, 2, 1}, {kBack, kBack}},
      {"bottom up: the higher layer ends on top of the newer object",
       {{&dot, 0, 0}, {&strip, 0, 0}},
       {0, 0, 2, 1},
       {kOtherDrawn, kHalfOverBack}},
      {"bottom up: blended over what is below",
       {{&strip, 1, 0}, {&strip, 0, 0}},
       {0, 0, 2, 1},
       {kOpaqueDrawn, kHalfOverOpaque}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxModel model([](const Rect&) {}, [] { return 0u; });
    for (const Placement& p : c.objects) model.CreateObject(p.tmpl, p.left, p.top, p.visible, "");
    // Filled with kOther, whose alpha is 255: a pixel that ComposeArea skips differs from the
    // background and from kOtherDrawn.
    std::vector<Pixel> buffer(static_cast<size_t>(c.area.width()) * c.area.height(), kOther);
    ASSERT_TRUE(ComposeArea(model.drawOrder(), kBackColour, c.area, buffer));
    EXPECT_EQ(buffer, c.expected);
  }
}

// The first area needs 3 * 2 = 6 pixels and gets 5. The second is 0 wide, so its empty buffer
// matches in size, yet it is refused too.
TEST(ComposeTest, RefusesABufferThatDoesNotHoldTheArea) {
  std::vector<Pixel> buffer(5, kOther);
  EXPECT_FALSE(ComposeArea({}, kBackColour, {0, 0, 3, 2}, buffer));
  EXPECT_FALSE(ComposeArea({}, kBackColour, {0, 0, 0, 5}, std::span<Pixel>(buffer).first(0)));
  EXPECT_EQ(buffer, std::vector<Pixel>(5, kOther));
}

}  // namespace
}  // namespace cartoon

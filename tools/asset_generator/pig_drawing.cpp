#include "tools/asset_generator/pig_drawing.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace asset_generator {
namespace {

constexpr int kSpriteWidth = 660;
constexpr int kSpriteHeight = 270;

// Every part has a rim of this width in kOutline; at the sprite's tenth size
// it still comes through as a darker edge here and there.
constexpr double kOutlineWidth = 7;

constexpr Colour kOutline{150, 62, 92};
constexpr Colour kSkin{247, 168, 186};
constexpr Colour kFarSkin{226, 140, 162};
constexpr Colour kBellyLight{252, 200, 210};
constexpr Colour kSnout{240, 138, 160};
constexpr Colour kNostril{118, 38, 66};
constexpr Colour kInnerEar{232, 116, 144};
constexpr Colour kBlush{243, 126, 150};
constexpr Colour kHoof{112, 66, 78};
constexpr Colour kEyeWhite{255, 255, 255};
constexpr Colour kPupil{34, 22, 32};
constexpr Colour kIconBackground{206, 232, 250};

// A leg seen from the side, standing on `floorY`: a rounded column, a little
// narrower at the foot, with a cloven hoof.
void DrawLeg(Painter& painter, double centreX, double topY, double floorY, double width,
             Colour skin) {
  constexpr double kRound = 8;
  double top = width / 2 - kRound;
  double foot = top - 5;
  double sole = floorY - kRound;
  RoundedPolygon leg({{centreX - top, topY},
                      {centreX + top, topY},
                      {centreX + foot, sole},
                      {centreX - foot, sole}},
                     kRound);
  painter.Outlined(leg, kOutlineWidth, kOutline, skin);
  double hoofTop = sole - 16;
  RoundedPolygon hoof({{centreX - foot - 1, hoofTop},
                       {centreX + foot + 1, hoofTop},
                       {centreX + foot, sole},
                       {centreX - foot, sole}},
                      kRound);
  painter.Fill(hoof, kHoof);
  // The cleft of the hoof.
  painter.Fill(Stroke({{centreX - 4, sole + 2}, {centreX - 2, hoofTop + 4}}, 2.5), kOutline);
}

// The curly tail, as a line of points: a stem out of the rump, one loop that
// crosses back over the stem, and a tip that rises through the picture's top
// edge. The tip's end covers the top row from about x 640 to 656, which keeps
// the top-right corner clear while the row just left of it is solid tail:
// mirrored and cut down to every tenth pixel, that row is what the sprite
// facing right shows at its top left.
std::vector<Point> TailPath() {
  constexpr Point kLoopCentre{630, 76};
  constexpr double kLoopRadius = 17;
  std::vector<Point> path;
  auto curve = [&path](Point from, Point via, Point to) {
    for (int step = 0; step < 12; ++step) {
      double t = step / 12.0;
      double u = 1 - t;
      path.push_back({u * u * from.x + 2 * u * t * via.x + t * t * to.x,
                      u * u * from.y + 2 * u * t * via.y + t * t * to.y});
    }
  };
  auto loopPoint = [&](double degrees) {
    double radians = degrees * std::numbers::pi / 180;
    return Point{kLoopCentre.x + kLoopRadius * std::cos(radians),
                 kLoopCentre.y + kLoopRadius * std::sin(radians)};
  };
  curve({590, 112}, {636, 112}, loopPoint(30));
  // Angles fall, which on screen runs up the right side, over the top and
  // down the left, then under the loop and back up its right side.
  for (int degrees = 30; degrees > -360; degrees -= 10) path.push_back(loopPoint(degrees));
  curve(loopPoint(-360), {650, 44}, {648, -4});
  path.push_back({648, -4});
  return path;
}

void DrawHead(Painter& painter) {
  // The far ear peeks out behind the head.
  RoundedPolygon farEar({{196, 52}, {250, 40}, {236, 2}}, 8);
  painter.Outlined(farEar, kOutlineWidth, kOutline, kFarSkin);

  Ellipse head({160, 118.5}, 115.3, 98.1);
  painter.Outlined(head, kOutlineWidth, kOutline, kSkin);
  painter.Fill(Ellipse({176, 160}, 30, 20), kBlush);

  // The near ear, flopped forward over the brow.
  RoundedPolygon nearEar({{120, 44}, {196, 34}, {150, -2}}, 10);
  painter.Outlined(nearEar, kOutlineWidth, kOutline, kSkin);
  painter.Fill(RoundedPolygon({{136, 38}, {180, 32}, {154, 12}}, 4), kInnerEar);

  Ellipse snout({49, 136.6}, 41.9, 55.9);
  painter.Outlined(snout, kOutlineWidth, kOutline, kSnout);
  painter.Fill(Ellipse({30, 118}, 8, 13), kNostril);
  painter.Fill(Ellipse({30, 156}, 8, 13), kNostril);

  Ellipse eye({122, 96}, 16, 20);
  painter.Outlined(eye, 3, kOutline, kEyeWhite);
  painter.Fill(Ellipse({116, 100}, 10, 14), kPupil);
  painter.Fill(Ellipse({112, 93}, 4, 4), kEyeWhite);

  // A contented smile under the snout.
  painter.Fill(Stroke({{86, 180}, {100, 188}, {116, 188}, {130, 180}}, 3.5), kOutline);
}

// The positions and sizes of the legs, body, head and snout are fitted to a
// tenth of a pixel so that the figure covers as much of the frame as the
// sprite that the stage was laid out for: 128,572 pixels fully and 1,676 partly,
// and in the stage's every-tenth-pixel reduction 1,288 fully either way round.
// The pixels that the reduction shows are made solid afterwards
// (sprite_sampling.h), which moves a few dozen of these.
void DrawPig(Painter& painter) {
  // Far legs first: the body hides their tops. They stand a little higher, as
  // further away, and the near legs stand where their outline just meets the
  // bottom edge.
  DrawLeg(painter, 238.2, 180, 257, 56, kFarSkin);
  DrawLeg(painter, 509.1, 180, 257, 56, kFarSkin);

  // The tail is drawn in two pieces: the stem and most of the loop come out
  // from behind the body, and the rest of the loop crosses over the stem,
  // showing its outline there. Thinner than the other parts, so that the loop
  // stays open.
  std::vector<Point> tail = TailPath();
  // The point past the loop's left side where it turns down towards the stem.
  constexpr size_t kCrossing = 35;
  constexpr double kTailHalfWidth = 4.5;
  constexpr double kTailOutlineWidth = 5;
  painter.Outlined(Stroke({tail.begin(), tail.begin() + kCrossing + 1}, kTailHalfWidth),
                   kTailOutlineWidth, kOutline, kSkin);

  Ellipse body({374, 127}, 240, 99, 0, 2.6015);
  painter.Outlined(body, kOutlineWidth, kOutline, kSkin);
  painter.Fill(Ellipse({380, 190}, 170, 34), kBellyLight);

  painter.Outlined(Stroke({tail.begin() + kCrossing - 3, tail.end()}, kTailHalfWidth),
                   kTailOutlineWidth, kOutline, kSkin);
  // The second piece's round start has left a dark rim across the first.
  painter.Fill(Stroke({tail.begin() + kCrossing - 6, tail.begin() + kCrossing - 2}, kTailHalfWidth),
               kSkin);

  DrawLeg(painter, 292.5, 190, 263, 60, kSkin);
  DrawLeg(painter, 560.1, 190, 263, 60, kSkin);

  DrawHead(painter);
}

}  // namespace

RgbaImage DrawSpritePicture() {
  Raster raster(kSpriteWidth, kSpriteHeight);
  Painter painter(raster, 1, {0, 0});
  DrawPig(painter);
  return raster.ToImage();
}

RgbaImage DrawIconPicture(int size) {
  Raster raster(size, size);
  // The head with its ears and outline spans x 0 to 283 and y -19 to 224 in
  // drawing units; it is centred with a small margin.
  constexpr double kHeadWidth = 283;
  constexpr Point kHeadCentre{141.5, 102.5};
  // The margin is 12 pixels of the 128-pixel icon, and the same share of
  // any other size, so that the small icons of a desktop's theme still
  // show the head and not a speck.
  double scale = (size - size * 12.0 / 128) / kHeadWidth;
  Painter painter(raster, scale,
                  {size / 2.0 - kHeadCentre.x * scale, size / 2.0 - kHeadCentre.y * scale});
  painter.Flood(kIconBackground);
  DrawHead(painter);
  return raster.ToImage();
}

}  // namespace asset_generator

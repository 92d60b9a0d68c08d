/*
 * Tests whether points lie in ellipses, thick lines and round-cornered polygons, and computes
 * their bounding boxes. The last two share one distance helper and one box helper, and compare
 * squared distances so that no square root is needed. Growing returns a new shape with larger
 * radii or width and leaves the original unchanged.
 */
#include "tools/asset_generator/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace asset_generator {
namespace {

// Projects p onto the line through a and b, then clamps t so that past an end the distance is to
// that end. With a = (0,0), b = (10,0) and p = (13,4), t goes from 1.3 to 1 and the result is 9 +
// 16 = 25.
double SquaredDistanceToSegment(Point p, Point a, Point b) {
  double abX = b.x - a.x;
  double abY = b.y - a.y;
  double lengthSquared = abX * abX + abY * abY;
  // When a and b coincide, t is 0, which avoids a division by zero.
  double t = lengthSquared > 0 ? ((p.x - a.x) * abX + (p.y - a.y) * abY) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  double dx = p.x - (a.x + t * abX);
  double dy = p.y - (a.y + t * abY);
  return dx * dx + dy * dy;
}

Box BoundsOf(const std::vector<Point>& points, double margin) {
  // Starts from the first point, so the list must not be empty.
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (Point p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

}  // namespace

Ellipse::Ellipse(Point centre, double radiusX, double radiusY, double turnDegrees, double exponent)
    : centre_(centre),
      radiusX_(radiusX),
      radiusY_(radiusY),
      turnDegrees_(turnDegrees),
      exponent_(exponent),
      cos_(std::cos(turnDegrees * std::numbers::pi / 180)),
      sin_(std::sin(turnDegrees * std::numbers::pi / 180)) {}

Ellipse Ellipse::Grown(double margin) const {
  return Ellipse(centre_, radiusX_ + margin, radiusY_ + margin, turnDegrees_, exponent_);
}

Box Ellipse::Bounds() const {
  // At any exponent the shape stays inside its rectangle of radii, and turned
  // it stays inside the circle through that rectangle's corners.
  if (turnDegrees_ == 0) {
    return {centre_.x - radiusX_, centre_.y - radiusY_, centre_.x + radiusX_, centre_.y + radiusY_};
  }
  double reach = std::hypot(radiusX_, radiusY_);
  return {centre_.x - reach, centre_.y - reach, centre_.x + reach, centre_.y + reach};
}

bool Ellipse::Contains(Point p) const {
  double dx = p.x - centre_.x;
  double dy = p.y - centre_.y;
  // Turns the offset back by the ellipse's angle and scales it by the radii, which must not be
  // zero.
  double u = (dx * cos_ + dy * sin_) / radiusX_;
  double v = (-dx * sin_ + dy * cos_) / radiusY_;
  if (exponent_ == 2) return u * u + v * v <= 1;
  return std::pow(std::abs(u), exponent_) + std::pow(std::abs(v), exponent_) <= 1;
}

Stroke::Stroke(std::vector<Point> points, double halfWidth)
    : points_(std::move(points)), halfWidth_(halfWidth) {}

Stroke Stroke::Grown(double margin) const { return Stroke(points_, halfWidth_ + margin); }

Box Stroke::Bounds() const { return BoundsOf(points_, halfWidth_); }

bool Stroke::Contains(Point p) const {
  double limit = halfWidth_ * halfWidth_;
  // The loop needs two points, so a lone one is tested as a zero-length segment, giving a disc.
  if (points_.size() == 1) return SquaredDistanceToSegment(p, points_[0], points_[0]) <= limit;
  for (size_t i = 1; i < points_.size(); ++i) {
    if (SquaredDistanceToSegment(p, points_[i - 1], points_[i]) <= limit) return true;
  }
  return false;
}

RoundedPolygon::RoundedPolygon(std::vector<Point> vertices, double cornerRadius)
    : vertices_(std::move(vertices)), cornerRadius_(cornerRadius) {}

RoundedPolygon RoundedPolygon::Grown(double margin) const {
  return RoundedPolygon(vertices_, cornerRadius_ + margin);
}

Box RoundedPolygon::Bounds() const { return BoundsOf(vertices_, cornerRadius_); }

bool RoundedPolygon::Contains(Point p) const {
  bool inside = false;
  double limit = cornerRadius_ * cornerRadius_;
  for (size_t i = 0, j = vertices_.size() - 1; i < vertices_.size(); j = i++) {
    Point a = vertices_[i];
    Point b = vertices_[j];
    // Each edge crossed to the right of p flips the result. The first test rejects horizontal
    // edges, so the division never sees a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
    if (limit > 0 && SquaredDistanceToSegment(p, a, b) <= limit) return true;
  }
  return inside;
}

}  // namespace asset_generator

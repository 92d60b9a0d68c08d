// The shapes that the generator's pictures are made of, in drawing units.
//
// A shape answers only one question, whether a point lies inside it, plus a
// box outside which it never does; the raster turns that into anti-aliased
// coverage by sampling. Each shape can also be grown by a margin, which is how
// the pictures get their darker outline: the grown shape is painted in the
// outline colour first and the shape itself on top of it.
#pragma once

#include <vector>

namespace asset_generator {

struct Point {
  double x = 0;
  double y = 0;
};

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

class Shape {
 public:
  virtual ~Shape() = default;
  // No point outside this box is inside the shape.
  virtual Box Bounds() const = 0;
  virtual bool Contains(Point p) const = 0;
};

// An ellipse with radii along its own axes, turned clockwise (y grows
// downwards) by `turnDegrees`. An exponent of 2 is a true ellipse; a larger one
// squares it off towards its bounding rectangle, which gives the pig's body
// its well-fed look.
class Ellipse final : public Shape {
 public:
  Ellipse(Point centre, double radiusX, double radiusY, double turnDegrees = 0,
          double exponent = 2);
  Ellipse Grown(double margin) const;
  Box Bounds() const override;
  bool Contains(Point p) const override;

 private:
  Point centre_;
  double radiusX_;
  double radiusY_;
  double turnDegrees_;
  double exponent_;
  double cos_;
  double sin_;
};

// Every point within `halfWidth` of a line through the points in turn: a
// brush stroke with round ends.
class Stroke final : public Shape {
 public:
  Stroke(std::vector<Point> points, double halfWidth);
  Stroke Grown(double margin) const;
  Box Bounds() const override;
  bool Contains(Point p) const override;

 private:
  std::vector<Point> points_;
  double halfWidth_;
};

// A polygon widened by `cornerRadius` on every side, so that its corners come
// out round. Its edges lie `cornerRadius` outside the vertices' outline.
class RoundedPolygon final : public Shape {
 public:
  RoundedPolygon(std::vector<Point> vertices, double cornerRadius);
  RoundedPolygon Grown(double margin) const;
  Box Bounds() const override;
  bool Contains(Point p) const override;

 private:
  std::vector<Point> vertices_;
  double cornerRadius_;
};

}  // namespace asset_generator

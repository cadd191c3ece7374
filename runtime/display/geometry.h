// Points, rectangles and 2D affine matrices of the display tree.
#pragma once

#include <optional>

namespace bc {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned box. Width and height are never negative.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  // Boxes that touch along an edge count as overlapping, as the game's bounding-box hit tests expect.
  bool intersects(const Rect& o) const {
    return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  Rect united(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Grows an optional box (nothing yet = no content) by another box.
void uniteInto(std::optional<Rect>& acc, const Rect& r);

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // The local transform of a display object: scale, then rotate (degrees, clockwise on screen
  // since y grows downwards), then translate.
  static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This after `inner`: (this * inner).apply(p) == this->apply(inner.apply(p)).
  Matrix operator*(const Matrix& inner) const;
  // The inverse; a degenerate matrix (a zero scale) inverts to one that maps everything to the origin.
  Matrix inverted() const;
  // The axis-aligned box around the transformed corners of r.
  Rect mapRect(const Rect& r) const;
};

}  // namespace bc

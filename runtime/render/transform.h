// A 2D affine transform: device = (a*x + c*y + tx, b*x + d*y + ty), the layout of the display
// tree's matrices.
#pragma once

#include <cmath>

namespace bc::render {

struct Point {
  double x = 0, y = 0;
};

struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // This transform applied after `inner`: (this * inner)(p) == this(inner(p)).
  Transform operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,  a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,   a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
  }

  double determinant() const { return a * d - b * c; }

  // The inverse, or the identity when the transform collapses everything to a line or a point
  // (a scale of 0 draws nothing, so callers never need the inverse of it).
  Transform inverse() const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  static Transform translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Degrees clockwise on screen (y points down), as display objects rotate.
  static Transform rotate(double degrees) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // The local matrix of a display object: scale, then rotate, then move to (x, y).
  static Transform object(double x, double y, double sx, double sy, double degrees) {
    return translate(x, y) * rotate(degrees) * scale(sx, sy);
  }
};

}  // namespace bc::render

/*
 * Computes box unions and 2D affine transforms. Boxes are combined as left, top, right and bottom
 * edges and turned back into a size at the end, and matrices built per object are chained by
 * multiplication and inverted to bring a stage point into local coordinates.
 */
#include "runtime/display/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bc {

Rect Rect::united(const Rect& o) const {
  double l = std::min(x, o.x), t = std::min(y, o.y);
  double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

void uniteInto(std::optional<Rect>& acc, const Rect& r) {
  acc = acc ? acc->united(r) : r;
}

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
  Matrix m;
  // Without rotation b and c keep their exact default of 0, and the trigonometry is skipped.
  if (rotationDegrees == 0) {
    m.a = scaleX;
    m.d = scaleY;
  } else {
    double r = rotationDegrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    m.a = cs * scaleX;
    m.b = sn * scaleX;
    m.c = -sn * scaleY;
    m.d = cs * scaleY;
  }
  m.tx = x;
  m.ty = y;
  return m;
}

Matrix Matrix::operator*(const Matrix& n) const {
  Matrix m;
  m.a = a * n.a + c * n.b;
  m.b = b * n.a + d * n.b;
  m.c = a * n.c + c * n.d;
  m.d = b * n.c + d * n.d;
  m.tx = a * n.tx + c * n.ty + tx;
  m.ty = b * n.tx + d * n.ty + ty;
  return m;
}

Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return Matrix{0, 0, 0, 0, 0, 0};
  Matrix m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // Uses the inverted a to d set just above, so it must come after them: scale 2 with tx 10 gives
  // m.a 0.5 and m.tx -5, which sends 10 back to 0.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

Rect Matrix::mapRect(const Rect& r) const {
  Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  // All four corners count, because rotation can make any of them the extreme: a 10 by 4 box at
  // the origin turned 90 degrees becomes {-4, 0, 4, 10}.
  for (const auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

}  // namespace bc

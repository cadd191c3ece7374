/*
 * Measures and hit-tests the art of a display object in its local coordinates. A look asks its
 * shapes for their own geometry, while pictures and captions count as plain boxes. Shapes widen by
 * half the stroke width, for both bounds and hits.
 */
#include "runtime/display/look.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

Rect pointsBounds(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  double l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (const auto& p : pts) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

// Even-odd test: a ray from p towards larger x flips the result at each edge it crosses. In a
// square from 0 to 10, the point (5, 5) crosses only the edge at x = 10, so it is inside.
bool insidePolygon(const std::vector<Point>& pts, Point p) {
  bool in = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point& a = pts[i];
    const Point& b = pts[j];
    // The strict comparison counts a vertex level with p on one side only, so two edges meeting
    // there are not both miscounted. It also rules out horizontal edges, which keeps the divisor
    // away from zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double segmentDistance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  // A segment of zero length uses t = 0, so the distance is simply that to a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

bool nearPolyline(const std::vector<Point>& pts, Point p, double halfWidth, bool closed) {
  if (pts.size() == 1) return segmentDistance(p, pts[0], pts[0]) <= halfWidth;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    if (segmentDistance(p, pts[i], pts[i + 1]) <= halfWidth) return true;
  // With two points the closing edge would repeat the first one, so it is tested from three points
  // on. An empty list stops at the size check, before back() and front().
  return closed && pts.size() > 2 && segmentDistance(p, pts.back(), pts.front()) <= halfWidth;
}

}  // namespace

Rect Shape::bounds() const {
  Rect r = (kind == ShapeKind::Rect || kind == ShapeKind::Ellipse) ? Rect{x, y, width, height} : pointsBounds(points);
  if (stroke) {
    // The outline straddles the edge: a stroke of 4 on a box from 0 to 10 covers -2 to 12.
    double h = strokeWidth / 2;
    r = {r.x - h, r.y - h, r.width + strokeWidth, r.height + strokeWidth};
  }
  return r;
}

bool Shape::contains(Point p) const {
  double half = stroke ? strokeWidth / 2 : 0;
  switch (kind) {
    case ShapeKind::Rect: {
      Rect r{x - half, y - half, width + 2 * half, height + 2 * half};
      return r.contains(p);
    }
    case ShapeKind::Ellipse: {
      double rx = width / 2 + half, ry = height / 2 + half;
      if (rx <= 0 || ry <= 0) return false;
      double dx = (p.x - (x + width / 2)) / rx, dy = (p.y - (y + height / 2)) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case ShapeKind::Line:
      // The reach is at least half a pixel, so a hairline can still be hit.
      return !points.empty() && nearPolyline(points, p, std::max(half, 0.5), false);
    case ShapeKind::Polygon:
      if (points.size() >= 3 && fill && insidePolygon(points, p)) return true;
      return !points.empty() && half > 0 && nearPolyline(points, p, half, true);
  }
  return false;
}

std::optional<Rect> Look::bounds() const {
  // Starts with no box instead of an empty one at the origin, which would stretch the result to
  // include (0, 0).
  std::optional<Rect> acc;
  for (const auto& s : shapes) uniteInto(acc, s->bounds());
  for (const auto& p : pictures) uniteInto(acc, p->box);
  for (const auto& c : captions) uniteInto(acc, c->box);
  return acc;
}

bool Look::contains(Point p) const {
  for (const auto& s : shapes)
    if (s->contains(p)) return true;
  for (const auto& pic : pictures)
    if (pic->box.contains(p)) return true;
  for (const auto& c : captions)
    if (c->box.contains(p)) return true;
  return false;
}

}  // namespace bc

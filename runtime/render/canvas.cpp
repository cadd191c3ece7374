#include "runtime/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/font.h"

namespace bc::render {

namespace {

constexpr double kPi = 3.14159265358979323846;

double signedArea(const std::vector<Point>& pts) {
  double area = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Point& p = pts[i];
    const Point& q = pts[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  return area / 2;
}

// Pieces of a stroke must all wind the same way for the non-zero rule to take their union.
void orient(std::vector<Point>& pts) {
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
}

std::vector<Point> segmentQuad(Point a, Point b, double half) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  if (len < 1e-9) return {};
  double nx = -dy / len * half, ny = dx / len * half;
  std::vector<Point> quad{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  orient(quad);
  return quad;
}

// A device coordinate as a pixel bound, first held to [-1, limit + 1]: far off the frame (a huge
// size, scale or position, which a package can give) it still converts to an int, and every bound
// it gives once clamped to the frame is the one it gave before. Not a number gives -1.
double heldTo(double v, int limit) { return v >= -1 ? std::min(v, limit + 1.0) : -1; }
int floorPixel(double v, int limit) { return static_cast<int>(std::floor(heldTo(v, limit))); }
int ceilPixel(double v, int limit) { return static_cast<int>(std::ceil(heldTo(v, limit))); }

}  // namespace

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry) {
  double r = std::max(std::abs(rx), std::abs(ry));
  const double wanted = r * 0.8;  // held before it becomes an int: a huge or broken radius takes 96
  const int segments = wanted < 96 ? std::max(12, static_cast<int>(wanted)) : 96;
  std::vector<Point> pts;
  pts.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    double t = 2 * kPi * i / segments;
    pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return pts;
}

Color Canvas::withAlpha(Color c) const {
  c.a = static_cast<std::uint8_t>(std::lround(c.a * alpha_));
  return c;
}

std::vector<Point> Canvas::toDevice(const std::vector<Point>& local) const {
  std::vector<Point> out;
  out.reserve(local.size());
  for (const Point& p : local) out.push_back(transform_.apply(p));
  return out;
}

void Canvas::fillDevice(const std::vector<std::vector<Point>>& contours, Color c) {
  if (c.a == 0) return;
  if (contours.size() == 1 && fillUpright(contours.front(), c)) return;
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double minY = 1e300, maxY = -1e300;
  for (const auto& pts : contours) {
    for (std::size_t i = 0, n = pts.size(); n >= 3 && i < n; ++i) {
      Point p = pts[i], q = pts[(i + 1) % n];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return;
      if (p.y == q.y) continue;
      int dir = p.y < q.y ? 1 : -1;
      if (dir < 0) std::swap(p, q);
      edges.push_back({p.x, p.y, q.x, q.y, dir});
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, q.y);
    }
  }
  if (edges.empty()) return;
  int yStart = std::max(0, floorPixel(minY, target_.height()));
  int yEnd = std::min(target_.height() - 1, ceilPixel(maxY, target_.height()));
  // Edges enter the scanlines in the order they start and leave where they end: each row looks
  // only at the edges it crosses (a stroke's pieces and joins have many, each a few rows high).
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::size_t entering = 0;
  std::vector<const Edge*> active;
  std::vector<std::pair<double, int>> crossings;
  for (int y = yStart; y <= yEnd; ++y) {
    double sy = y + 0.5;
    for (; entering < edges.size() && edges[entering].y0 <= sy; ++entering) active.push_back(&edges[entering]);
    std::erase_if(active, [sy](const Edge* e) { return sy >= e->y1; });
    crossings.clear();
    for (const Edge* e : active) {
      double t = (sy - e->y0) / (e->y1 - e->y0);
      crossings.emplace_back(e->x0 + t * (e->x1 - e->x0), e->dir);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      // Pixels whose centre lies in [left, right).
      int x0 = std::max(0, ceilPixel(crossings[i].first - 0.5, target_.width()));
      int x1 = std::min(target_.width(), ceilPixel(crossings[i + 1].first - 0.5, target_.width()));
      target_.blendSpan(y, x0, x1, c);
    }
  }
}

bool Canvas::fillUpright(const std::vector<Point>& r, Color c) {
  if (r.size() != 4) return false;
  const bool upright = (r[0].y == r[1].y && r[1].x == r[2].x && r[2].y == r[3].y && r[3].x == r[0].x) ||
                       (r[0].x == r[1].x && r[1].y == r[2].y && r[2].x == r[3].x && r[3].y == r[0].y);
  if (!upright) return false;
  for (const Point& p : r)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // nothing drawn, as by the scanlines
  // Its two upright sides are the only edges a scanline crosses, at the same two places in every
  // row; the rows are those whose centres lie in [top, bottom).
  const double top = std::min({r[0].y, r[1].y, r[2].y, r[3].y}), bottom = std::max({r[0].y, r[1].y, r[2].y, r[3].y});
  const double left = std::min({r[0].x, r[1].x, r[2].x, r[3].x}), right = std::max({r[0].x, r[1].x, r[2].x, r[3].x});
  const int x0 = std::max(0, ceilPixel(left - 0.5, target_.width()));
  const int x1 = std::min(target_.width(), ceilPixel(right - 0.5, target_.width()));
  const int yEnd = std::min(target_.height() - 1, ceilPixel(bottom, target_.height()));
  for (int y = std::max(0, floorPixel(top, target_.height())); y <= yEnd; ++y) {
    const double sy = y + 0.5;
    if (sy >= top && sy < bottom) target_.blendSpan(y, x0, x1, c);
  }
  return true;
}

void Canvas::fillPolygon(const std::vector<Point>& points, Color c) {
  fillDevice({toDevice(points)}, withAlpha(c));
}

void Canvas::fillRect(double x, double y, double w, double h, Color c) {
  fillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
}

void Canvas::strokeRect(double x, double y, double w, double h, Color c, double width) {
  strokePolyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, c, width);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Color c) {
  fillPolygon(ellipsePoints(cx, cy, rx, ry), c);
}

void Canvas::strokeEllipse(double cx, double cy, double rx, double ry, Color c, double width) {
  strokePolyline(ellipsePoints(cx, cy, rx, ry), true, c, width);
}

void Canvas::line(Point from, Point to, Color c, double width) { strokePolyline({from, to}, false, c, width); }

void Canvas::strokePolyline(const std::vector<Point>& points, bool closed, Color c, double width) {
  if (points.size() < 2 || width <= 0) return;
  // The stroke keeps its width relative to the shape: scaled by the transform's mean scale.
  double half = width * std::sqrt(std::abs(transform_.determinant())) / 2;
  if (half < 0.5) half = 0.5;  // thinner than a pixel still shows, as a hairline
  std::vector<Point> dev = toDevice(points);
  std::vector<std::vector<Point>> pieces;
  std::size_t n = dev.size();
  std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    auto quad = segmentQuad(dev[i], dev[(i + 1) % n], half);
    if (!quad.empty()) pieces.push_back(std::move(quad));
  }
  // Round joins only where two segments meet at a real corner: a circle's many tiny joins would
  // cost more than they show.
  if (half > 1.0 && n <= 16) {
    for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      auto dot = ellipsePoints(dev[i].x, dev[i].y, half, half);
      orient(dot);
      pieces.push_back(std::move(dot));
    }
  }
  fillDevice(pieces, withAlpha(c));
}

void Canvas::drawImage(const Image& image, Color tint) {
  if (image.empty() || alpha_ <= 0) return;
  Transform inv = transform_.inverse();
  if (std::abs(transform_.determinant()) < 1e-12) return;
  // Device bounds of the image's corners.
  Point corners[4] = {transform_.apply({0, 0}), transform_.apply({double(image.width()), 0}),
                      transform_.apply({0, double(image.height())}),
                      transform_.apply({double(image.width()), double(image.height())})};
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = std::max(0, floorPixel(minX, target_.width()));
  int x1 = std::min(target_.width(), ceilPixel(maxX, target_.width()));
  int y0 = std::max(0, floorPixel(minY, target_.height()));
  int y1 = std::min(target_.height(), ceilPixel(maxY, target_.height()));
  if (x0 >= x1 || y0 >= y1) return;
  // The tint and the canvas alpha as tables over the source's channel values.
  std::uint8_t tintR[256], tintG[256], tintB[256], tintA[256];
  const bool keepsAlpha = tint.a == 255 && alpha_ == 1;  // then v * 255 / 255.0 rounds to v
  for (int v = 0; v < 256; ++v) {
    tintR[v] = static_cast<std::uint8_t>(v * tint.r / 255);
    tintG[v] = static_cast<std::uint8_t>(v * tint.g / 255);
    tintB[v] = static_cast<std::uint8_t>(v * tint.b / 255);
    tintA[v] = static_cast<std::uint8_t>(keepsAlpha ? v : std::lround(v * tint.a / 255.0 * alpha_));
  }
  const bool untinted = keepsAlpha && tint.r == 255 && tint.g == 255 && tint.b == 255;
  const auto width = static_cast<std::size_t>(x1 - x0);
  // Each device pixel takes the source pixel under its centre; one without is left as it is (a
  // transparent source pixel).
  std::vector<std::uint8_t> row(width * 4);
  auto put = [&](std::size_t i, int sx, int sy) {
    std::uint8_t* out = &row[i * 4];
    if (!image.contains(sx, sy)) {
      out[3] = 0;
      return;
    }
    const std::uint8_t* s = image.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.pitch()) +
                            static_cast<std::size_t>(sx) * 4;
    out[0] = tintR[s[0]];
    out[1] = tintG[s[1]];
    out[2] = tintB[s[2]];
    out[3] = tintA[s[3]];
  };
  if (transform_.b == 0 && transform_.c == 0) {
    // Unrotated: a column's source column and a row's source row do not depend on the other, so
    // each is found once.
    std::vector<int> columns(width);
    for (std::size_t i = 0; i < width; ++i)
      columns[i] = static_cast<int>(std::floor(inv.apply({x0 + static_cast<double>(i) + 0.5, y0 + 0.5}).x));
    // A picture drawn one to one, untinted, blends straight from its own rows.
    bool oneToOne = untinted && columns.front() >= 0 && columns.back() < image.width();
    for (std::size_t i = 1; oneToOne && i < width; ++i) oneToOne = columns[i] == columns[i - 1] + 1;
    for (int y = y0; y < y1; ++y) {
      int sy = static_cast<int>(std::floor(inv.apply({x0 + 0.5, y + 0.5}).y));
      if (sy < 0 || sy >= image.height()) continue;
      if (oneToOne) {
        target_.blendRow(y, x0, image.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.pitch()) +
                                    static_cast<std::size_t>(columns.front()) * 4,
                         static_cast<int>(width));
        continue;
      }
      for (std::size_t i = 0; i < width; ++i) put(i, columns[i], sy);
      target_.blendRow(y, x0, row.data(), static_cast<int>(width));
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    for (std::size_t i = 0; i < width; ++i) {
      Point src = inv.apply({x0 + static_cast<double>(i) + 0.5, y + 0.5});
      put(i, static_cast<int>(std::floor(src.x)), static_cast<int>(std::floor(src.y)));
    }
    target_.blendRow(y, x0, row.data(), static_cast<int>(width));
  }
}

void Canvas::drawText(Font& font, double x, double y, std::string_view text, double size, Color c,
                      TextAlign align) {
  if (text.empty()) return;
  const Image* glyphs = font.render(text, size);
  if (!glyphs || glyphs->empty()) return;
  double left = x;
  if (align == TextAlign::Center) left = x - glyphs->width() / 2.0;
  if (align == TextAlign::Right) left = x - glyphs->width();
  Transform saved = transform_;
  transform_ = transform_ * Transform::translate(left, y);
  drawImage(*glyphs, c);
  transform_ = saved;
}

}  // namespace bc::render

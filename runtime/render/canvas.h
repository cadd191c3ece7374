// The software canvas every frame is drawn on, in the window and for screenshots alike.
//
// Shapes are given in local coordinates and go through the current transform; the current alpha
// multiplies every colour. Filling samples pixel centres with the non-zero rule, so a stroke made
// of overlapping pieces covers each pixel once and a half-transparent outline stays even.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/render/color.h"
#include "runtime/render/image.h"
#include "runtime/render/transform.h"

namespace bc::render {

class Font;

enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  explicit Canvas(Image& target) : target_(target) {}

  Image& target() { return target_; }
  const Image& target() const { return target_; }

  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& t) { transform_ = t; }
  double alpha() const { return alpha_; }
  void setAlpha(double a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

  void clear(Color c) { target_.fill(c); }
  // The colour as a shape drawn now is filled with: its alpha times the canvas alpha, rounded.
  Color withAlpha(Color c) const;

  void fillRect(double x, double y, double w, double h, Color c);
  void strokeRect(double x, double y, double w, double h, Color c, double width = 1);
  void fillEllipse(double cx, double cy, double rx, double ry, Color c);
  void strokeEllipse(double cx, double cy, double rx, double ry, Color c, double width = 1);
  void line(Point from, Point to, Color c, double width = 1);
  void fillPolygon(const std::vector<Point>& points, Color c);
  // An open or closed polyline with round joins.
  void strokePolyline(const std::vector<Point>& points, bool closed, Color c, double width = 1);

  // Text with its top-left (or top-centre, top-right) at (x, y), `size` in pixels. Draws nothing
  // when the font could not be opened.
  void drawText(Font& font, double x, double y, std::string_view text, double size, Color c,
                TextAlign align = TextAlign::Left);

  // The image through the current transform, its top-left corner at the local origin, each
  // pixel's alpha scaled by the canvas alpha; nearest-pixel sampling.
  void drawImage(const Image& image, Color tint = {255, 255, 255, 255});

  // Fills device-space contours (already transformed) with the non-zero rule.
  void fillDevice(const std::vector<std::vector<Point>>& contours, Color c);

 private:
  std::vector<Point> toDevice(const std::vector<Point>& local) const;
  // Fills the contour when it is an upright rectangle (a shape drawn unrotated), a span found once
  // for all its rows: the pixels the scanlines would fill. False, drawing nothing, for any other.
  bool fillUpright(const std::vector<Point>& contour, Color c);

  Image& target_;
  Transform transform_;
  double alpha_ = 1;
};

// The outline of an ellipse as a polygon, enough segments to look round at the given radii.
std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry);

}  // namespace bc::render

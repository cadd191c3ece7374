// Placeholder art of a display object, as plain data: what the drawing code draws and what the hit
// tests test. Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/geometry.h"

namespace bc {

enum class ShapeKind {
  Rect,     // box x, y, width, height
  Ellipse,  // the ellipse inside box x, y, width, height
  Line,     // a polyline through `points` (stroke only)
  Polygon,  // a closed polygon through `points`
};

struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  double x = 0, y = 0, width = 0, height = 0;  // Rect and Ellipse
  std::vector<Point> points;                   // Line and Polygon, in local coordinates
  std::optional<std::uint32_t> fill;           // no fill when empty
  double fillAlpha = 1;                        // 0..1
  std::optional<std::uint32_t> stroke;         // no outline when empty
  double strokeWidth = 1;                      // pixels
  double strokeAlpha = 1;                      // 0..1

  // The local box the shape covers (outline included).
  Rect bounds() const;
  // Whether a local point lies on the shape (inside a filled area, or within half the stroke
  // width of a line).
  bool contains(Point p) const;
};

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::string font = "sans";   // family name; the drawing code maps it to a font it has
  double size = 12;            // pixels
  std::uint32_t color = 0x000000;
  TextAlign align = TextAlign::Left;
  bool bold = false;
  bool operator==(const TextFormat&) const = default;
};

// Static text that is part of the art (a label on a button), not a text field of its own.
struct Caption {
  std::string text;
  Rect box;  // local
  TextFormat format;
};

// A glyph of the colour picture font, scaled to fit its box (centred, aspect kept). Where the font
// is missing, `fallback` is drawn in the box as a caption instead.
struct Picture {
  std::string glyph;     // UTF-8: one picture, possibly several code points (a sequence)
  Rect box;              // local
  double alpha = 1;      // 0..1
  std::string fallback;  // words for the same thing
};

// The items are immutable and shared: the frames of a symbol that show one item hold one copy.
struct Look {
  std::vector<std::shared_ptr<const Shape>> shapes;      // drawn in order, below the object's children
  std::vector<std::shared_ptr<const Picture>> pictures;  // drawn after the shapes
  std::vector<std::shared_ptr<const Caption>> captions;  // drawn after the pictures

  void add(Shape s) { shapes.push_back(std::make_shared<const Shape>(std::move(s))); }
  void add(Picture p) { pictures.push_back(std::make_shared<const Picture>(std::move(p))); }
  void add(Caption c) { captions.push_back(std::make_shared<const Caption>(std::move(c))); }

  bool empty() const { return shapes.empty() && pictures.empty() && captions.empty(); }
  // The local box around every shape, picture and caption; none when the look is empty.
  std::optional<Rect> bounds() const;
  // Whether a local point lies on a shape or inside a picture's or a caption's box.
  bool contains(Point p) const;
};

// A glow around (or, with `inner`, inside) an object's drawing. The defaults are the usual ones of
// a glow: red, opaque, 6 by 6 pixels of blur, strength 2, outer.
struct GlowFilter {
  std::uint32_t color = 0xFF0000;
  double alpha = 1;     // 0..1
  double blurX = 6;     // pixels
  double blurY = 6;     // pixels
  double strength = 2;  // how strongly the glow is imprinted
  int quality = 1;      // blur passes
  bool inner = false;   // glow inside the object's edges instead of around them
  bool knockout = false;  // draw only the glow, not the object
  bool operator==(const GlowFilter&) const = default;
};

}  // namespace bc

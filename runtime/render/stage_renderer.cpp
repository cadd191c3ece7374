/*
 * Turns a display tree into pixels in two walks over the same recursion: the first just records
 * the last opaque rectangle that fills the frame, the second draws from that shape on, or over a
 * cleared background when none was found. Each step down the tree multiplies the parent's
 * transform and alpha into the object's own and sets them on the canvas before shapes, pictures,
 * captions and text go down. The walk's stage lives in pass_ and the find in cover_, so the tree
 * must not change between the walks.
 */
#include "runtime/render/stage_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/display_container.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace bc::render {

namespace {

constexpr double kNameCaptionSize = 11;
constexpr double kFallbackMinSize = 12;
constexpr double kFallbackMaxSize = 16;

render::Point toPoint(const bc::Point& p) { return {p.x, p.y}; }

std::vector<render::Point> toPoints(const std::vector<bc::Point>& pts) {
  std::vector<render::Point> out;
  out.reserve(pts.size());
  for (const auto& p : pts) out.push_back(toPoint(p));
  return out;
}

render::TextAlign toAlign(bc::TextAlign a) {
  switch (a) {
    case bc::TextAlign::Center:
      return render::TextAlign::Center;
    case bc::TextAlign::Right:
      return render::TextAlign::Right;
    default:
      return render::TextAlign::Left;
  }
}

// The anchor that goes with toAlign: the text's left edge, middle or right edge. A box at x 10 and
// 100 wide gives 10, 60 or 110.
double alignX(const Rect& box, bc::TextAlign a) {
  if (a == bc::TextAlign::Center) return box.x + box.width / 2;
  if (a == bc::TextAlign::Right) return box.right();
  return box.x;
}

void fillShape(Canvas& c, const Shape& s) {
  if (!s.fill) return;
  Color fill = Color::rgb(*s.fill, s.fillAlpha);
  switch (s.kind) {
    case ShapeKind::Rect:
      c.fillRect(s.x, s.y, s.width, s.height, fill);
      break;
    case ShapeKind::Ellipse:
      // The canvas takes a centre and radii while the shape stores its box: x 10 and width 40
      // become centre 30 and radius 20.
      c.fillEllipse(s.x + s.width / 2, s.y + s.height / 2, s.width / 2, s.height / 2, fill);
      break;
    case ShapeKind::Polygon:
      c.fillPolygon(toPoints(s.points), fill);
      break;
    case ShapeKind::Line:
      break;
  }
}

// Colour and width come from the caller, not from the shape, so a glow can trace shapes that have
// no stroke of their own.
void strokeShape(Canvas& c, const Shape& s, Color color, double width) {
  switch (s.kind) {
    case ShapeKind::Rect:
      c.strokeRect(s.x, s.y, s.width, s.height, color, width);
      break;
    case ShapeKind::Ellipse:
      c.strokeEllipse(s.x + s.width / 2, s.y + s.height / 2, s.width / 2, s.height / 2, color, width);
      break;
    case ShapeKind::Polygon:
      c.strokePolyline(toPoints(s.points), true, color, width);
      break;
    case ShapeKind::Line:
      c.strokePolyline(toPoints(s.points), false, color, width);
      break;
  }
}

bool tappable(const DisplayObject& o) {
  return o.mouseEnabled() &&
         (o.hasEventListener(EventType::Press) || o.hasEventListener(EventType::Click) ||
          o.hasEventListener(EventType::Release));
}

}  // namespace

Transform toTransform(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Compares the upright box around the four transformed corners with the frame. For a rotated box
// that is larger than the box itself, so something just off a corner may still count as inside.
bool StageRenderer::outsideFrame(Canvas& canvas, const Transform& t, const Rect& box) {
  const Point corners[4] = {t.apply({box.x, box.y}), t.apply({box.right(), box.y}), t.apply({box.x, box.y + box.height}),
                            t.apply({box.right(), box.y + box.height})};
  double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Point& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // On a frame 800 pixels wide, a box starting at 800.5 still counts as inside and one at 801.5 as
  // off.
  constexpr double kMargin = 1;
  return maxX < -kMargin || maxY < -kMargin || minX > canvas.target().width() + kMargin ||
         minY > canvas.target().height() + kMargin;
}

Image StageRenderer::render(const Stage& stage) {
  Image image;
  render(stage, image);
  return image;
}

void StageRenderer::render(const Stage& stage, Image& frame) {
  // Rounded and held to 1 to 8192, so a stage of size 0 still gives a one-pixel frame.
  int w = std::min(8192, std::max(1, static_cast<int>(std::lround(stage.stageWidth()))));
  int h = std::min(8192, std::max(1, static_cast<int>(std::lround(stage.stageHeight()))));
  // A reused frame still holds the previous picture, so the clear or the cover below has to
  // overwrite every pixel.
  if (frame.width() != w || frame.height() != h) frame = Image(w, h);
  Canvas canvas(frame);
  cover_ = {};
  pass_ = Pass::Find;
  draw(canvas, stage, Transform{}, 1.0);
  // With a cover the clear is skipped, since that shape sets every pixel itself; drawLook switches
  // from Hidden to Draw on reaching it.
  pass_ = cover_.shape ? Pass::Hidden : Pass::Draw;
  if (pass_ == Pass::Draw) canvas.clear(Color::rgb(options_.background));
  draw(canvas, stage, Transform{}, 1.0);
  pass_ = Pass::Draw;
}

// A wrong true would leave stale pixels or drop visible art, while a false merely costs drawing
// time. The alpha tested includes the canvas's, so an opaque wall inside a half-transparent parent
// does not count.
bool StageRenderer::coversFrame(const Canvas& canvas, const Shape& s) {
  if (s.kind != ShapeKind::Rect || !s.fill || canvas.withAlpha(Color::rgb(*s.fill, s.fillAlpha)).a != 255)
    return false;
  const Transform& t = canvas.transform();
  if (t.b != 0 || t.c != 0) return false;
  // Unrotated, the rectangle's device corners are these two; it sets every pixel whose centre it
  // holds, so reaching the frame's edges covers them all.
  const Point p = t.apply({s.x, s.y}), q = t.apply({s.x + s.width, s.y + s.height});
  // Infinite corners could pass the comparisons below, so they are turned down first.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  const Image& frame = canvas.target();
  // Min and max allow for mirrored shapes: with a negative x scale, p.x may be 800 and q.x 0.
  return std::min(p.x, q.x) <= 0 && std::min(p.y, q.y) <= 0 && std::max(p.x, q.x) >= frame.width() &&
         std::max(p.y, q.y) >= frame.height();
}

void StageRenderer::draw(Canvas& canvas, const DisplayObject& object, const Transform& parent, double parentAlpha) {
  if (!object.visible()) return;
  double alpha = parentAlpha * object.effectiveAlpha();
  if (alpha <= 0) return;
  Transform local = parent * toTransform(object.localMatrix());
  // A collapsed transform, such as a scale of 0, has no area to show, and the children would
  // inherit the collapse.
  if (std::abs(local.determinant()) < 1e-12) return;

  // One knockout filter is enough to suppress the object's own look and its children, leaving the
  // outlines. drawGlowOutline applies the object's matrix and alpha itself, so it is given the
  // parent's; local and alpha would count them twice.
  bool knockout = false;
  for (const GlowFilter& g : object.filters()) {
    if (!g.inner) drawGlowOutline(canvas, object, parent, g, parentAlpha);
    knockout = knockout || g.knockout;
  }
  if (!knockout) {
    // Set after the outer glows, which leave their own transform and alpha on the canvas.
    canvas.setTransform(local);
    canvas.setAlpha(alpha);
    drawLook(canvas, object);
    if (const DisplayContainer* c = object.asContainer())
      for (const DisplayObjectPtr& child : c->children())
        if (child) draw(canvas, *child, local, alpha);
  }
  // An inner glow lies over the object's own drawing, inside its edges.
  for (const GlowFilter& g : object.filters())
    if (g.inner) drawGlowOutline(canvas, object, parent, g, parentAlpha);
}

void StageRenderer::drawLook(Canvas& canvas, const DisplayObject& object) {
  const Look& look = object.look();
  for (const auto& shape : look.shapes) {
    const Shape& s = *shape;
    if (pass_ == Pass::Find) {
      // A later find replaces an earlier one, so the walk ends with the topmost cover.
      if (coversFrame(canvas, s)) cover_ = {&object, &s};
      continue;
    }
    if (pass_ == Pass::Hidden) {
      // Object and shape must both match to find the same place in the tree again. From there on
      // the rest of the walk draws, beginning with the cover itself.
      if (&object != cover_.object || &s != cover_.shape) continue;
      pass_ = Pass::Draw;
    }
    fillShape(canvas, s);
    if (s.stroke) strokeShape(canvas, s, Color::rgb(*s.stroke, s.strokeAlpha), s.strokeWidth);
  }
  // Still Hidden here means the cover comes later in the tree, so this object's pictures and text
  // lie beneath it.
  if (pass_ != Pass::Draw) return;
  for (const auto& p : look.pictures) drawPicture(canvas, *p);
  for (const auto& caption : look.captions) {
    const Caption& cap = *caption;
    canvas.drawText(font_, alignX(cap.box, cap.format.align), cap.box.y, cap.text, cap.format.size,
                    Color::rgb(cap.format.color), toAlign(cap.format.align));
  }
  if (const TextField* t = object.asTextField()) {
    const Rect& box = t->box();
    if (t->type() == TextFieldType::Input) {
      // An input field shows where it is even while empty.
      canvas.fillRect(box.x, box.y, box.width, box.height, Color::rgb(0xFFFFFF, 0.8));
      canvas.strokeRect(box.x, box.y, box.width, box.height, Color::rgb(0x808080), 1);
    }
    const TextFormat& f = t->format();
    canvas.drawText(font_, alignX(box, f.align), box.y, t->text(), f.size, Color::rgb(f.color), toAlign(f.align));
  }
  if (options_.nameCaptions && look.empty() && !object.asTextField() && !object.name().empty() && tappable(object)) {
    // Marks the spot: at the origin of the object's drawing, or its origin when it draws nothing.
    Rect b = object.bounds(&object);
    // At least one unit each way, so an object with empty bounds still gets a mark.
    canvas.strokeRect(b.x, b.y, std::max(b.width, 1.0), std::max(b.height, 1.0), Color::rgb(0x3366CC, 0.6), 1);
    canvas.drawText(font_, b.x + 2, b.y + 1, object.name(), kNameCaptionSize, Color::rgb(0x3366CC));
  }
}

// Draws the glyph, or the fallback words when the font renders none. The early exit for pictures
// off the frame also asks that the font provide the glyph, because the words have a minimum size
// and can reach outside a small box.
void StageRenderer::drawPicture(Canvas& canvas, const Picture& p) {
  if (p.alpha <= 0 || p.box.width <= 0 || p.box.height <= 0) return;
  const Transform t = canvas.transform();
  // The glyph is shrunk to the pixels its box covers on screen, then drawn one to one.
  double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
  // A picture wholly off the frame (a popup waiting above the stage) is neither rendered nor
  // shrunk: the glyph, centred in its box, rounds to at most half a pixel past it.
  if (sx > 0 && sy > 0 && outsideFrame(canvas, t, p.box) && pictures_.provides(p.glyph)) return;
  const double saved = canvas.alpha();
  canvas.setAlpha(saved * p.alpha);
  const Image* img = nullptr;
  if (sx > 0 && sy > 0)
    img = pictures_.render(p.glyph, static_cast<int>(std::lround(p.box.width * sx)),
                           static_cast<int>(std::lround(p.box.height * sy)));
  if (img) {
    double w = img->width() / sx, h = img->height() / sy;
    // Rendered pixels are turned back into box units for centring: an image 100 pixels wide at
    // scale 2 takes 50 units, so in a box 80 wide it starts 15 in. The last factor cancels the
    // object's scale but keeps its rotation.
    canvas.setTransform(t * Transform::translate(p.box.x + (p.box.width - w) / 2, p.box.y + (p.box.height - h) / 2) *
                        Transform::scale(1 / sx, 1 / sy));
    canvas.drawImage(*img);
  } else if (!p.fallback.empty()) {
    // A third of the box height within limits: 30 gives 12, 42 gives 14, 90 gives 16.
    double size = std::clamp(p.box.height / 3, kFallbackMinSize, kFallbackMaxSize);
    canvas.fillRect(p.box.x, p.box.y, p.box.width, p.box.height, Color::rgb(0xFFFFFF, 0.6));
    canvas.drawText(font_, p.box.x + p.box.width / 2, p.box.y + (p.box.height - font_.lineHeight(size)) / 2,
                    p.fallback, size, Color::rgb(0x202020), render::TextAlign::Center);
  }
  // drawLook goes on to further pictures, captions and text under the same state, so both values
  // are put back.
  canvas.setTransform(t);
  canvas.setAlpha(saved);
}

void StageRenderer::drawGlowOutline(Canvas& canvas, const DisplayObject& object, const Transform& parent,
                                    const GlowFilter& glow, double parentAlpha) {
  if (!object.visible() || pass_ != Pass::Draw) return;
  Transform local = parent * toTransform(object.localMatrix());
  // Half the mean blur times the strength: blurs of 8 and 8 at strength 1 give 4. Strength counts
  // as at least 0.5, and the width stays within 1 to 32.
  double width = std::clamp((glow.blurX + glow.blurY) / 2 * std::max(glow.strength, 0.5) / 2, 1.0, 32.0);
  Color color = Color::rgb(glow.color, glow.alpha);
  canvas.setTransform(local);
  double own = parentAlpha * object.effectiveAlpha();
  canvas.setAlpha(own);
  for (const auto& s : object.look().shapes) strokeShape(canvas, *s, color, width);
  if (const TextField* t = object.asTextField()) {
    const Rect& b = t->box();
    canvas.strokeRect(b.x, b.y, b.width, b.height, color, width);
  }
  // The object's matrix and alpha become the parent values for its children, so one glow traces
  // the shapes of visible descendants too, not a single joint outer edge.
  if (const DisplayContainer* c = object.asContainer())
    for (const DisplayObjectPtr& child : c->children())
      if (child) drawGlowOutline(canvas, *child, local, glow, own);
}

}  // namespace bc::render

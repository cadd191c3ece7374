// What the levels' look tests check in a scene as a player sees it: the objects shown and those
// that take taps, captions a player can read, and whether an object is drawn where its tap lands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/display_container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/render/canvas.h"
#include "runtime/render/font.h"
#include "runtime/render/stage_renderer.h"

namespace bc::test {

// What takes a tap: an object that listens for the pointer, or one named after a scene of the
// engine clip (the engine leads a tap on it to that scene).
inline bool takesPointer(const DisplayObject& o, const MovieClip& engine) {
  if (!o.mouseEnabled()) return false;
  if (o.hasEventListener(EventType::Press) || o.hasEventListener(EventType::Click) ||
      o.hasEventListener(EventType::Release))
    return true;
  for (const auto& l : engine.labels())
    if (l.name == o.name()) return &o != &engine;
  return false;
}

inline bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* at = &o; at != nullptr; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

// Every shown object under `o`, and those of them that take taps.
inline void collect(DisplayObject& o, const MovieClip& engine, std::vector<DisplayObject*>& shown,
             std::vector<DisplayObject*>& tappable) {
  if (!o.visible() || o.alpha() <= 0) return;
  shown.push_back(&o);
  if (takesPointer(o, engine)) tappable.push_back(&o);
  if (DisplayContainer* c = o.asContainer())
    for (const DisplayObjectPtr& child : c->children())
      if (child) collect(*child, engine, shown, tappable);
}

// Captions a player can read: at least 12 px on the stage, and inside their box.
inline void expectReadableCaptions(const std::string& scene, const std::vector<DisplayObject*>& shown, render::Font& font) {
  for (const DisplayObject* o : shown) {
    Matrix m = o->globalMatrix();
    double scale = std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    for (const auto& caption : o->look().captions) {
      const Caption& c = *caption;
      EXPECT_GE(c.format.size * scale, 11.99) << scene << ": '" << c.text << "' of '" << o->name() << "'";
      if (font.available()) {
        EXPECT_LE(font.measure(c.text, c.format.size).width, c.box.width + 1)
            << scene << ": '" << c.text << "' of '" << o->name() << "' runs outside its box";
      }
    }
  }
}

// How many pixels of the 9 x 9 square around p the object's own drawing covers clearly: the object
// and what is inside it drawn alone, where the stage puts them, onto a transparent layer.
inline int inkAround(render::StageRenderer& renderer, render::Image& layer, const DisplayObject& o, Point p) {
  layer.fill({0, 0, 0, 0});
  render::Canvas canvas(layer);
  const DisplayObject* parent = o.parent();
  renderer.draw(canvas, o, parent ? render::toTransform(parent->globalMatrix()) : render::Transform{}, 1.0);
  int inked = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx)
      inked += layer.pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy).a > 40;
  return inked;
}

// In the scene shown on the fixture's stage, every caption is readable and every object that takes
// taps where the driver's `tap` lands on it draws there itself. `layer` is a stage-sized image to
// draw on. Returns how many tap targets were checked.
template <class Stage>
int expectTapTargetsDrawn(Stage& t, render::StageRenderer& renderer, render::Image& layer, const std::string& scene,
                          render::Font& font) {
  std::vector<DisplayObject*> shown, tappable;
  collect(t.engine(), t.engine(), shown, tappable);
  expectReadableCaptions(scene, shown, font);
  const Rect stageBox{0, 0, t.stage->stageWidth(), t.stage->stageHeight()};
  int checked = 0;
  for (DisplayObject* o : tappable) {
    // The tap point as the driver's `tap` finds it: the centre of the bounds' part on the stage.
    Rect b = o->bounds();
    double left = std::max(b.x, stageBox.x), top = std::max(b.y, stageBox.y);
    double right = std::min(b.right(), stageBox.right()), bottom = std::min(b.bottom(), stageBox.bottom());
    if (!shownOnStage(*o)) continue;
    EXPECT_TRUE(b.width > 0 && b.height > 0) << scene << ": '" << o->name() << "' takes taps but draws nothing";
    if (right <= left || bottom <= top) continue;  // off the stage (a cell scrolled out of view)
    Point p{(left + right) / 2, (top + bottom) / 2};
    if (!t.takesTapAt(*o, p)) continue;  // covered: no tap reaches it here
    ++checked;
    EXPECT_GE(inkAround(renderer, layer, *o, p), 20) << scene << ": '" << o->name() << "' is not drawn at its tap point";
  }
  return checked;
}

}  // namespace bc::test

// What the levels' look tests check in a scene as a player sees it: the objects shown and those
// that take taps, captions a player can read, and whether an object is drawn where its tap lands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/display_container.h"
#include "runtime/render/font.h"
#include "runtime/render/stage_renderer.h"

namespace bc::test {

inline bool takesPointer(const DisplayObject& o) {
  return o.mouseEnabled() && (o.hasEventListener(EventType::Press) || o.hasEventListener(EventType::Click) ||
                              o.hasEventListener(EventType::Release));
}

inline bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* at = &o; at != nullptr; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

// Every shown object under `o`, and those of them that take taps.
inline void collect(DisplayObject& o, std::vector<DisplayObject*>& shown, std::vector<DisplayObject*>& tappable) {
  if (!o.visible() || o.alpha() <= 0) return;
  shown.push_back(&o);
  if (takesPointer(o)) tappable.push_back(&o);
  if (DisplayContainer* c = o.asContainer())
    for (const DisplayObjectPtr& child : c->children())
      if (child) collect(*child, shown, tappable);
}

// Captions a player can read: at least 12 px on the stage, and inside their box.
inline void expectReadableCaptions(const std::string& scene, const std::vector<DisplayObject*>& shown, render::Font& font) {
  for (const DisplayObject* o : shown) {
    Matrix m = o->globalMatrix();
    double scale = std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    for (const Caption& c : o->look().captions) {
      EXPECT_GE(c.format.size * scale, 11.99) << scene << ": '" << c.text << "' of '" << o->name() << "'";
      if (font.available()) {
        EXPECT_LE(font.measure(c.text, c.format.size).width, c.box.width + 1)
            << scene << ": '" << c.text << "' of '" << o->name() << "' runs outside its box";
      }
    }
  }
}

// How many pixels of the 9 x 9 square around p differ clearly between the two frames.
inline int changedAround(const render::Image& a, const render::Image& b, Point p) {
  int changed = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
      render::Color ca = a.pixel(x, y), cb = b.pixel(x, y);
      if (std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 24) ++changed;
    }
  return changed;
}

// In the scene shown on the fixture's stage (`frame` its rendering), every caption is readable and
// every object that takes taps where the driver's `tap` lands on it is drawn there (hiding it
// changes the pixels). Returns how many tap targets were checked.
template <class Stage>
int expectTapTargetsDrawn(Stage& t, render::StageRenderer& renderer, const render::Image& frame, const std::string& scene,
                          render::Font& font) {
  std::vector<DisplayObject*> shown, tappable;
  collect(t.engine(), shown, tappable);
  expectReadableCaptions(scene, shown, font);
  const Rect stageBox{0, 0, t.stage->stageWidth(), t.stage->stageHeight()};
  int checked = 0;
  for (DisplayObject* o : tappable) {
    // The tap point as the driver's `tap` finds it: the centre of the bounds' part on the stage.
    Rect b = o->bounds();
    double left = std::max(b.x, stageBox.x), top = std::max(b.y, stageBox.y);
    double right = std::min(b.right(), stageBox.right()), bottom = std::min(b.bottom(), stageBox.bottom());
    if (right <= left || bottom <= top || !shownOnStage(*o)) continue;
    Point p{(left + right) / 2, (top + bottom) / 2};
    if (!t.takesTapAt(*o, p)) continue;  // covered: no tap reaches it here
    ++checked;
    o->setVisible(false);
    render::Image without = renderer.render(*t.stage);
    o->setVisible(true);
    EXPECT_GE(changedAround(frame, without, p), 20) << scene << ": '" << o->name() << "' is not drawn at its tap point";
  }
  return checked;
}

}  // namespace bc::test

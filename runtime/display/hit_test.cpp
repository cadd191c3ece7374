#include "runtime/display/hit_test.h"

namespace bc {

// The pointer rules: see docs/runtime-display.md ("Which object takes a tap").
class HitTester {
 public:
  explicit HitTester(Point p) : p_(p) {}

  // Searches c's children top to bottom. Returns the object that takes the hit, or null; `hit`
  // tells whether anything in c's subtree (c's own drawing included) lies under the point.
  DisplayObject* children(DisplayContainer& c, const Matrix& cToStage, bool& hit) {
    const auto& kids = c.children();
    for (std::size_t i = kids.size(); i-- > 0;) {
      DisplayObject& k = *kids[i];
      if (!k.visible()) continue;
      bool kHit = false;
      if (DisplayObject* t = object(k, cToStage * k.localMatrix(), kHit)) return t;
      hit = hit || kHit;
    }
    if (!hit && c.ownHit(cToStage.inverted().apply(p_))) hit = true;
    return nullptr;
  }

  DisplayObject* object(DisplayObject& o, const Matrix& toStage, bool& hit) {
    DisplayContainer* c = o.asContainer();
    if (!c || !c->mouseChildren()) {
      if (!covers(o, toStage)) return nullptr;
      hit = true;
      return o.mouseEnabled() ? &o : nullptr;
    }
    bool inner = false;
    if (DisplayObject* t = children(*c, toStage, inner)) return t;
    if (!inner) return nullptr;
    hit = true;
    return o.mouseEnabled() ? &o : nullptr;
  }

 private:
  // Whether the point lies on o's drawing or any visible descendant's.
  bool covers(const DisplayObject& o, const Matrix& toStage) {
    if (o.ownHit(toStage.inverted().apply(p_))) return true;
    if (const DisplayContainer* c = o.asContainer()) {
      for (const auto& k : c->children())
        if (k->visible() && covers(*k, toStage * k->localMatrix())) return true;
    }
    return false;
  }

  Point p_;
};

DisplayObject* pointerTarget(DisplayContainer& root, Point stagePoint) {
  HitTester t(stagePoint);
  bool hit = false;
  Matrix m = root.globalMatrix();
  if (DisplayObject* found = t.children(root, m, hit)) return found;
  return hit && root.mouseEnabled() ? &root : nullptr;
}

}  // namespace bc

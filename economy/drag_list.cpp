/*
 * Builds list scrollers and routes pointer events into them. A press on the content starts a drag,
 * and the stage passes on moves and the release, so a drag continues when the pointer leaves the
 * content.
 */
#include "economy/drag_list.h"

#include "runtime/display/stage.h"

namespace bc {

std::unique_ptr<TouchScroller> makeVerticalScroller(Loop& loop, double width, double height, double holdAreaPx) {
  ScrollerSettings s = DefaultScrollerSettings();
  s.axis = ScrollAxis::Vertical;
  s.ease = Ease::ExpoOut;
  s.durationSeconds = 0.8;
  s.holdAreaPx = holdAreaPx;
  s.stickTouch = false;
  s.startPercentV = 0;
  s.boundsWidth = width;
  s.boundsHeight = height;
  return std::make_unique<TouchScroller>(loop, s);
}

bool followDrags(TouchScroller& scroller, const DisplayObjectPtr& content, const std::string& key, const Owner& alive) {
  // The height callback holds the content weakly, so it does not keep it alive, and it answers 0
  // once the content is gone.
  std::weak_ptr<DisplayObject> weak = content;
  scroller.setContent(content, [weak] {
    const auto c = weak.lock();
    return c ? c->height() : 0.0;
  });
  TouchScroller* s = &scroller;
  content->addEventListener(EventType::Press, key, [s](Event& e) {
    if (!s->dragging()) s->press(e.stagePoint.x, e.stagePoint.y);
  });
  Stage* stage = content->stage();
  if (stage == nullptr) return false;
  // The stage outlives the list: its listeners end with `alive`.
  stage->removeEventListener(EventType::PointerMove, key);
  stage->removeEventListener(EventType::Release, key);
  // `alive` is tested before `s` is touched, since `s` is a plain pointer that does not keep the
  // scroller alive.
  stage->addEventListener(EventType::PointerMove, key, [s, alive](Event& e) {
    if (ownerAlive(alive) && s->dragging()) s->move(e.stagePoint.x, e.stagePoint.y);
  });
  stage->addEventListener(EventType::Release, key, [s, alive](Event&) {
    if (ownerAlive(alive) && s->dragging()) s->release();
  });
  return true;
}

}  // namespace bc

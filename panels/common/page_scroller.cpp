/*
 * Turns pointer events into calls on one `TouchScroller`, with the drag state deciding which
 * events count. The content must be on a stage before `attach` is called, and attaching again
 * first takes the listeners off the earlier stage.
 */
#include "panels/common/page_scroller.h"

#include "runtime/display/stage.h"
#include "runtime/log.h"

namespace bc {

PageScroller::PageScroller(Loop& loop, const ScrollerSettings& settings, std::string key)
    : scroller_(loop, settings), key_(std::move(key)) {}

PageScroller::~PageScroller() { detachStage(); }

void PageScroller::detachStage() {
  if (const auto stage = stage_.lock()) {
    stage->removeEventListener(EventType::PointerMove, key_);
    stage->removeEventListener(EventType::Release, key_);
  }
  stage_.reset();
}

bool PageScroller::attach(const DisplayObjectPtr& content) {
  detachStage();
  Stage* stage = content ? content->stage() : nullptr;
  if (stage == nullptr) {
    log::warn(key_ + ": the content is off the stage and follows no drag");
    return false;
  }
  const bool horizontal = scroller_.settings().axis == ScrollAxis::Horizontal;
  std::weak_ptr<DisplayObject> weak = content;
  // Measured whenever the scroller asks, so a changed size is picked up; content that is gone
  // counts as 0.
  scroller_.setContent(content, [weak, horizontal] {
    const auto c = weak.lock();
    return c ? (horizontal ? c->width() : c->height()) : 0.0;
  });
  TouchScroller* s = &scroller_;
  // The listeners do nothing once the scroller is gone, whether or not the stage could be told.
  const Owner alive = lifetime_.owner();
  content->addEventListener(EventType::Press, key_, [s, alive](Event& e) {
    // A second press during a drag is ignored, so the running drag keeps its starting point.
    if (ownerAlive(alive) && !s->dragging()) s->press(e.stagePoint.x, e.stagePoint.y);
  });
  stage->addEventListener(EventType::PointerMove, key_, [s, alive](Event& e) {
    if (ownerAlive(alive) && s->dragging()) s->move(e.stagePoint.x, e.stagePoint.y);
  });
  stage->addEventListener(EventType::Release, key_, [s, alive](Event&) {
    if (ownerAlive(alive) && s->dragging()) s->release();
  });
  // Held weakly, so the destructor copes with a stage that went first.
  stage_ = stage->weak_from_this();
  return true;
}

}  // namespace bc

// A touch scroller over the content of a panel page, wired as a player drags it: a press on the
// content starts a drag, a move anywhere on the stage continues it and a release anywhere on the
// stage lets it glide. The stage's listeners end with the scroller, so a page that is left keeps
// nothing behind on the stage.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/lifetime.h"
#include "runtime/scroller/touch_scroller.h"

namespace bc {

class PageScroller {
 public:
  PageScroller(Loop& loop, const ScrollerSettings& settings, std::string key);
  ~PageScroller();
  PageScroller(const PageScroller&) = delete;
  PageScroller& operator=(const PageScroller&) = delete;

  // Gives the scroller `content`, which must be on the stage; false (logged) when it is not.
  bool attach(const DisplayObjectPtr& content);
  TouchScroller& scroller() { return scroller_; }
  const TouchScroller& scroller() const { return scroller_; }

 private:
  void detachStage();

  TouchScroller scroller_;
  std::string key_;
  std::weak_ptr<DisplayObject> stage_;
  Lifetime lifetime_;
};

}  // namespace bc

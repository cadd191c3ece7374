#include "panels/story/story_page.h"

#include "panels/shell_access.h"
#include "runtime/log.h"

namespace bc {

void StoryPage::onSymbolApplied() {
  addFrameScript(1, [this] { firstFrame(); });
}

void StoryPage::firstFrame() {
  ShellAccess* shell = shellOf(*this);
  DisplayObject* content = childByName("mcContent");
  if (shell == nullptr || content == nullptr) {
    log::warn("story page: no shell or no content to scroll");
    return;
  }
  // Vertical, an exponential glide of 0.8 s, a hold area of 10 px, not sticky, from the top.
  ScrollerSettings s = DefaultScrollerSettings();
  s.boundsWidth = kWindowWidth;
  s.boundsHeight = kWindowHeight;
  scroller_ = std::make_unique<PageScroller>(shell->loop(), s, "story_scroll");
  scroller_->attach(content->shared_from_this());
}

}  // namespace bc

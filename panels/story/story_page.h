// The story page `story_panel_mc` (screen "hintPPage"): how to play and the story, its content
// `mcContent` scrolled by a drag. The shell wires its buttons `back_btn` and `mcContent.Contact_us`.
#pragma once

#include <memory>

#include "panels/common/page_scroller.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class StoryPage : public MovieClip {
 public:
  // The height of the page's window onto its content, below its header, down to the foot of the stage.
  static constexpr double kWindowWidth = 560;
  static constexpr double kWindowHeight = 396;

  const TouchScroller* scroller() const { return scroller_ ? &scroller_->scroller() : nullptr; }

 protected:
  void onSymbolApplied() override;

 private:
  void firstFrame();
  std::unique_ptr<PageScroller> scroller_;
};

}  // namespace bc

// The container of the puzzle-skip dialog: its frame 1 stops and its frame 2 sends it straight
// back to frame 1, so the dialog `mcSkipPuzzle` (placed on both frames) is what is shown.
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class mcSkipPuzzleContainer_mc : public MovieClip {
 protected:
  void onSymbolApplied() override {
    addFrameScript(2, [this] { gotoAndStop(1); });
  }
};

}  // namespace bc

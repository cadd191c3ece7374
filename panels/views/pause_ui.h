// The pause overlay `PauseUI`, placed hidden on a level's engine clip.
//
// Frame 1 is the idle overlay (nothing drawn, nothing to tap); frame 2 covers the level with the
// button `MC`. The settings panel's pause shows frame 2 on top; a press on the overlay there
// returns it to frame 1, plays "soundBg" through the level's effect player and lets the level
// clock run again.
#pragma once

#include "runtime/display/movie_clip.h"

namespace bc {

class PauseUI : public MovieClip {
 public:
  // Visible, on top of its parent, on frame 2.
  void showPaused();
  void resume();
  bool paused() const { return currentFrame() == 2; }

 protected:
  void onSymbolApplied() override;
};

}  // namespace bc

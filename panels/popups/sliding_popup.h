// The shell's sliding popups (the message popup and the rating prompt). They wait at x 0, y 0 of
// their holder, which the layout keeps out of view, and come into view by sliding to y 584 in
// 0.3 s; hiding one makes it invisible and puts it back at x 0, y 0.
//
// Each popup wires its own buttons for the frame it shows, both when that frame is entered and
// when the shell shows the popup again on the frame it already stands on (a goto to the frame
// shown runs no script), so a button that unwired itself on its last tap works again.
#pragma once

#include "runtime/display/movie_clip.h"
#include "runtime/tween/tween.h"

namespace bc {

class TweenEngine;

class SlidingPopup : public MovieClip {
 public:
  static constexpr double kShownY = 584;
  static constexpr double kSlideSeconds = 0.3;

  // Sends the popup to `frame`, shows it and slides it into view.
  void showOnFrame(int frame, TweenEngine& tweens);
  // Invisible and back at x 0, y 0; a slide still running stops.
  void hide();

 protected:
  void onSymbolApplied() override;
  // Wires the buttons of `frame` that the popup itself handles; wiring twice is harmless.
  virtual void wireFrame(int frame) = 0;

 private:
  TweenHandle slide_;
};

}  // namespace bc

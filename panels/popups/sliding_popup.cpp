/*
 * Shows a popup by sliding it along y and hides it by resetting it, while the subclass wires the
 * buttons of each frame.
 */
#include "panels/popups/sliding_popup.h"

#include "runtime/tween/tween_engine.h"

namespace bc {

void SlidingPopup::onSymbolApplied() {
  for (int frame = 1; frame <= totalFrames(); ++frame) {
    addFrameScript(frame, [this, frame] { wireFrame(frame); });
  }
}

void SlidingPopup::showOnFrame(int frame, TweenEngine& tweens) {
  gotoAndStop(frame);
  wireFrame(currentFrame());
  setVisible(true);
  slide_.kill();
  slide_ = tweens.to(shared_from_this(), kSlideSeconds, {{Prop::Y, kShownY}}, Ease::Default, {}, owner());
}

void SlidingPopup::hide() {
  // A slide left running would move y away from the 0 set below.
  slide_.kill();
  setVisible(false);
  setX(0);
  setY(0);
}

}  // namespace bc

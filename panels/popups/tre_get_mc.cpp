/*
 * Presents an awarded chest and puts it away again. showChest picks the chest's frame, hides the
 * glow and starts the tween whose completion reveals the glow and calls arrived; closeTapped stops
 * that tween and resets the chest's height for the next award.
 */
#include "panels/popups/tre_get_mc.h"

#include <algorithm>
#include <memory>

#include "panels/popups/button_wiring.h"
#include "panels/shell_access.h"
#include "progress/shell_state.h"
#include "runtime/log.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

void TreGet_mc::onSymbolApplied() {
  addFrameScript(1, [this] {
    wireClick(*this, "close_btn", [this](Event&) { closeTapped(); });
  });
}

void TreGet_mc::showChest(int kind, TweenEngine& tweens, std::function<void()> arrived) {
  setVisible(true);
  DisplayObjectPtr box = childPtrByName("Box");
  DisplayObject* ray = childByName("ray");
  if (ray != nullptr) ray->setVisible(false);
  if (!box) {
    log::warn("TreGet_mc: no Box to show the chest in");
    if (ray != nullptr) ray->setVisible(true);
    // With no chest to move, arrived runs at once, so a caller waiting on it still continues.
    if (arrived) arrived();
    return;
  }
  if (MovieClip* chest = box->asMovieClip()) {
    // A kind of 0 shows frame 1 and a kind of 7 shows frame 4.
    chest->gotoAndStop(std::clamp(kind, 1, 4));
    if (MovieClip* lid = chest->child<MovieClip>("mc")) lid->gotoAndStop(1);
  }
  box->setVisible(true);
  boxTween_.kill();
  // The completion callback holds the glow weakly: it neither keeps the object alive nor touches
  // it once it is gone.
  std::weak_ptr<DisplayObject> weakRay = ray != nullptr ? ray->weak_from_this() : std::weak_ptr<DisplayObject>{};
  boxTween_ = tweens.to(box, kBoxSeconds, {{Prop::Y, kBoxShownY}, {Prop::ScaleX, kBoxShownScale}, {Prop::ScaleY, kBoxShownScale}},
                        Ease::Default,
                        [weakRay, arrived = std::move(arrived)] {
                          if (auto shownRay = weakRay.lock()) shownRay->setVisible(true);
                          if (arrived) arrived();
                        },
                        owner());
}

void TreGet_mc::closeTapped() {
  // Stopped first, or the tween could pull the chest away from the y 0 set below.
  boxTween_.kill();
  setVisible(false);
  if (DisplayObject* box = childByName("Box")) box->setY(0);
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) {
    log::warn("TreGet_mc: no shell to play the clap");
    return;
  }
  if (!shell->state().levelComplete1) shell->Playsound1("clap");
}

}  // namespace bc

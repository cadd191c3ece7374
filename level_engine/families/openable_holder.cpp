/*
 * Opens on one tap and offers its item on the last frame, whichever way that frame is reached: by
 * playing, by a jump, or at once when the flag is already set.
 */
#include "level_engine/families/openable_holder.h"

namespace bc {

void OpenableHolder::readRow(RowReader& row) {
  flag_ = row.requiredText("flag");
  target_ = row.text("target");
  item_ = row.offer("item");
  keepListener_ = row.boolean("keepListener");
  // 0 is no valid frame, so it can stand for "play on" and skips the frame check.
  const FrameRef from = row.frame("playFrom", 0);
  if (from == FrameRef(std::string("last"))) {
    playFrom_ = -1;
  } else if (from != FrameRef(0)) {
    playFrom_ = frameOf(row, "playFrom", from);
  }
  if (totalFrames() < 2) row.refuse("frames", "a holder needs a closed and an open frame");
  bindFrame(totalFrames());
}

void OpenableHolder::frameEntered(int frame) {
  if (frame == totalFrames()) {
    stop();
    offer(item_);
    return;
  }
  if (frame != 1) return;
  stop();
  if (flag(flag_)) {
    // The offer is made by the last frame's own script, not here.
    gotoAndStop(totalFrames());
    return;
  }
  if (DisplayObject* target = part(target_)) {
    target->setHandCursor(true);
    target->addEventListener(EventType::Click, "fun1", [this](Event&) { fun1(); });
  }
}

void OpenableHolder::fun1() {
  if (inert()) return;
  if (!keepListener_) {
    if (DisplayObject* target = part(target_)) {
      target->removeEventListener(EventType::Click, "fun1");
      target->setHandCursor(false);
    }
  }
  // Set before the animation, so a player who leaves midway finds the holder open next time.
  setFlag(flag_);
  if (playFrom_ < 0) {
    gotoAndStop(totalFrames());
  } else if (playFrom_ > 0) {
    gotoAndPlay(playFrom_);
  } else {
    play();
  }
}

}  // namespace bc

/*
 * Shows a reward object closed or open by one flag: entering frame 1 tests the flag and jumps to
 * the last frame if it is set, and entering that frame offers the reward.
 */
#include "level_engine/families/reward_holder.h"

namespace bc {

void RewardHolder::readRow(RowReader& row) {
  flag_ = row.requiredText("flag");
  reward_ = row.offer("reward");
  inputOn_ = row.boolean("inputOn", true);
  hidesWhenTaken_ = row.texts("hidesWhenTaken");
  if (totalFrames() < 2) row.refuse("frames", "a holder needs a closed and an open frame");
  bindFrame(totalFrames());
}

void RewardHolder::frameEntered(int frame) {
  if (frame == 1) {
    stop();
    if (flag(flag_)) gotoAndStop(totalFrames());
    return;
  }
  if (frame != totalFrames()) return;
  stop();
  if (inputOn_) inputOn();
  offer(reward_, hidesWhenTaken_);
}

}  // namespace bc

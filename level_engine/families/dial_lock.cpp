/*
 * Runs a lock from its table row: the row is checked against the clip's own children, entering
 * frame 1 either resets the dials or goes to the open state, taps step the dials, and the check
 * compares them with the targets. The solved flag decides which state a showing gets, while the
 * current faces live only in the dial clips' frames. Input switching, item removal and the reward
 * hang on frame entries, so they happen as the opening reaches those frames.
 */
#include "level_engine/families/dial_lock.h"

#include "level_engine/game_mc.h"
#include "runtime/log.h"

namespace bc {

void DialLock::readRow(RowReader& row) {
  for (std::int32_t t : row.integers("dials")) targets_.push_back(t);
  if (targets_.empty()) row.refuse("dials", "must give the target face of each dial");
  for (int t : targets_) {
    if (t < 1) row.refuse("dials", "holds a face below 1");
  }
  clue_ = row.requiredText("clue");
  solved_ = row.requiredText("solved");
  button_ = row.text("button");
  hint_ = row.text("hint");
  lockFrom_ = row.integer("lockFrom", 2);
  remove_ = row.integers("remove");
  atLock_ = row.text("at", "end") == "lock";
  reward_ = row.offer("reward");
  dialSound_ = row.boolean("dialSound", true);
  clueAtEntry_ = row.text("clueAt", "test") == "entry";
  wrapBeforeLast_ = row.text("wrap", "last") == "beforeLast";
  dialHolder_ = row.text("dialHolder");
  jumps_ = row.text("opens", "play") == "jump";
  wiresButton_ = row.boolean("wiresButton");
  if (wiresButton_ && button_.empty()) row.refuse("wiresButton", "needs the lock's \"button\"");
  if (totalFrames() < 2) row.refuse("frames", "a lock needs an opening after its frame 1");
  if (lockFrom_ != 0 && (lockFrom_ < 2 || lockFrom_ > totalFrames())) {
    row.refuse("lockFrom", "must be a frame of the opening (or 0: input stays on)");
  }
  if (!row.ok()) return;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    MovieClip* d = dial(i);
    if (d == nullptr) {
      row.refuse("dials", "names dial q" + std::to_string(i + 1) + ", which the lock does not have");
    } else if (d->totalFrames() < targets_[i] + (wrapBeforeLast_ ? 1 : 0)) {
      row.refuse("dials", "asks dial q" + std::to_string(i + 1) + " for a face it cannot show");
    }
  }
  if (lockFrom_ != 0) bindFrame(lockFrom_);
  bindFrame(totalFrames());
}

// Looks the dial up afresh on each call, with i counting from 0, so 0 finds "q1". The result is
// null when the holder or the child is absent or is no movie clip, so callers test it.
MovieClip* DialLock::dial(std::size_t i) {
  const DisplayContainer* holder = this;
  if (!dialHolder_.empty()) {
    const DisplayObject* h = childByName(dialHolder_);
    holder = h != nullptr ? h->asContainer() : nullptr;
  }
  DisplayObject* d = holder != nullptr ? holder->childByName("q" + std::to_string(i + 1)) : nullptr;
  return d != nullptr ? d->asMovieClip() : nullptr;
}

int DialLock::face(int k) {
  MovieClip* d = k >= 1 ? dial(static_cast<std::size_t>(k - 1)) : nullptr;
  return d != nullptr ? d->currentFrame() : 0;
}

void DialLock::frameEntered(int frame) {
  if (frame == 1) {
    stop();
    // Comes before the return for a solved lock, so that an open lock's button is set to its open
    // look too.
    if (wiresButton_) wireButton(flag(solved_));
    if (flag(solved_)) {
      gotoAndStop(totalFrames());
      return;
    }
    const bool turns = !clueAtEntry_ || flag(clue_);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      MovieClip* d = dial(i);
      if (d == nullptr) continue;
      d->gotoAndStop(1);
      d->setHandCursor(true);
      if (turns) d->addEventListener(EventType::Click, "clickFun1", [this, i](Event&) { clickFun1(i); });
    }
    return;
  }
  // This block and the next can both run: in a two-frame lock with lockFrom 2, input goes off and
  // straight back on.
  if (frame == lockFrom_ && lockFrom_ != 0) {
    inputOff();
    if (atLock_) spend();
  }
  if (frame == totalFrames()) {
    stop();
    if (lockFrom_ != 0) inputOn();
    if (!atLock_) spend();
    offer(reward_);
  }
}

void DialLock::spend() {
  hideHint(hint_);
  removeItems(remove_);
}

void DialLock::wireButton(bool open) {
  auto* b = dynamic_cast<MovieClip*>(childAtPath(*engine(), button_));
  if (b == nullptr) {
    log::warn("families: the lock '" + symbolName() + "' finds no button '" + button_ + "' on the engine clip");
    return;
  }
  // Removed first so that repeated showings do not stack listeners, and so that an open lock's
  // button keeps none.
  b->removeEventListener(EventType::Click, "lockFun");
  b->gotoAndStop(open ? 2 : 1);
  b->setHandCursor(!open);
  if (open) return;
  b->addEventListener(EventType::Click, "lockFun", [this](Event&) {
    if (inert()) return;
    engine()->playsound("arrowsnd");
    checkfun2();
  });
}

void DialLock::clickFun1(std::size_t i) {
  MovieClip* d = dial(i);
  if (d == nullptr || inert()) return;
  if (dialSound_) engine()->playsound("arrowsnd");
  int next = d->currentFrame() + 1;
  // On a dial of 5 frames, a tap at face 4 gives next = 5, which is shown by default but becomes 1
  // under "beforeLast".
  if (next > d->totalFrames() || (wrapBeforeLast_ && next == d->totalFrames())) next = 1;
  d->gotoAndStop(next);
}

// Acts only on an unsolved lock resting on frame 1, so a press during the opening cannot restart
// it. One missing or wrong dial ends the check before anything changes.
void DialLock::checkfun2() {
  // A lock whose dials turn only once the clue is found asks the dials alone.
  if (inert() || currentFrame() != 1 || flag(solved_) || (!clueAtEntry_ && !flag(clue_))) return;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    MovieClip* d = dial(i);
    if (d == nullptr || d->currentFrame() != targets_[i]) return;
  }
  // Set before the opening starts, so entering frame 1 again goes to the open state even if the
  // opening was cut short.
  setFlag(solved_);
  if (wiresButton_) {
    wireButton(true);
  } else if (!button_.empty()) {
    if (DisplayObject* b = childAtPath(*engine(), button_); b != nullptr && b->asMovieClip() != nullptr) {
      b->asMovieClip()->gotoAndStop(2);
    }
  }
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (MovieClip* d = dial(i)) {
      d->removeEventListener(EventType::Click, "clickFun1");
      d->setHandCursor(false);
    }
  }
  if (jumps_) {
    gotoAndStop(totalFrames());
  } else {
    gotoAndPlay(2);
  }
}

}  // namespace bc

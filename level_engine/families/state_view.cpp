/*
 * Picks the frame of a tapless picture from level flags. The choice is made on frame 1; the last
 * frame and loopEnd_ only decide whether a running clip stops or starts over. The child rules are
 * applied first on each frame handled here.
 */
#include "level_engine/families/state_view.h"

namespace bc {

void StateView::readRow(RowReader& row) {
  for (RowReader& c : row.records("children")) {
    children_.push_back({c.requiredText("name"), c.condition("shownWhile"), c.integer("item")});
  }
  hasEnd_ = row.has("endWhen");
  endWhen_ = row.condition("endWhen");
  loops_ = row.boolean("loops");
  if (row.has("loopEnd")) loopEnd_ = frameOf(row, "loopEnd", row.integer("loopEnd"));
  for (RowReader& st : row.records("states")) {
    states_.push_back({frameOf(st, "frame", st.frame("frame", 0)), st.condition("when")});
  }
  if (hasEnd_ && !states_.empty()) row.refuse("states", "cannot be given with \"endWhen\"");
  if (hasEnd_ && totalFrames() < 2) row.refuse("endWhen", "needs a clip with a last frame after frame 1");
  if (hasEnd_) bindFrame(totalFrames());
  if (loopEnd_ > 1) bindFrame(loopEnd_);
}

void StateView::showChildren() {
  for (const ChildRule& rule : children_) {
    DisplayObject* c = childByName(rule.name);
    if (c == nullptr) continue;
    c->setVisible(holds(rule.shownWhile));
    if (MovieClip* picture = c->asMovieClip(); picture != nullptr && rule.item > 0) picture->gotoAndStop(rule.item);
  }
}

void StateView::frameEntered(int frame) {
  showChildren();
  if (frame == 1) {
    // Later entries overwrite earlier ones: if entries for frames 5 and 9 both hold, in that
    // order, the clip stands on 9. A result of 1 falls through to the tests below.
    int step = 1;
    for (const StepRule& rule : states_) {
      if (holds(rule.when)) step = rule.frame;
    }
    if (step > 1) {
      gotoAndStop(step);
    } else if (hasEnd_ && holds(endWhen_)) {
      gotoAndStop(totalFrames());
    } else if (loops_) {
      play();
    } else {
      stop();
    }
    return;
  }
  if (hasEnd_ && frame == totalFrames()) {
    // A looping view passes its last frame only when no "loopEnd" keeps it out.
    if (holds(endWhen_) || !loops_) stop();
    return;
  }
  // Going back through frame 1 tests the flags again, so a running loop can end once endWhen_
  // holds.
  if (frame == loopEnd_ && loops_) gotoAndPlay(1);
}

}  // namespace bc

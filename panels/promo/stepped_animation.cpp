/*
 * Runs an animation that halts at set frames and advances on button presses. The base class
 * installs the frame scripts from the subclass's rules; a press first goes to stepByLabel, and
 * only if that returns false does the clip move one frame. Reaching the last frame hides it and
 * calls ended, which saves a seen flag and then tells the shell.
 */
#include "panels/promo/stepped_animation.h"

#include "panels/shell_access.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/log.h"

namespace bc {
namespace {

void markSeen(ShellAccess& shell, bool ShellState::*flag, const char* key) {
  ShellState& state = shell.state();
  // The flag is set in memory first, so it holds for this session even if writing or saving fails.
  state.*flag = true;
  if (Status put = writeKey(state, SaveRecord::PlayerState, key); !put) log::error(put.error());
  if (Status saved = shell.SaveData(); !saved) log::warn(std::string(key) + " not saved: " + saved.error());
}

}  // namespace

void SteppedAnimation::onSymbolApplied() {
  const Rules& r = rules();
  addFrameScript(r.firstStop, [this] {
    stop();
    stepping_ = true;
    // The button is placed from the first stop on; the same one stays to the last frame.
    if (DisplayObject* next = childByName("NextBtn")) {
      next->setHandCursor(true);
      next->addEventListener(EventType::Press, "NextBtn", [this](Event&) { nextPressed(); });
    }
  });
  for (int frame : r.stops) addFrameScript(frame, [this] { stop(); });
  addFrameScript(r.lastFrame, [this] {
    stop();
    setVisible(false);
    // Kept last because the shell drops the animation in response to ended.
    if (ShellAccess* shell = shellOf(*this)) ended(*shell);
  });
}

void SteppedAnimation::nextPressed() {
  if (!stepping_) return;
  if (!stepByLabel(currentLabel())) stepOneFrame();
}

void SteppedAnimation::stepOneFrame() {
  if (currentFrame() < totalFrames()) gotoAndStop(currentFrame() + 1);
}

// ---- the first-run intro ----

const SteppedAnimation::Rules& FirstRunIntro::rules() const {
  static const Rules r{54, {56, 64}, 82};
  return r;
}

bool FirstRunIntro::stepByLabel(const std::string& label) {
  if (label == "a1") {
    gotoAndStop("a2");
    return true;
  }
  // Returning true on "a3" uses up the press, so the default one-frame step does not run.
  return label == "a3";  // the intro ends only through its last frame or the skip button
}

void FirstRunIntro::ended(ShellAccess& shell) {
  markSeen(shell, &ShellState::TutorialVar, "TutorialVar");
  shell.introEnded();
}

// ---- the promotion after the first map ----

const SteppedAnimation::Rules& MapPromotion::rules() const {
  static const Rules r{12, {}, 259};
  return r;
}

bool MapPromotion::stepByLabel(const std::string& label) {
  if (label != "a2") return false;
  // These rules list no stop after frame 12, so none of them halts the clip again before frame
  // 259.
  gotoAndPlay("a2");
  return true;
}

void MapPromotion::ended(ShellAccess& shell) {
  markSeen(shell, &ShellState::PromoSkipVar, "PromoSkipVar");
  shell.promotionEnded();
}

}  // namespace bc

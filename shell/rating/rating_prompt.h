// The rating prompt's flow on the shell's side: which face of the prompt `RateMc` (a `Rate_us`)
// comes up when, the milestone face's two buttons, and the store's rating page.
//
// The level map's entry makes a new prompt in the holder `RateMc1` on every visit; the holder also
// stands on the level screen, so the milestone face shown over a level's completion screen is the
// prompt of the last map visit. Every face slides in from 0,0 of the holder to y 584 in 0.3 s.
//
// | operation         | face | also                                                        |
// |-------------------|------|-------------------------------------------------------------|
// | `RatePanelAppear` | 1    | `PromoSkipVar1` true, saved: the map asks no more            |
// | `RateApp`         | 2    |                                                              |
// | `CloseRatepanel`  | 3    |                                                              |
// | `RateAppearIn5`   | 4    | `RateConfirm` true, saved; wires `yes_btn3` and `NotReally3` |
//
// The milestone face: `yes_btn3` (`RateAppIn5`) sends the rating event of the current level, marks
// the player as having answered (`NotRated`, saved) and opens the rating page; `NotReally3`
// (`NothanksFun`) only marks the answer. Each unwires itself and hides the prompt first, and wiring
// a face shown again leaves each button wired once. `RemainLater` is the prompt's own: it hides.
// Without a prompt on screen a face is logged and not shown; the flags are set all the same.
#pragma once

namespace bc {

class GameShell;
class SlidingPopup;

class RatingPrompt {
 public:
  static constexpr int kAskFrame = 1;
  static constexpr int kRateFrame = 2;
  static constexpr int kLaterFrame = 3;
  static constexpr int kMilestoneFrame = 4;

  explicit RatingPrompt(GameShell& shell) : shell_(shell) {}

  void RatePanelAppear();
  void RateApp();
  void CloseRatepanel();
  void RateAppearIn5();
  void NothanksFun();
  void RateAppIn5();
  // Opens the store's rating page when the rating service is supported; otherwise nothing.
  void Ratingfun1();

 private:
  SlidingPopup* show(int frame);
  void answered();

  GameShell& shell_;
};

}  // namespace bc

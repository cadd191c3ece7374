/*
 * Brings up one face of the rating prompt at a time and records what the player did with it. The
 * face operations go through show(), which looks the prompt up in `RateMc` on each call, so no
 * pointer to it is kept here. Flags are set and saved before a face is shown, so they hold even
 * when there is no prompt on stage. Both buttons of the milestone face end in answered().
 */
#include "shell/rating/rating_prompt.h"

#include <string>

#include "economy/record_writes.h"
#include "panels/popups/button_wiring.h"
#include "panels/popups/sliding_popup.h"
#include "runtime/log.h"
#include "shell/platform/shell_analytics.h"
#include "services/rating/rating.h"
#include "shell/game_shell.h"

namespace bc {

namespace {

constexpr const char* kRateButton = "yes_btn3";
constexpr const char* kNoThanksButton = "NotReally3";

// A failed save is only logged: the flag stays set in memory and the flow goes on.
void save(GameShell& shell, const char* what) {
  if (Status s = shell.SaveData(); !s) log::warn(std::string("rating: ") + what + " not saved: " + s.error());
}

}  // namespace

SlidingPopup* RatingPrompt::show(int frame) {
  // The cast gives null for an empty `RateMc` as well as for a clip of another class; the stage
  // test turns down a prompt that is held but not on display.
  auto* prompt = dynamic_cast<SlidingPopup*>(shell_.screens().RateMc.get());
  if (prompt == nullptr || prompt->stage() == nullptr) {
    log::info("rating: face " + std::to_string(frame) + " not shown: no rating prompt on screen");
    return nullptr;
  }
  prompt->showOnFrame(frame, shell_.tweens());
  return prompt;
}

void RatingPrompt::RatePanelAppear() {
  ShellState& state = shell_.state();
  state.PromoSkipVar1 = true;
  noteKey(state, SaveRecord::PlayerState, "PromoSkipVar1");
  save(shell_, "the rating prompt seen");
  show(kAskFrame);
}

void RatingPrompt::RateApp() { show(kRateFrame); }

void RatingPrompt::CloseRatepanel() { show(kLaterFrame); }

void RatingPrompt::RateAppearIn5() {
  ShellState& state = shell_.state();
  // Kept in the record only: nothing reads it back.
  if (!state.sharedobj3) state.sharedobj3 = makeRecord();
  state.sharedobj3->set("RateConfirm", Value(true));
  save(shell_, "the milestone prompt shown");
  SlidingPopup* prompt = show(kMilestoneFrame);
  if (prompt == nullptr) return;
  wireClick(*prompt, kNoThanksButton, [this](Event&) { NothanksFun(); });
  wireClick(*prompt, kRateButton, [this](Event&) { RateAppIn5(); });
}

void RatingPrompt::NothanksFun() {
  if (auto* prompt = dynamic_cast<SlidingPopup*>(shell_.screens().RateMc.get())) {
    unwireClick(*prompt, kNoThanksButton);
    prompt->hide();
  }
  answered();
}

void RatingPrompt::RateAppIn5() {
  shell_.analytics().GAnalytics_RateMe(shell_.state().ssst);
  if (auto* prompt = dynamic_cast<SlidingPopup*>(shell_.screens().RateMc.get())) {
    unwireClick(*prompt, kRateButton);
    prompt->hide();
  }
  answered();
  // The page opens last, once the save of the answer has been tried, so leaving for the store does
  // not come before it.
  Ratingfun1();
}

void RatingPrompt::Ratingfun1() {
  services::RatingService* rating = shell_.context().services.rating;
  if (rating == nullptr || !rating->isSupported()) return;
  rating->openRatingPage();
}

// The player has answered for good: no prompt of any kind comes again.
void RatingPrompt::answered() {
  ShellState& state = shell_.state();
  state.NotRated = true;
  noteKey(state, SaveRecord::PlayerState, "NotRated");
  save(shell_, "the answer to the rating prompt");
}

}  // namespace bc

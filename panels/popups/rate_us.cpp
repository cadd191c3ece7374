/*
 * Routes each tap on the rating prompt from a row of kButtons to one action. wireFrame attaches
 * the rows of the frame being shown, and tapped detaches the button, hides the prompt and then
 * calls the shell.
 */
#include "panels/popups/rate_us.h"

#include <string>

#include "panels/popups/button_wiring.h"
#include "panels/shell_access.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/log.h"

namespace bc {

void Rate_us::wireFrame(int frame) {
  for (const Button& button : kButtons) {
    if (button.frame != frame) continue;
    // The captured reference outlives this loop because kButtons has static storage.
    wireClick(*this, button.name, [this, &button](Event&) { tapped(button); });
  }
}

void Rate_us::tapped(const Button& button) {
  unwireClick(*this, button.name);
  // Hiding has to come before the action: RateApp and CloseRatepanel bring this same prompt back
  // on frame 2 or 3, and a later hide would put that away.
  hide();
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) {
    log::warn("Rate_us: no shell for " + std::string(button.name));
    return;
  }
  switch (button.action) {
    case Action::ShowAsk: shell->RateApp(); break;
    case Action::ShowLater: shell->CloseRatepanel(); break;
    case Action::Rate: rate(*shell); break;
    case Action::HideOnly: break;
  }
}

void Rate_us::rate(ShellAccess& shell) {
  ShellState& state = shell.state();
  state.NotRated = true;
  // Saved with the player-state record, which holds the flag; a lost flag would ask again.
  if (Status put = writeKey(state, SaveRecord::PlayerState, "NotRated"); !put) {
    log::error("Rate_us: " + put.error());
  }
  // A failed save is only logged; the rating page opens regardless.
  if (Status saved = shell.SaveData(); !saved) {
    log::warn("Rate_us: the agreement to rate was not saved: " + saved.error());
  }
  shell.Ratingfun1();
}

}  // namespace bc

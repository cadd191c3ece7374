/*
 * Fills the holders on the outer clip with fresh hidden dialogs and hands the new clips to the
 * shell and its economy, so that both refer to what is on display. One helper does the making and
 * placing; the two public functions differ in which dialogs they make.
 */
#include "shell/title/title_dialogs.h"

#include <string>

#include "panels/popups/mission_mc.h"
#include "panels/popups/tre_get_mc.h"
#include "runtime/log.h"
#include "shell/game_shell.h"

namespace bc {

namespace {

// A new instance of `className` alone in the holder `holder`, hidden, on `frame` (0: as made).
MovieClipPtr makeInto(GameShell& shell, const char* className, const char* holder, int frame) {
  // Holder and clip are both checked before the holder is emptied, so a failure logs an error,
  // returns null and leaves the earlier instance where it was.
  DisplayObject* at = shell.childByName(holder);
  DisplayContainer* into = at != nullptr ? at->asContainer() : nullptr;
  if (into == nullptr) {
    log::error(std::string("title: no holder ") + holder + " for " + className);
    return nullptr;
  }
  Result<DisplayObjectPtr> made = shell.getClass(className);
  MovieClipPtr clip = made ? std::dynamic_pointer_cast<MovieClip>(*made) : nullptr;
  if (!clip) {
    log::error(std::string("title: no ") + className + ": " + (made ? "not a clip" : made.error()));
    return nullptr;
  }
  into->removeAllChildren();
  into->addChild(clip);
  // Frame 0 means no jump: the clip stays as it was made.
  if (frame > 0) clip->gotoAndStop(frame);
  clip->setVisible(false);
  return clip;
}

}  // namespace

void makeEarnPanel(GameShell& shell) {
  shell.economy().earn.adopt(makeInto(shell, "earncoin_panel_mc", "earnmc1", 0));
}

void makeShellDialogs(GameShell& shell) {
  // The cast gives null if nothing was made or if the clip is of another class.
  shell.MissionGet = std::dynamic_pointer_cast<Mission_mc>(makeInto(shell, "Mission_mc", "misMc", 0));
  shell.TreGet = std::dynamic_pointer_cast<TreGet_mc>(makeInto(shell, "TreGet_mc", "tremc", 0));
  HelpDialogs dialogs;
  dialogs.mcSkiplevelContainer = makeInto(shell, "levelskip_mc", "Lskip", 2);
  dialogs.mcVideoPuzzleContainer = makeInto(shell, "mcVideoPuzzleContainer_mc", "Vmc1", 1);
  dialogs.mcSkipPuzzleContainer = makeInto(shell, "mcSkipPuzzleContainer_mc", "Smc1", 1);
  dialogs.mcWalkthrough = makeInto(shell, "mcWalkthrough_mc", "Wmc1", 1);
  dialogs.mcHintPuzzleContainer = makeInto(shell, "mcHintPuzzleContainer_mc", "Hmc1", 1);
  Economy& economy = shell.economy();
  // Handed over as one set, once all five have been tried.
  economy.help.adopt(std::move(dialogs));
  economy.pages.build(shell.context().settings.walkthroughBaseUrl);
}

}  // namespace bc

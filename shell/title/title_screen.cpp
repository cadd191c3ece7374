/*
 * Runs the title: `enter` builds a new panel, fills it from the shell's state and wires its
 * buttons, and the handlers then play the click sound and mostly move on to another screen. The
 * carousel's interval and the tweens belong to the current visit's lifetime, which is replaced on
 * each entry. Handlers that change the screen go through `leaveFor`, which stops the carousel
 * first. Parts are looked up by path on every use, so nothing here keeps a pointer into an earlier
 * panel.
 */
#include "shell/title/title_screen.h"

#include <string>

#include "economy/record_writes.h"
#include "panels/views/view_parts.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "shell/game_shell.h"
#include "shell/platform/games_board.h"
#include "shell/platform/network_watch.h"
#include "shell/platform/shell_analytics.h"
#include "shell/platform/social_share.h"
#include "shell/screens/screen_taps.h"
#include "shell/title/title_dialogs.h"

namespace bc {

namespace {

void setText(DisplayObject* part, std::string text) {
  if (auto* field = dynamic_cast<TextField*>(part)) field->setText(std::move(text));
}

// A list of one element counts as holding nothing: sizes 0 and 1 give false, size 2 gives true.
bool holdsFirst(const ListPtr& list) { return list && list->size() > 1; }

}  // namespace

TitleScreen::TitleScreen(GameShell& shell) : shell_(shell) {}

// Null while there is no panel, so callers must accept a missing part.
DisplayObject* TitleScreen::part(std::initializer_list<std::string_view> path) const {
  return Titlepanel ? partAt(*Titlepanel, path) : nullptr;
}

// Replacing the lifetime ends what the last visit registered under its owner, so `Mid` no longer
// names a live interval and is cleared with it.
void TitleScreen::leave() {
  visit_ = std::make_unique<Lifetime>();
  Mid = {};
}

// Starts with `leave` so that a second entry does not run two carousels, and so that `visit_`
// exists before its owner is used below.
void TitleScreen::enter() {
  leave();
  ShellState& state = shell_.state();
  setVisibleIfAny(shell_.childByName("OutMc"), true);
  // Has to come before `DisableFBShareBtn` further down, which changes the earn panel's
  // `mcFBShare`.
  makeEarnPanel(shell_);
  auto* holder = shell_.childByName("titlemc");
  DisplayContainer* into = holder ? holder->asContainer() : nullptr;
  Result<DisplayObjectPtr> made = shell_.getClass("title_panel_mc");
  Titlepanel = made ? std::dynamic_pointer_cast<MovieClip>(*made) : nullptr;
  // Without a panel or its holder the clip is stopped and the rest of the set-up, including the
  // wiring and the carousel, is skipped.
  if (!Titlepanel || into == nullptr) {
    log::error("title: no title panel: " + (made ? std::string("no clip in holder titlemc") : made.error()));
    shell_.stop();
    return;
  }
  into->removeAllChildren();
  into->addChild(Titlepanel);
  // The Next-button entry flag (`Goto46level`) lives until the next level load, which clears it.
  state.GameEnter = state.MenuVar = false;
  onClick("title", part({"get_news"}), "pull_news", [this] { pull_news(); });
  shell_.games().loadScores();
  shell_.stop();
  shell_.network().checkNetworkAvailable();
  makeShellDialogs(shell_);

  // The mark shows while the version in the state differs from the latest one known.
  setVisibleIfAny(part({"is_new"}), state.news_version != updated_news);
  setText(part({"Menu_mc", "ssst_txt"}), std::to_string(state.G_count));
  onClick("title", part({"Menu_mc", "share_btn"}), "fun", [this] { fun(); });
  onPress("title", part({"Menu_mc", "nameboard"}), "onclickprofile", [this] { onclickprofile(); });

  // 1 stands for an open menu and has to agree with the button's frame 2 and the open position set
  // next; `close_scroll` counts on from here.
  close_Count = 1;
  showFrame(part({"Menu_mc", "close_mc"}), 2);
  if (DisplayObject* menu = part({"Menu_mc"})) menu->setX(kMenuOpenX);
  onPress("title", part({"Menu_mc", "close_mc"}), "close_scroll", [this] { close_scroll(); });

  Mid = shell_.context().loop->setInterval(kCarouselMs, [this] { moreFun(); }, visit_->owner());
  // Positions count from 1, so the strip starts at `MArray[1]` and the first tick slides it to
  // `MArray[2]`.
  Mcount = 1;
  if (DisplayObject* strip = part({"moreGames", "Mc"})) strip->setX(MArray[1]);

  onPress("title", part({"Menu_mc", "Leadbtn"}), "showLeaderBoard", [this] { showLeaderBoard(); });
  FFun();
  onFirstPress("title", part({"setting_mc"}), "onclicksetting", [this] { onclicksetting(); });
  onPress("title", part({"Exit_btn"}), "buttonPressed1", [this] { shell_.buttonPressed1(); });
  onPress("title", part({"moreGames"}), "onclickmoreGames", [this] { onclickmoreGames(); });
  onFirstPress("title", part({"acieveMc"}), "onachieveww", [this] { onachieveww(); });
  onPress("title", part({"earnbtn"}), "onEarnFun2", [this] { onEarnFun2(); });

  DisplayObject* share = part({"FBShareBtn"});
  setVisibleIfAny(share, state.isFacebookAvaiable);
  // The click is wired only where sharing is available; otherwise the call below hides the button.
  if (state.isFacebookAvaiable) onClick("title", share, "shareFb", [this] { shareFb(); });
  DisableFBShareBtn();

  onFirstPress("title", part({"start_mc"}), "onclickstartFun", [this] { onclickstartFun(); });

  // The saved list is consulted only when the one in memory holds nothing, so progress made in
  // this run is not replaced by the save. A save without such a list changes nothing.
  if (!holdsFirst(state.Arr) && state.sharedobj3) {
    if (ListPtr saved = state.sharedobj3->get("Arr").asList()) state.Arr = saved;
  }
  showFrame(part({"Treasure_btn"}), holdsFirst(state.Arr) ? 2 : 1);
  onFirstPress("title", part({"Treasure_btn"}), "gotoTreasure", [this] { gotoTreasure(); });
}

// Shows the player's name and picture, with "Player" for an empty name and frame 1 for a picture
// number of 0 or less.
void TitleScreen::FFun() {
  const ShellState& state = shell_.state();
  setText(part({"Menu_mc", "nameboard", "name_txt"}), state.name_select.empty() ? "Player" : state.name_select);
  showFrame(part({"Menu_mc", "nameboard", "mc"}), state.frame_select > 0 ? state.frame_select : 1);
}

void TitleScreen::startMissions() { shell_.economy().missions.beginCycle(); }

// Clearing `Mid` makes a second call do nothing.
void TitleScreen::stopCarousel() {
  if (Mid.valid()) shell_.context().loop->cancel(Mid);
  Mid = {};
}

// The interval is cancelled before the new screen is shown, so no tick moves the strip behind it.
void TitleScreen::leaveFor(const char* label) {
  stopCarousel();
  shell_.showScreen(label);
}

void TitleScreen::onclickstartFun() {
  startMissions();
  shell_.btnSoundFun();
  // With `TutorialVar` set the promo screen is passed over.
  leaveFor(shell_.state().TutorialVar ? "gameselection1" : "Promo");
}

void TitleScreen::onachieveww() {
  startMissions();
  shell_.btnSoundFun();
  leaveFor("achieve");
  // The mission list `UIDaily` is shown on its frame 2 once it is built.
  if (auto list = shell_.missionList()) {
    list->setVisible(true);
    list->gotoAndStop(2);
  }
}

// Does not go through `leaveFor`, so the carousel is not stopped here.
void TitleScreen::onEarnFun2() {
  startMissions();
  shell_.btnSoundFun();
  shell_.gameearn_reset();
}

void TitleScreen::gotoTreasure() {
  shell_.btnSoundFun();
  leaveFor("TreasureBg");
}

void TitleScreen::shareFb() {
  shell_.btnSoundFun();
  shell_.postFun();
}

// Does nothing while sharing is available. The earn panel is changed whatever the screen, the
// title's own button only while the title is showing, since `Titlepanel` still points to the old
// panel after the title is left.
void TitleScreen::DisableFBShareBtn() {
  if (shell_.state().isFacebookAvaiable) return;
  showFrame(shell_.economy().earn.mcFBShare, 2);
  if (shell_.currentLabel() == "title1") setVisibleIfAny(part({"FBShareBtn"}), false);
}

void TitleScreen::pull_news() {
  // Counted before the network checks, so clicks that open no news are counted as well.
  shell_.analytics().GAnalytics_NewsClicked(shell_.state().ssst);
  NetworkWatch& network = shell_.network();
  // Without network support the click ends silently; with support but no connection the popup
  // appears and the title stays.
  if (!network.supported()) return;
  if (!network.reachable()) {
    network.showPopup(true);
    return;
  }
  shell_.btnSoundFun();
  showFrame(part({"is_new"}), 1);
  leaveFor("news");
}

void TitleScreen::onclickprofile() {
  shell_.btnSoundFun();
  leaveFor("profilepanel");
}

void TitleScreen::onclicksetting() {
  shell_.btnSoundFun();
  leaveFor("settingpanel");
}

void TitleScreen::close_scroll() {
  shell_.btnSoundFun();
  DisplayObject* menu = part({"Menu_mc"});
  if (menu == nullptr) return;
  // Toggles between 1 (open) and 0 (closed). From 1 the count goes to 2, which takes the other
  // branch, is reset to 0 and closes the menu; the next press gives 1 and opens it.
  ++close_Count;
  double x = kMenuOpenX;
  if (close_Count == 1) {
    showFrame(part({"Menu_mc", "close_mc"}), 2);
  } else {
    close_Count = 0;
    x = kMenuClosedX;
    showFrame(part({"Menu_mc", "close_mc"}), 1);
  }
  shell_.tweens().to(menu->shared_from_this(), kMenuSeconds, {{Prop::X, x}}, Ease::Default, {}, visit_->owner());
}

void TitleScreen::showLeaderBoard() { shell_.games().showLeaderBoard(); }

void TitleScreen::fun() {
  shell_.btnSoundFun();
  shell_.social().LinkShare();
}

void TitleScreen::onclickmoreGames() {
  shell_.btnSoundFun();
  shell_.openInBrowser(shell_.context().settings.makerGamesUrl);
}

void TitleScreen::moreFun() {
  ++Mcount;
  // Keeps the index into `MArray` from passing the last position.
  if (Mcount >= kCarouselPositions + 1) return;
  DisplayObject* strip = part({"moreGames", "Mc"});
  if (strip == nullptr) return;
  // The slide to the last position ends on the first, whose picture is the same.
  shell_.tweens().to(strip->shared_from_this(), kSlideSeconds, {{Prop::X, MArray[static_cast<std::size_t>(Mcount)]}},
                     Ease::Default, [this, strip] {
                       // Only the end of the slide to the last position jumps back. The jump and
                       // the count go together: with `Mcount` at 1 again, the next tick slides to
                       // position 2.
                       if (Mcount != kCarouselPositions) return;
                       strip->setX(MArray[1]);
                       Mcount = 1;
                     },
                     visit_->owner());
}

}  // namespace bc

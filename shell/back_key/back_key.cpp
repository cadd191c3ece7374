/*
 * Runs the exit panel and the idle and focus pauses around an attached level. Exit_count says
 * whether the panel is open and rate_count which face it last showed. Both pauses silence the
 * sound, raise the popup, set the pause flags of a level and save; continueFun takes them back.
 * init_fun has to run before the panel can appear, and wirePause before the popup's button or the
 * application's events have an effect. The level is looked up afresh through engine() each time,
 * since it may be absent.
 */
#include "shell/back_key/back_key.h"

#include <string>

#include "economy/record_writes.h"
#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "panels/views/view_parts.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/sound/sound_system.h"
#include "shell/game_shell.h"
#include "shell/level_host/level_session.h"
#include "shell/screens/screen_taps.h"

namespace bc {

namespace {

// Face k of the exit panel and the advert button it carries.
struct Face {
  // Child name of the button, looked up on this face's own frame of the panel.
  const char* button;
  void (BackKey::*install)();
};
// The order is that of the panel's frames: entry 0 belongs to frame 1, entry 2 to frame 3. A new
// face needs both an entry here and a frame there.
constexpr Face kFaces[] = {
    {"install_Gloam", &BackKey::inst_Gloam},
    {"install_Fenn", &BackKey::inst_Fenn},
    {"install_Umber", &BackKey::inst_Umber},
};
constexpr int kFaceCount = static_cast<int>(std::size(kFaces));

}  // namespace

BackKey::BackKey(GameShell& shell) : shell_(shell) {}

// Null also when a root is attached but has no engine clip yet, so callers test the result even
// after levelAttached().
GameMc* BackKey::engine() const {
  LevelRoot* root = shell_.levelSession().attachedRoot();
  return root ? root->gameMc : nullptr;
}

// These are labels of the level's engine clip, not of the shell. On them the pause overlay is left
// alone and continueFun does not resume the sound.
bool BackKey::outOfPlay(std::string_view label) {
  return label == "add" || label == "cong" || label == "start" || label == "inst";
}

void BackKey::init_fun() {
  auto* holder = shell_.childByName("extmc1");
  auto* into = holder ? holder->asContainer() : nullptr;
  Result<DisplayObjectPtr> made = shell_.getClass("exit_panel_mc");
  if (!made || into == nullptr) {
    log::error("shell: no exit panel: " + (made ? std::string("no holder extmc1") : made.error()));
    return;
  }
  exit_panel = std::dynamic_pointer_cast<MovieClip>(*made);
  if (!exit_panel) {
    log::error("shell: exit_panel_mc is not a clip");
    return;
  }
  // Emptied only once the new clip is in hand, so a failed attempt leaves the holder as it was and
  // a repeated call does not stack panels.
  into->removeAllChildren();
  into->addChild(exit_panel);
  exit_panel->setVisible(false);
  // The panel has just been hidden, so this returns at once and rate_count is not used up: the
  // first opening shows face 1.
  exit_viewfun();
}

bool BackKey::panelShown() const { return exit_panel && exit_panel->visible(); }

void BackKey::showPanel(bool shown) {
  if (exit_panel) exit_panel->setVisible(shown);
}

void BackKey::buttonPressed(AppEvent& event) {
  if (event.key != AppKey::Back) return;
  const std::string label = shell_.currentLabel();
  // Done before the label is looked at, so the default action of BACK is also held back on the
  // screens where the key does nothing.
  event.preventDefault();
  if (label == "preloader" || label == "draviklogo") return;
  if (label == "news") {
    shell_.showScreen("title1");
    return;
  }
  togglePanel(shell_.levelAttached());
}

void BackKey::buttonPressed1() { togglePanel(false); }

// The first call raises Exit_count to 1 and opens; the next finds 2, sets it back to 0 and closes.
// The text clip shows frame 2 for leaving a level and frame 1 for leaving the application. After
// closing, exit_viewfun sees a hidden panel and does not turn the face.
void BackKey::togglePanel(bool levelText) {
  shell_.btnSoundFun();
  ++Exit_count;
  if (Exit_count == 1) {
    if (exit_panel) showFrame(exit_panel->childByName("ext_txt"), levelText ? 2 : 1);
    showPanel(true);
  } else {
    Exit_count = 0;
    showPanel(false);
  }
  exit_viewfun();
}

// From 0 the count goes to 1, 2 and 3, and 3 is put back to 0 at the end, so the fourth opening
// shows face 1 again. The leave and stay buttons are wired on frame 1 and the advert button after
// the move to its own frame, because each is looked up on the frame then showing.
void BackKey::exit_viewfun() {
  if (!panelShown()) return;
  ++rate_count;
  if (rate_count > kFaceCount) rate_count = 1;
  exit_panel->gotoAndStop(1);
  onPress("exit panel", exit_panel->childByName("exit_btn"), "quitFun", [this] { quitFun(); });
  onPress("exit panel", exit_panel->childByName("enter_inside"), "Enter_in", [this] { Enter_in(); });
  exit_panel->gotoAndStop(rate_count);
  const Face& face = kFaces[rate_count - 1];
  onPress("exit panel", exit_panel->childByName(face.button), face.button, [this, fn = face.install] { (this->*fn)(); });
  if (rate_count == kFaceCount) rate_count = 0;
}

// Exit_count goes back to 0 here and in Enter_in because these close the panel without
// togglePanel; left at 1, the next BACK would count as a closing one and open nothing.
void BackKey::quitFun() {
  shell_.btnSoundFun();
  Exit_count = 0;
  if (shell_.levelAttached()) {
    showPanel(false);
    shell_.MainMenu();
    return;
  }
  quit_it_fun();
}

void BackKey::Enter_in() {
  shell_.btnSoundFun();
  Exit_count = 0;
  showPanel(false);
}

void BackKey::install(const char* game) {
  shell_.btnSoundFun();
  // Reported before the page is looked up, so a press counts even when no store page is set.
  shell_.GAnalytics_MoreGamesClicked(shell_.state().ssst, game);
  const auto& pages = shell_.context().settings.otherGameStorePages;
  auto found = pages.find(game);
  const std::string url = found != pages.end() ? found->second : "";
  if (url.empty()) {
    log::info(std::string("shell: no store page set for ") + game);
    return;
  }
  shell_.openInBrowser(url);
}

void BackKey::quit_it_fun() {
  if (Stage* stage = shell_.stage()) stage->application().exit();
  else log::warn("shell: quit without a stage");
}

void BackKey::hidePauseOverlay(GameMc& level) {
  if (outOfPlay(level.currentLabel())) return;
  if (level.pauseMc) level.pauseMc->setVisible(false);
}

// idleVar lets one idle spell pause and save only once; continueFun clears it and so arms the
// next.
void BackKey::userIdele() {
  ShellState& state = shell_.state();
  if (state.idleVar) return;
  shell_.soundOff();
  setVisibleIfAny(shell_.childByName("popupMc"), true);
  if (shell_.levelAttached()) {
    if (shell_.commonObj) shell_.commonObj->pausevar = true;
    GameMc* level = engine();
    if (level) level->pausevar = true;
    if (Status s = shell_.storeData1(level ? level->save().data : nullptr); !s) log::warn("idle pause: " + s.error());
    if (level) hidePauseOverlay(*level);
  }
  state.idleVar = true;
}

// The wallet comes back from the level's mirror, which every wallet change of the shell has
// already reached (the wallet follows each credit and debit into it), so nothing earned while
// the level is attached is undone. The sound flags are taken back before the write that carries
// them.
void BackKey::deActivate() {
  // Unlike userIdele this has no guard, so each loss of focus saves again, even when the idle
  // pause is already up.
  ShellState& state = shell_.state();
  shell_.soundOff();
  setVisibleIfAny(shell_.childByName("popupMc"), true);
  if (shell_.levelAttached()) {
    if (CommonCode* common = shell_.commonObj.get()) {
      common->pausevar = true;
      shell_.economy().wallet.takeBackFromLevel();
      state.effctsound = common->effctsound;
      state.bgsoundon = common->bgsoundon;
      noteKey(state, SaveRecord::GameData, "effctsound");
      noteKey(state, SaveRecord::GameData, "bgsoundon");
    }
    GameMc* level = engine();
    if (Status s = shell_.storeData1(level ? level->save().data : nullptr); !s) log::warn("deactivate: " + s.error());
    if (level) {
      if (level->mySoundChanel != kNoChannel && shell_.context().sound) shell_.context().sound->stop(level->mySoundChanel);
      // Forgetting the channel keeps a second deactivation from stopping it again.
      level->mySoundChanel = kNoChannel;
      hidePauseOverlay(*level);
    }
  }
  // Runs with or without a level, so the game data is saved from the outer screens too.
  if (Status s = shell_.storeData1(); !s) log::warn("deactivate: " + s.error());
}

// The popup closes and the idle watch is armed again in every case. The pause is lifted only with
// an engine attached, in play and without its settings panel open; otherwise the pause flags stay
// as they are.
void BackKey::continueFun() {
  shell_.btnSoundFun();
  setVisibleIfAny(shell_.childByName("popupMc"), false);
  shell_.state().idleVar = false;
  GameMc* level = engine();
  if (level == nullptr || outOfPlay(level->currentLabel())) return;
  // The level's settings panel is open while it sits on the engine.
  if (level->mcSettings && level->mcSettings->parent() != nullptr) return;
  soundreset();
}

void BackKey::soundreset() {
  if (shell_.commonObj) shell_.commonObj->pausevar = false;
  if (GameMc* level = engine()) {
    level->soundreset();
    level->gamesound();
  }
}

void BackKey::wirePause() {
  if (auto* popup = shell_.childByName("popupMc"); popup && popup->asContainer())
    onPress("exit panel", popup->asContainer()->childByName("continu"), "continueFun", [this] { continueFun(); });
  else log::error("shell: no pause popup popupMc");
  Stage* stage = shell_.stage();
  // Without a stage neither idle nor deactivate is listened for, so this has to be called once the
  // shell is on one.
  if (stage == nullptr) return;
  Application& app = stage->application();
  app.addListener(AppEventType::UserIdle, "userIdele", [this](AppEvent&) { userIdele(); });
  // The idle watch runs on the loop's clock, once a frame.
  Loop* loop = shell_.context().loop;
  loop->addFrameHook([&app, loop] { app.advanceTime(loop->now()); }, shell_.owner());
  app.addListener(AppEventType::Deactivate, "deActivate", [this](AppEvent&) { deActivate(); });
}

}  // namespace bc

// The engine's settings, pause, level skip and sound operations, and the two tear-downs.
//
// The settings panel wires its own buttons (settings_panel.h); the engine opens it, answers its
// pause, music and skip requests as the panel's level, and takes it off when a paid skip ends
// the level.
#include <memory>

#include "level_engine/game_mc.h"
#include "level_engine/inventory.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "panels/views/pause_ui.h"
#include "panels/views/settings_panel.h"
#include "runtime/log.h"
#include "runtime/sound/sound_system.h"

namespace bc {

namespace {

constexpr const char* kMusic = "soundBg_2";
constexpr double kMusicVolume = 0.5;
constexpr int kLevelSkipCode = 2;

}  // namespace

Settings_panel* GameMc::settingsPanel() const { return dynamic_cast<Settings_panel*>(mcSettings.get()); }

PauseUI* GameMc::pauseOverlay() { return dynamic_cast<PauseUI*>(pauseMc.get()); }

void GameMc::settings_fun() {
  Settings_panel* panel = settingsPanel();
  if (panel == nullptr) {
    log::warn("level engine: no settings panel of class Settings_panel to open");
    return;
  }
  panel->open(*this);
}

void GameMc::pauseGame() {
  if (Settings_panel* panel = settingsPanel()) panel->pauseGame();
}

void GameMc::skiplevelAction() {
  if (!objCommon) return;
  if (inventory_) inventory_->stopSupFun();
  // The dialog may answer after the level is gone.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  objCommon->skipThisLevel(kLevelSkipCode, [self](bool ok) {
    auto alive = std::dynamic_pointer_cast<GameMc>(self.lock());
    if (alive) alive->level_skipfun(ok);
  });
}

void GameMc::level_skipfun(bool ok) {
  if (ok) {
    // Taken off without `close`: closing would let the clock count again before the level ends.
    if (mcSettings) {
      if (DisplayContainer* on = mcSettings->parent()) on->removeChild(mcSettings.get());
    }
    removel();
    gotoAndStop("cong");
  }
  updatecoins();
}

void GameMc::recall_Supfun() {
  if (inventory_) inventory_->startSupFun();
}

void GameMc::soundoff() {
  if (LevelHost* shell = host()) shell->soundOff();
}

void GameMc::gamesound() {
  LevelHost* shell = host();
  if (shell == nullptr) return;
  SoundSystem& sounds = shell->sounds();
  // Each start replaces the loop before it: the shell's popups and the rewarded video may ask
  // for the music while it already plays, and a second loop could no longer be stopped here.
  if (mySoundChanel != kNoChannel) {
    sounds.stop(mySoundChanel);
    mySoundChanel = kNoChannel;
  }
  if (objCommon && objCommon->bgsoundon) {
    mySoundChanel = sounds.play(kMusic, kLoopForever, kMusicVolume);
  } else {
    soundoff();
  }
}

void GameMc::soundreset() {
  PauseUI* overlay = pauseOverlay();
  pausevar = sount && overlay != nullptr && overlay->paused();
}

void GameMc::removel() {
  soundoff();
  clock_.stop();
  removeEventListener(EventType::Release, "onclickmcDownRight1");
  if (mcSettings) {
    if (DisplayObject* pause = childAtPath(*mcSettings, "pause_btn")) pause->removeEventListener(EventType::Press, "pauseGame");
  }
  removeEventListener(EventType::Click, "zoomFun");
  if (inventory_) inventory_->stopSupFun();
}

void GameMc::removeAll() {
  soundoff();
  clock_.stop();
  removeEventListener(EventType::Click, "zoomFun");
  if (inventory_) inventory_->stopSupFun();
}

}  // namespace bc

// Leaving a level: what is kept of it, what the level changed in the shared object that the shell
// takes back, and the screen the player lands on.
#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "panels/common/common_code.h"
#include "panels/level_map/level_map_clip.h"
#include "runtime/log.h"
#include "shell/game_shell.h"
#include "shell/screens/outer_screens.h"
#include "shell/level_host/level_session.h"
#include "shell/level_host/loading_clips.h"

namespace bc {

LevelSession::~LevelSession() { visit_->end(); }

void LevelSession::endVisit() {
  visit_ = std::make_unique<Lifetime>();
  // Destroying the loader waits for its worker and drops whatever it has not delivered yet.
  loader_.reset();
  if (auto* offLoader = dynamic_cast<OfflineLoaderClip*>(screenPart("OffLoader"))) offLoader->onLoadFrame = nullptr;
  showFailureButtons(false);
  if (bg) {
    bg->removeFromParent();
    bg.reset();
  }
}

void LevelSession::detachLevel() {
  if (MainRefMc) {
    MainRefMc->removeFromParent();
    // Every timer, tween and listener of the level and its views ends with it.
    MainRefMc->endLifetime();
    MainRefMc.reset();
  }
  if (package_) {
    shell_.sndAD->forget(package_->name);
    package_.reset();
  }
  endVisit();
}

void LevelSession::dropLevelRecord() {
  LevelRoot* root = attachedRoot();
  if (root == nullptr) return;
  root->bbj = makeRecord();
  if (root->gameMc && root->gameMc->sharedobj) root->gameMc->sharedobj->data = nullptr;
}

void LevelSession::MainMenu() {
  ShellState& s = shell_.state();
  shell_.soundOff();
  if (LevelRoot* root = attachedRoot()) {
    GameMc* engine = root->gameMc;
    const std::string label = engine ? engine->currentLabel() : "";
    CommonCode* common = shell_.commonObj.get();
    if (label == "cong") {
      // The completion has stored an empty record as Game<n>: the next entry starts afresh.
      if (engine) engine->clean();
      dropLevelRecord();
      if (Status st = shell_.storeData1(); !st) log::warn("level host: " + st.error());
      if (common) {
        s.effctsound = common->effctsound;
        s.bgsoundon = common->bgsoundon;
      }
      shell_.economy().wallet.takeBackFromLevel();
    } else {
      RecordPtr record = engine && engine->sharedobj && engine->sharedobj->data ? engine->sharedobj->data : root->bbj;
      if (Status st = shell_.storeData1(record); !st) log::warn("level host: " + st.error());
      if (common) {
        s.effctsound = common->effctsound;
        s.bgsoundon = common->bgsoundon;
      }
      shell_.economy().wallet.mirrorIntoLevel();
    }
    if (common) common->pausevar = true;
    detachLevel();
  } else {
    endVisit();
  }
  // A paid help still waiting for coins belonged to the level just left.
  s.selectedState = 0;
  s.levelComplete1 = false;
  shell_.screens().menuclicked = true;
  s.Goto46level = true;
  const bool firstAfterPromotion = s.GameCompleted2 && !s.GameCompleted1;
  shell_.gotoAndStop(!s.MenuVar || firstAfterPromotion ? "gameselection1" : "title1");
  if (s.funHomevar && firstAfterPromotion)
    divertToMap2([](MovieClip& map) {
      if (auto* m = dynamic_cast<LevelMapClip*>(&map)) m->gameneter2();
    });
}

void LevelSession::levelSkip_Main() {
  LevelRoot* root = attachedRoot();
  if (root == nullptr || root->gameMc == nullptr) return;
  if (root->gameMc->currentLabel() != "cong") root->gameMc->gotoAndStop("cong");
}

}  // namespace bc

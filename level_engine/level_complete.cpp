// The completion frame "cong": the level's score and stars, the completion handed to the shell,
// a fresh record for the next play, and the buttons to the next level or a replay.
#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "level_engine/level_root.h"
#include "level_engine/level_score.h"
#include "panels/common/common_code.h"
#include "panels/views/game_cong.h"
#include "runtime/log.h"

namespace bc {

void GameMc::congFrame() {
  sount = false;
  stop();
  data().enabletrue();
  mcGameCong = makeInto("fgameCong", "congUI");
  soundoff();
  removeAll();
  clean();

  const std::int32_t t = data().timeCount;
  scoreValue = levelScore(t);
  const std::int32_t stars = starsForScore(scoreValue);
  LevelHost* shell = host();
  if (shell != nullptr) shell->setStarCount(stars);
  const bool paidSkip = shell != nullptr && shell->levelComplete();
  if (auto* view = dynamic_cast<fgameCong*>(mcGameCong.get())) {
    view->showResult(scoreValue, stars, !paidSkip);
  } else {
    log::warn("level engine: no completion view of class fgameCong on 'cong'");
  }
  if (shell != nullptr) {
    shell->setTimeValue(t);
    if (LevelRoot* root = levelRoot()) shell->shared_object(root->WalkThrough_url_no);
  }

  // The next play starts afresh, whatever the player does from here.
  data().resets(config_.firstScene);
  save().data = makeRecord();
  for (const std::string& flag : config_.setOnComplete) {
    data().set(flag, true);
    save().put(flag, true);
  }
  if (shell != nullptr) {
    if (Status stored = shell->storeData1(save().data); !stored) log::warn("level engine: " + stored.error());
  }

  if (mcGameCong) {
    if (DisplayObject* next = childAtPath(*mcGameCong, "next_btn")) {
      next->addEventListener(EventType::Click, "mcNextagnfn", [this](Event&) { mcNextagnfn(); });
    }
    if (DisplayObject* again = childAtPath(*mcGameCong, "playagnbtn1")) {
      again->addEventListener(EventType::Click, "playagnfn", [this](Event&) { playagnfn(); });
    }
  }
}

void GameMc::mcNextagnfn() {
  // Leaving removes the level package: nothing of the engine is touched after it.
  LevelHost* shell = host();
  if (shell == nullptr) return;
  const std::int32_t next = shell->ssst() + 1;
  shell->MainMenu();
  shell->setSsst(next);
  shell->GameLoadfun();
}

void GameMc::playagnfn() {
  soundoff();
  removeAll();
  data().resets(config_.firstScene);
  clean();
  // A level ended by the paid skip left the settings panel's pause on; the replay must count.
  if (objCommon) objCommon->pausevar = false;
  gotoAndStop("start");
}

void GameMc::instFrame() {
  if (!configure()) return;
  if (DisplayObjectPtr next = makeInto("btnNext", "nextbt"); !next) log::warn("level engine: no next button on 'inst'");
  passTapsThrough(makeInto("gameInst", "instUI"), ViewTaps::None);
}

}  // namespace bc

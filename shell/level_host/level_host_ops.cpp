// The outer clip's side of the level and completion interfaces: what an attached level and the
// completion record reach through `LevelHost` and `CompletionHost`.
#include "level_engine/game_mc.h"
#include "level_engine/level_root.h"
#include "progress/level_completion.h"
#include "progress/shell_fields.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "shell/platform/games_board.h"
#include "shell/platform/shell_analytics.h"
#include "shell/game_shell.h"
#include "shell/level_host/level_session.h"

namespace bc {

namespace {

// Turns a raw child pointer into an owning one. Null comes back for a null object as well as for
// one that is not a container, so callers need a single check.
std::shared_ptr<DisplayContainer> containerOf(DisplayObject* object) {
  if (object == nullptr) return nullptr;
  return std::dynamic_pointer_cast<DisplayContainer>(object->shared_from_this());
}

}  // namespace

Result<DisplayObjectPtr> GameShell::getClass(std::string_view name) { return sndAD->getClass(name); }

bool GameShell::levelAttached() const { return levelSession_->levelAttached(); }

// Empty when no level root is attached or the root has no engine clip yet, so a caller can compare
// labels without asking first whether a level is there.
std::string GameShell::levelEngineLabel() const {
  LevelRoot* root = levelSession_->attachedRoot();
  return root != nullptr && root->gameMc != nullptr ? root->gameMc->currentLabel() : "";
}

// ---- LevelHost ----

Loop& GameShell::loop() { return *context_.loop; }
SoundSystem& GameShell::sounds() { return *context_.sound; }
Value GameShell::levelTables() const { return levelSession_->levelTables(); }

// `Game` is indexed by the level number itself, not by level - 1. The range check comes before the
// cast, as 0 or a negative number would otherwise become a wild index.
RecordPtr GameShell::gameRecord(int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  return state_.Game[static_cast<std::size_t>(level)];
}

// An unknown prefix or level gives a default `Value` without a log line, unlike the setter below,
// which warns.
Value GameShell::levelField(std::string_view prefix, int level) const {
  const auto field = findMember(prefix, level);
  return field ? readField(state_, *field) : Value();
}

void GameShell::setLevelField(std::string_view prefix, int level, Value value) {
  const auto field = findMember(prefix, level);
  if (!field) {
    log::warn("shell: no per-level field " + std::string(prefix) + std::to_string(level));
    return;
  }
  // The interface returns nothing, so a refused value is only logged and the level carries on as
  // if it had been stored.
  if (Status st = storeField(state_, *field, value); !st) log::warn("shell: " + st.error());
}

void GameShell::shared_object(int level) {
  if (Status st = completion_->shared_object(level); !st) log::warn("shell: " + st.error());
}

void GameShell::setObjCollectCount(std::int32_t count) { state_.ObjCollectCount = count; }
void GameShell::AchieveFun17() { economy_->missions.AchieveFun17(); }
// The count is set to 1, not raised, and before `AchieveFun1` runs, so the missions code finds it
// in the state already.
void GameShell::AchieveFun1() {
  log::info("shell: the level reports a solved puzzle");
  state_.PuzzCompleteCount = 1;
  economy_->missions.AchieveFun1();
}

// ---- CompletionHost ----

void GameShell::dropLevelRecord() { levelSession_->dropLevelRecord(); }

// The view belongs to the engine clip of the attached level. Null without a level, and also when
// `mcGameCong` is absent or is not a container.
std::shared_ptr<DisplayContainer> GameShell::completionView() {
  LevelRoot* root = levelSession_->attachedRoot();
  if (root == nullptr || root->gameMc == nullptr) return nullptr;
  return std::dynamic_pointer_cast<DisplayContainer>(root->gameMc->mcGameCong);
}

// ---- EconomyHost ----

// The attached level's heads-up display, whose wallet texts the wallet's refresh writes.
std::shared_ptr<DisplayContainer> GameShell::levelHud() {
  LevelRoot* root = levelSession_->attachedRoot();
  if (root == nullptr || root->gameMc == nullptr) return nullptr;
  return std::dynamic_pointer_cast<DisplayContainer>(root->gameMc->mcGamePlayUI);
}

// Looked up on the outer clip itself, not in the level, so it depends on the current frame having
// placed `promoMc1`.
std::shared_ptr<DisplayContainer> GameShell::promoHolder() { return containerOf(child<DisplayObject>("promoMc1")); }

void GameShell::completionTests() { economy_->missions.completionTests(); }
void GameShell::TimecheckArr() { economy_->missions.TimecheckArr(); }
void GameShell::AchievementFun() { economy_->missions.AchievementFun(); }
void GameShell::TresureFun() { chests_->TresureFun(); }
// The star total is read from the state, as the games service's own sign-in submits it too.
void GameShell::submitScore(std::int32_t) { games_->afterCompletion(); }

void GameShell::GAnalytics_Leve_Completed(int level) { analytics_->GAnalytics_Leve_Completed(level); }

}  // namespace bc

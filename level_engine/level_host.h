// What a level package needs of the outer clip `GameShell` while it is attached.
//
// The level root keeps the shell as `parentContainer` and every part of a level reaches it
// through this interface: the class lookup that makes every view and sound of the level, the
// level's in-progress record `Game<n>` and its writer `storeData1`, the per-level families read
// by prefix and level number, leaving the level, paid help and achievements. Nothing here knows
// the shell's type, so the level engine is built and tested under a stand-in host.
//
// Operation names are the shell's own. The level calls them; the shell decides how they are
// carried out (dialogs, saves, screens).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class Loop;
class SoundSystem;

namespace storage {
class LocalStores;
}

class LevelHost {
 public:
  virtual ~LevelHost() = default;

  // ---- services of the run ----
  // The one loop: timers, frame hooks and tweens of the level (always scheduled with an owner of
  // the level, so a level taken down leaves nothing that can fire).
  virtual Loop& loop() = 0;
  // A new object of the class of that name, from the class domain of the shell's packages (panel
  // views, the level's own exported symbols, sound classes).
  virtual Result<DisplayObjectPtr> getClass(std::string_view name) = 0;
  // The sounds of the application (the level plays its sounds by class name, name + "_2").
  virtual SoundSystem& sounds() = 0;
  // Stops every sound playing anywhere in the application.
  virtual void soundOff() = 0;
  // The local key-value stores, used only by a level running without the shell (the platform
  // flag of the shared object false); null where there are none.
  virtual storage::LocalStores* localStores() { return nullptr; }

  // The tables of the level package being attached (the package the host loaded, whatever level
  // number it is attached as): what configures the one engine for this level.
  virtual Value levelTables() const = 0;

  // ---- the level's saved state ----
  // The shell's field "Game" + level: the level's in-progress record (null when the shell holds
  // none for that level).
  virtual RecordPtr gameRecord(int level) = 0;
  // Keeps `record` as "Game" + (current level) and writes the game-data file.
  virtual Status storeData1(RecordPtr record) = 0;

  // ---- per-level families and shell fields ----
  // A per-level field by prefix and number ("puzzleskip_", "hintUse_", "isWalkthroughEnabled_level_id_",
  // ...); undefined for a name the shell does not keep.
  virtual Value levelField(std::string_view prefix, int level) const = 0;
  virtual void setLevelField(std::string_view prefix, int level, Value value) = 0;
  // The level being played (`ssst`).
  virtual std::int32_t ssst() const = 0;
  virtual void setSsst(std::int32_t level) = 0;
  // True when the level was finished by a paid level skip.
  virtual bool levelComplete() const = 0;
  // The result of the level just completed, handed over before `shared_object`.
  virtual void setStarCount(std::int32_t stars) = 0;
  virtual void setTimeValue(std::int32_t seconds) = 0;

  // ---- level flow ----
  // Leaves the level: keeps its record, removes the package, back to the level map or title.
  virtual void MainMenu() = 0;
  // Enters the level `ssst` (loading its package).
  virtual void GameLoadfun() = 0;
  // Records the completion of the level (stars, missions, chests, leaderboard, next level open).
  virtual void shared_object(int level) = 0;

  // ---- help and achievements ----
  virtual void reduceHint() = 0;  // first view of a hint in this play
  virtual void reduceSkip() = 0;  // a puzzle skipped
  virtual void reduceWalk() = 0;  // a puzzle's walkthrough page opened
  // Opens a web address outside the game (the walkthrough pages).
  virtual void NativerUrl(std::string_view url) = 0;
  // The walkthrough site's base address (a setting); a page's name follows it directly. "" while
  // none is configured: the walkthrough buttons then open nothing.
  virtual std::string walkthroughBaseUrl() const { return {}; }
  // The puzzle-skip tokens the player holds, which the skip buttons' badges show.
  virtual double puzzleSkipTokens() const { return 0; }
  // An item was collected: the shell's `ObjCollectCount` = `count`, then its achievement check.
  virtual void setObjCollectCount(std::int32_t count) = 0;
  virtual void AchieveFun17() = 0;
  // A puzzle was solved (not skipped): the shell's `PuzzCompleteCount` = 1, then its check of the
  // solved-puzzle missions.
  virtual void AchieveFun1() = 0;
};

}  // namespace bc

// The completion record: what the outer clip keeps when a level's completion screen reports a
// finished level (`shared_object`). It clears the level's in-progress record, opens the next level,
// keeps the stars and counts, runs the mission checks and the chest award, starts the ten-section
// promotion, submits the star sum to the leaderboard, saves and reports.
//
// The bookkeeping (the next level opened, the completion map, the stars, the counts, the resets and
// the save) never depends on a view: the more-games strip and the promotion are made by class name
// and placed only when their class and holder exist; a missing one is logged and skipped.
//
// `GameShell` keeps one for the whole run over its state, implements `CompletionHost` for it, and
// forwards its own `shared_object(n)` (called by a level's completion screen) to it.
//
// Every field it changes is also written into the player-state record under its own key in the
// same step, so the next write of the file carries it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "progress/completion_host.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/display/events.h"
#include "runtime/lifetime.h"
#include "runtime/result.h"

namespace bc {

// The last level of each of the ten sections of the first map; all ten done starts the promotion.
inline constexpr std::array<int, 10> kSectionFinals = {5, 10, 15, 19, 23, 27, 32, 37, 42, 45};
// Levels whose completion asks for a rating while the player has not answered.
inline constexpr std::array<int, 9> kRatingLevels = {5, 15, 25, 35, 55, 65, 75, 85, 95};
// The chest award runs while at most this many levels are finished.
inline constexpr std::int32_t kLastChestAwardCount = 60;

class LevelCompletion {
 public:
  // `state` and `host` must outlive the record.
  LevelCompletion(ShellState& state, CompletionHost& host) : state_(state), host_(host) {}
  LevelCompletion(const LevelCompletion&) = delete;
  LevelCompletion& operator=(const LevelCompletion&) = delete;

  // Records the completion of level `level` (1..101), once per completion screen, after the level
  // has written `starCount` and `timeValue`. A level number outside 1..101 records nothing.
  Status shared_object(int level);

  // Opens the level after `level` (none after the last) and saves; then the more-games strip in
  // the completion view's holder `mccs`, its five buttons `a1`..`a5` wired to `teskClick1`. The
  // strip is skipped (logged) when its class, the view or the holder is missing.
  // The promotion ended by itself: the record forgets it.
  void promotionEnded() { promo_.reset(); }
  void More_object(int level);
  // A tap on a strip button: "a3" opens the third link of `linkArr1` in the browser.
  void teskClick1(const Event& event);
  // The promotion panel in the shell's holder `promoMc1`, with its skip button wired.
  void Level45Promo();

 private:
  void openNextLevel(int level);
  RecordPtr completionMap();
  void recordStars(int level, std::int32_t stars);
  void clearUseMarks(int level);
  void countFinished();
  bool promotionDue() const;
  void skipPromotion();
  void note(SaveRecord which, std::string_view key);

  ShellState& state_;
  CompletionHost& host_;
  std::weak_ptr<DisplayObject> promo_;  // the promotion panel placed last, if still shown
  Lifetime lifetime_;                   // the listeners on the strip and the promotion
};

}  // namespace bc

// The daily missions: the mission day and its clock, the checks that complete missions where
// their counters change, and the daily reset.
//
// The cycle begins at the first press of the title's achievements, earn or start button
// (`beginCycle`). Each mission day lasts a full day of its clock; when it ends the day advances
// (6 is followed by 1) and `ResetAllVar` clears the day counters and the help tokens and starts
// the next day at once. A mission is completed only on its own day and only once; it stays done
// for good, through every later day and cycle.
//
// Completing a mission marks `achieveFin<N>` in memory and in the player-state record, slides in
// the mission-done message and saves the record.
#pragma once

#include "economy/day_clock.h"
#include "economy/economy_host.h"
#include "economy/message_popups.h"
#include "economy/mission_table.h"
#include "progress/shell_state.h"
#include "runtime/loop/loop.h"

namespace bc {

class DailyMissions {
 public:
  DailyMissions(ShellState& state, Loop& loop, EconomyHost& host);
  DailyMissions(const DailyMissions&) = delete;
  DailyMissions& operator=(const DailyMissions&) = delete;

  // ---- the day ----
  // The title's achievements, earn and start buttons: while the cycle has not begun, starts the
  // clock, makes today mission day 1 and saves. Later presses do nothing here.
  void beginCycle();
  // Starts or resumes the day clock; at start-up the shell calls it when `GlobalTimerOn` is set.
  void Gifttimer();
  // The daily reset, then the next day begins.
  void ResetAllVar();
  DayClock& clock() { return clock_; }

  // ---- the checks ----
  // A solved skippable puzzle: `PuzzCompleteCount` (set by the level) joins the day's total.
  void AchieveFun1();
  // A picked item, counted on day 3 only: `ObjCollectCount` (set by the level) joins the total.
  void AchieveFun17();
  // The tick check: missions 8 and 13 by the time the clock shows.
  void AchieveFun8();
  // The finished-level check of a completion (level `ssst`, its clock time `timeValue`); nothing
  // while `levelComplete` says the level was finished by a paid level skip.
  void TimecheckArr();
  // The run of levels finished in consecutive order; acts only while the attached level stands
  // on its completion screen ("cong").
  void achievementsFun1();
  // The help-use check: the first row of the table that holds completes its mission.
  void AchievementFun();
  // The completion tests of level `ssst`'s use marks, in their order (4, 30, 10, 25, 26, then 14
  // or 21); the completion bookkeeping runs them before it clears the marks. Nothing while
  // `levelComplete` says the level was finished by a paid level skip.
  void completionTests();
  // Each completes its mission when not done yet.
  void AchievementFun4() { completeOnce(4); }
  void AchievementFun10() { completeOnce(10); }
  void AchievementFun14() { completeOnce(14); }
  void AchievementFun21() { completeOnce(21); }
  void AchievementFun25() { completeOnce(25); }
  void AchievementFun26() { completeOnce(26); }
  void AchievementFun30() { completeOnce(30); }

  // The message popup's operations (mission done, chests, locked maps and levels).
  MessagePopups& messages() { return messages_; }

  bool done(int mission) const;

 private:
  void completeOnce(int mission);
  void complete(int mission);
  // Today is `day` and `mission` is not done yet.
  bool open(int mission) const;
  void advanceDay();
  void save();

  ShellState& state_;
  Loop& loop_;
  EconomyHost& host_;
  MessagePopups messages_;
  DayClock clock_;
};

}  // namespace bc

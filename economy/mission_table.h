// The thirty daily missions as data: which day offers each, what tests it, its reward and what
// the list shows, and the ordered rows of the two counter checks (the puzzle report and the
// help-use check).
//
// Day d offers missions 5d-4 to 5d; a mission is completed only on its own day and only once.
#pragma once

#include <cstdint>
#include <span>

#include "progress/shell_state.h"

namespace bc {

inline constexpr int kMissionDays = 6;
inline constexpr int kMissionsPerDay = 5;

// Where a mission's condition is tested.
enum class MissionTest {
  PuzzleReport,    // each solved skippable puzzle
  ItemReport,      // each picked item
  Tick,            // each second of the day clock
  Completion,      // the completion bookkeeping of a level, not a paid level skip
  FinishedLevel,   // the finished-level check of a completion, not a paid level skip
  HelpUse,         // the help-use check after each paid help and each completion
};

struct MissionDef {
  int number;        // 1..30
  int day;           // 1..6
  MissionTest test;
  std::int32_t reward;    // coins credited when claimed
  std::int32_t doneText;  // the number the list shows once the mission is done
  std::int32_t step;      // progress-bar frames per unit in the list; 0 where it shows none
};

// The thirty missions in number order.
std::span<const MissionDef> missionTable();
// Mission `number` (1..30); null for any other number.
const MissionDef* findMission(int number);
// The first and last mission of a day (1..6).
inline int firstMissionOfDay(int day) { return kMissionsPerDay * day - (kMissionsPerDay - 1); }
inline int lastMissionOfDay(int day) { return kMissionsPerDay * day; }

// One row of a counter check: on `day`, while `mission` is not done, the counter equals `value`
// (or, with `atLeast`, holds `value` or more).
struct CounterRow {
  std::int32_t ShellState::*counter;
  std::int32_t value;
  bool atLeast;
  int mission;
  int day;

  bool holds(const ShellState& state) const {
    const std::int32_t count = state.*counter;
    return state.MissionCount == day && (atLeast ? count >= value : count == value);
  }
};

// The puzzle report's rows, tested after each solved puzzle: the first that holds completes.
std::span<const CounterRow> puzzleReportRows();
// The help-use check's rows in their order: at most one mission per call, the first that holds.
std::span<const CounterRow> helpUseRows();

}  // namespace bc

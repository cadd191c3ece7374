/*
 * Holds the mission data as constant tables and hands out read-only views of them. Missions are
 * found by number through their position, while the counter rows are meant to be walked in order.
 * Nothing here changes state, and the views and pointers stay valid for the whole run.
 */
#include "economy/mission_table.h"

#include <array>

namespace bc {

namespace {

using T = MissionTest;

// Row n - 1 must hold mission n, because findMission indexes by position. Where a step is given it
// goes with the done text: mission 1 shows 5 units of 20 frames, 100 in all.
constexpr std::array<MissionDef, kAchievementCount> kMissions = {{
    // number, day, tested by, reward, done text, step
    {1, 1, T::PuzzleReport, 5, 5, 20},
    {2, 1, T::HelpUse, 10, 5, 20},
    {3, 1, T::FinishedLevel, 5, 1, 0},
    {4, 1, T::Completion, 10, 1, 0},
    {5, 1, T::HelpUse, 25, 1, 0},
    {6, 2, T::PuzzleReport, 10, 10, 10},
    {7, 2, T::HelpUse, 15, 10, 10},
    {8, 2, T::Tick, 10, 1, 0},
    {9, 2, T::HelpUse, 100, 3, 33},
    {10, 2, T::Completion, 10, 1, 0},
    {11, 3, T::HelpUse, 25, 30, 3},
    {12, 3, T::HelpUse, 30, 1, 0},  // two replays, but the list shows 1
    {13, 3, T::Tick, 15, 1, 0},
    {14, 3, T::Completion, 10, 1, 0},
    {15, 3, T::ItemReport, 5, 100, 1},
    {16, 4, T::PuzzleReport, 30, 20, 5},
    {17, 4, T::HelpUse, 30, 20, 5},
    {18, 4, T::HelpUse, 35, 50, 2},
    {19, 4, T::HelpUse, 10, 20, 5},
    {20, 4, T::FinishedLevel, 20, 4, 25},
    {21, 5, T::Completion, 5, 1, 0},
    {22, 5, T::HelpUse, 15, 50, 2},
    {23, 5, T::HelpUse, 10, 5, 20},
    {24, 5, T::FinishedLevel, 30, 7, 19},
    {25, 5, T::Completion, 10, 1, 0},
    {26, 6, T::Completion, 15, 1, 0},
    {27, 6, T::HelpUse, 20, 5, 20},
    {28, 6, T::HelpUse, 15, 10, 10},
    {29, 6, T::HelpUse, 20, 100, 1},
    {30, 6, T::Completion, 10, 1, 0},
}};

// These rows ask for an exact count, so the check has to run after each single increase: a counter
// going from 4 to 6 unchecked would pass mission 1 by.
constexpr std::array<CounterRow, 3> kPuzzleRows = {{
    {&ShellState::TotalPuzzCompleteCount, 5, false, 1, 1},
    {&ShellState::TotalPuzzCompleteCount, 10, false, 6, 2},
    {&ShellState::TotalPuzzCompleteCount, 20, false, 16, 4},
}};

// Order decides when two rows hold at once. On day 2 with 10 skips and 3 level skips, mission 7
// comes before mission 9.
constexpr std::array<CounterRow, 14> kHelpUseRows = {{
    {&ShellState::SkipUseCount, 5, false, 2, 1},
    {&ShellState::SkipUseCount, 10, false, 7, 2},
    {&ShellState::SkipUseCount, 20, false, 17, 4},
    {&ShellState::VideoUseCount, 5, false, 27, 6},
    {&ShellState::PuzzVideoUseCount, 5, false, 23, 5},
    {&ShellState::PuzzVideoUseCount, 10, false, 28, 6},
    {&ShellState::HintUseCount, 20, false, 19, 4},
    {&ShellState::HintUseCount, 50, false, 22, 5},
    {&ShellState::HintUseCount, 100, false, 29, 6},
    {&ShellState::levelSkipCount, 1, false, 5, 1},
    {&ShellState::levelSkipCount, 3, false, 9, 2},
    {&ShellState::ReplyUseCount, 2, false, 12, 3},
    {&ShellState::TotalstarCount, 30, false, 11, 3},
    {&ShellState::TotalstarCount, 50, true, 18, 4},
}};

}  // namespace

std::span<const MissionDef> missionTable() { return kMissions; }

const MissionDef* findMission(int number) {
  // The bounds are checked first, since 0 would otherwise become index -1.
  if (number < 1 || number > kAchievementCount) return nullptr;
  return &kMissions[static_cast<std::size_t>(number - 1)];
}

std::span<const CounterRow> puzzleReportRows() { return kPuzzleRows; }
std::span<const CounterRow> helpUseRows() { return kHelpUseRows; }

}  // namespace bc

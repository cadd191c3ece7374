// The slide token puzzle on level 1's close-up "zoom61": the board its art makes, single moves,
// the buttons after the solution, reset and the solved state.
#include <queue>
#include <unordered_map>

#include "puzzle_fixture.h"

namespace bc::test {
namespace {

// Plays the puzzle by pressing its numbered buttons and compares the occupied cells, listed in
// ascending order, with the expected ones. The start, target and solution below are shared by the
// tests, and a breadth-first search over the puzzle's own board checks that the solution is as
// short as can be. Virtual time moves only when a test advances it, so what happens at the solving
// press can be told from the delayed change of scene.
const std::vector<int> kStart{1, 2, 4, 9, 17, 18, 19, 21};
// Only which cells are occupied counts, not which token is where; there are eight of them, as at
// the start.
const std::vector<int> kTarget{6, 7, 8, 11, 12, 14, 15, 16};
// Found by a search of the board; no shorter one exists (checked below).
const std::vector<int> kShortest{6, 7, 10, 14, 7, 8, 16, 17, 4, 4, 11, 12, 9, 19, 2};

struct SlideToken : PuzzleStage {
  SlideTokenPuzzle* slide = nullptr;

  void open() { openPuzzle("zoom61", slide); }
  void push(int k) { press(*slide, "n" + std::to_string(k)); }
};

// Breadth-first: boards leave the queue in order of their move count, so the count is the fewest
// when `to` comes up. Gives 0 if both boards are equal and -1 if `to` cannot be reached.
int fewestMoves(const SlideTokenBoard& board, SlideTokenBoard::Tokens from, SlideTokenBoard::Tokens to) {
  std::unordered_map<SlideTokenBoard::Tokens, int> seen{{from, 0}};
  std::queue<SlideTokenBoard::Tokens> todo;
  todo.push(from);
  while (!todo.empty()) {
    const SlideTokenBoard::Tokens at = todo.front();
    todo.pop();
    if (at == to) return seen[at];
    for (int k = 1; k <= board.lineCount(); ++k) {
      const SlideTokenBoard::Tokens next = board.move(at, k);
      // Only a board not seen before is queued. A push that moves nothing gives the same board
      // again and is dropped here, which also lets the search end.
      if (seen.emplace(next, seen[at] + 1).second) todo.push(next);
    }
  }
  return -1;
}

TEST_F(SlideToken, TheBoardOfTheArtIsSolvedInFifteenMovesAtTheFewest) {
  open();
  EXPECT_EQ(slide->tokenCells(), kStart);
  EXPECT_EQ(fewestMoves(*slide->board(), slide->startTokens(), slide->targetTokens()), 15);
  for (int k : kShortest) {
    // Checked before each push, so a solution that came too early would show.
    ASSERT_EQ(label(), "zoom61");
    push(k);
  }
  EXPECT_EQ(slide->tokenCells(), kTarget);
  EXPECT_TRUE(Data_1().flag("puzzlesolved61"));
  loop.advance(300);
  EXPECT_EQ(label(), "zoom18");
}

TEST_F(SlideToken, APushMovesEachTokenWithRoomAheadByOneCell) {
  struct Case {
    const char* what;
    std::vector<int> pushes;
    std::vector<int> tokens;
  };
  const Case cases[] = {
      {"column 1 up: the front token stays, 18 moves to 13", {16}, {1, 2, 4, 9, 13, 17, 19, 21}},
      {"column 1 down four times: 1 walks to 13 and stops behind 18", {11, 11, 11, 11}, {2, 4, 9, 13, 17, 18, 19, 21}},
      {"column 2 down: 2 moves to 6, 19 is at the front", {12}, {1, 4, 6, 9, 17, 18, 19, 21}},
      {"row 1 right: no connector crosses the place without a cell", {1}, kStart},
      {"row 2 left twice: 9 moves two cells", {7, 7}, {1, 2, 4, 7, 17, 18, 19, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    // Counted from here, so that clicks of earlier cases do not matter.
    const int before = clicks();
    for (int k : c.pushes) push(k);
    EXPECT_EQ(slide->tokenCells(), c.tokens);
    EXPECT_EQ(clicks(), before + static_cast<int>(c.pushes.size()));  // a push that moves nothing clicks too
    detach();
  }
}

TEST_F(SlideToken, AfterTheSolutionTheButtonsAreOffButResetStillWorksUntilTheLevelLeaves) {
  open();
  for (int k : kShortest) push(k);
  ASSERT_EQ(slide->tokenCells(), kTarget);
  // From the start board this button moves a token; now it must do nothing.
  push(11);
  EXPECT_EQ(slide->tokenCells(), kTarget);
  const int before = clicks();
  // Pressed within the 300 ms before the result is shown: the tokens go back, but the change of
  // scene still comes.
  press(*slide, "reset_btn");
  EXPECT_EQ(slide->tokenCells(), kStart);
  EXPECT_EQ(clicks(), before + 1);
  loop.advance(300);
  EXPECT_EQ(label(), "zoom18");
  EXPECT_EQ(reports(), 1);
}

TEST_F(SlideToken, ResetRestoresTheStartWithAClickAndShowingThePuzzlePlaysNone) {
  // The game is opened by hand here, because the clicks must be counted between the new game and
  // the showing of the puzzle.
  host.game1 = makeRecord();
  newGame();
  const int shown = clicks();
  engine().gotoAndStop("zoom61");
  slide = puzzle<SlideTokenPuzzle>();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(clicks(), shown);
  push(16);
  push(15);
  ASSERT_NE(slide->tokenCells(), kStart);
  press(*slide, "reset_btn");
  EXPECT_EQ(slide->tokenCells(), kStart);
  // Two pushes and the reset make three clicks.
  EXPECT_EQ(clicks(), shown + 3);
  push(16);
  EXPECT_EQ(slide->tokenCells(), (std::vector<int>{1, 2, 4, 9, 13, 17, 19, 21}));
}

TEST_F(SlideToken, ASkippedPuzzleShowsItsSolvedStateAndTakesNoPress) {
  openPuzzle("zoom61", slide, {"puzzlesolved61"});
  EXPECT_EQ(slide->tokenCells(), kTarget);
  push(6);
  // Here the reset is off too, unlike just after the solution has been played.
  press(*slide, "reset_btn");
  loop.advance(1000);
  EXPECT_EQ(slide->tokenCells(), kTarget);
  EXPECT_EQ(label(), "zoom61");
  // Showing the solved state is not solving: it sends no report and starts no move to the result.
  EXPECT_EQ(reports(), 0);
}

}  // namespace
}  // namespace bc::test

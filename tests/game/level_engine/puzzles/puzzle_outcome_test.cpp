// What solving does, for each puzzle of level 1: the report, the flag saved at once, the result
// close-up after the delay, and the delayed move dropped when the player leaves the scene or the
// level first.
#include "puzzle_fixture.h"

namespace bc::test {
namespace {

struct Solving {
  const char* name;
  const char* scene;
  const char* flag;
  const char* result;
  double delayMs;
  std::vector<int> presses;
  double pressMs;  // how long each press takes to play out
};

const Solving kPuzzles[] = {
    {"wheel", "zoom62", "puzzlesolved62", "zoom24", 500, {1, 2, 3, 1, 4, 2, 5, 3, 6, 4, 2}, 600},
    {"slide", "zoom61", "puzzlesolved61", "zoom18", 300, {6, 7, 10, 14, 7, 8, 16, 17, 4, 4, 11, 12, 9, 19, 2}, 0},
};

void PrintTo(const Solving& s, std::ostream* os) { *os << s.name; }

struct PuzzleSolved : PuzzleStage, ::testing::WithParamInterface<Solving> {
  DisplayContainer* shown() {
    if (auto* w = puzzle<WheelTilePuzzle>()) return w;
    return puzzle<SlideTokenPuzzle>();
  }
  // Plays the solution up to the moment it is solved: its delay has just begun.
  void solve() {
    openScene(GetParam().scene);
    DisplayContainer* p = shown();
    ASSERT_NE(p, nullptr);
    const std::vector<int>& presses = GetParam().presses;
    for (std::size_t i = 0; i < presses.size(); ++i) {
      press(*p, "n" + std::to_string(presses[i]));
      if (i + 1 < presses.size()) loop.advance(GetParam().pressMs);
    }
    for (int ms = 0; ms < 1000 && !Data_1().flag(GetParam().flag); ms += 10) loop.advance(10);
    ASSERT_TRUE(Data_1().flag(GetParam().flag));
  }
};

TEST_P(PuzzleSolved, TheFlagIsSavedAtOnceAndTheResultIsShownAfterTheDelay) {
  solve();
  EXPECT_TRUE(host.game1->get(GetParam().flag).toBoolean());
  EXPECT_EQ(reports(), 1);
  loop.advance(GetParam().delayMs - 100);
  EXPECT_EQ(label(), GetParam().scene);
  loop.advance(100);
  EXPECT_EQ(label(), GetParam().result);
}

TEST_P(PuzzleSolved, WithoutTheShellThereIsNoReportButTheFlagAndTheMoveStillHappen) {
  CommonCode::getInstance()->isMobilePlatform = false;
  solve();
  EXPECT_EQ(reports(), 0);
  loop.advance(GetParam().delayMs);
  EXPECT_EQ(label(), GetParam().result);
}

TEST_P(PuzzleSolved, LeavingTheSceneBeforeTheDelayKeepsThePlayerWhereHeWent) {
  solve();
  tap("downbtn");
  const std::string room = label();
  ASSERT_NE(room, GetParam().scene);
  loop.advance(GetParam().delayMs + 500);
  EXPECT_EQ(label(), room);
  EXPECT_TRUE(host.game1->get(GetParam().flag).toBoolean());
}

TEST_P(PuzzleSolved, LeavingTheLevelBeforeTheDelayDropsTheMove) {
  solve();
  // What the shell does when the level is left: its clips go, and whatever they scheduled.
  std::shared_ptr<LevelRoot> left = root;
  left->removeFromParent();
  left->endLifetime();
  loop.advance(GetParam().delayMs + 500);
  EXPECT_EQ(left->gameMc->currentLabel(), GetParam().scene);
  EXPECT_EQ(host.game1->get("labelname").toText(), GetParam().scene);
  EXPECT_TRUE(host.game1->get(GetParam().flag).toBoolean());
}

TEST_P(PuzzleSolved, ABrokenTableRowLeavesThePuzzleInertWithoutHarm) {
  const std::string symbol = GetParam().name == std::string("wheel") ? "P_zoom62_wheel" : "P_zoom61_slide";
  host.tables.get("puzzles").get(symbol).asRecord()->set("start", Value(makeList()));
  openScene(GetParam().scene);
  DisplayContainer* p = shown();
  ASSERT_NE(p, nullptr);
  const int before = clicks();
  for (int k : GetParam().presses) press(*p, "n" + std::to_string(k));
  loop.advance(2000);
  EXPECT_EQ(label(), GetParam().scene);
  EXPECT_EQ(clicks(), before);
  EXPECT_FALSE(Data_1().flag(GetParam().flag));
}

INSTANTIATE_TEST_SUITE_P(Level1, PuzzleSolved, ::testing::ValuesIn(kPuzzles),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bc::test

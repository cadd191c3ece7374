// The tile-exchange puzzle on level 1's close-up "zoom62": moves, lamps, the input lock during a
// move, reset, the solved state, and the settings table of the family.
#include <map>
#include <queue>

#include <nlohmann/json.hpp>

#include "puzzle_fixture.h"

namespace bc::test {
namespace {

// Entry i is the picture shown by tile i+1, so here tile 1 shows picture 6. No entry equals its
// own tile number, which is why the start has no lamp lit.
const std::vector<int> kWheelStart{6, 7, 4, 5, 3, 2, 1};
const std::vector<int> kWheelTarget{1, 2, 3, 4, 5, 6, 7};
// Button numbers in press order, not tiles. The last two, 4 then 2, take {3, 2, 5, 4, 1, 6, 7} to
// {3, 2, 1, 4, 5, 6, 7} and then to the target.
const std::vector<int> kWheelShortest{1, 2, 3, 1, 4, 2, 5, 3, 6, 4, 2};

struct WheelTile : PuzzleStage {
  WheelTilePuzzle* wheel = nullptr;

  void open() { openPuzzle("zoom62", wheel); }
  // A press on button k and the whole move.
  void move(int k) {
    press(*wheel, "n" + std::to_string(k));
    // Presses are refused while tiles move, so the clock has to pass the end of the move before a
    // test presses again or reads the result.
    loop.advance(600);
  }
  // The cast is to a reference, so a part that is no MovieClip throws instead of yielding a frame.
  // `this->` is needed because the parameter hides the method of the same name.
  int frameOf(const std::string& part) { return dynamic_cast<MovieClip&>(this->part(*wheel, part)).currentFrame(); }
  std::vector<int> lamps() {
    std::vector<int> out;
    for (int i = 1; i <= 7; ++i) out.push_back(frameOf("v" + std::to_string(i)));
    return out;
  }
  // Lamp i lit exactly while tile i shows its own picture.
  std::vector<int> lampsFor(const std::vector<int>& pictures) {
    std::vector<int> out;
    // Frame 2 is lit and frame 1 dark. {6, 7, 3, 5, 4, 2, 1} gives {1, 1, 2, 1, 1, 1, 1}, as only
    // tile 3 shows its own number.
    for (std::size_t i = 0; i < pictures.size(); ++i) out.push_back(pictures[i] == static_cast<int>(i) + 1 ? 2 : 1);
    return out;
  }
};

// The fewest presses from the table's start to its target, by the table's own groups.
int fewestPresses(const WheelTileTable& t) {
  // Holds the fewest presses to each arrangement and also marks it as visited. The queue is first
  // in, first out, so arrangements come off it in order of distance and the first arrival at the
  // target is the shortest.
  std::map<std::vector<int>, int> seen{{t.start, 0}};
  std::queue<std::vector<int>> todo;
  todo.push(t.start);
  while (!todo.empty()) {
    const std::vector<int> at = todo.front();
    todo.pop();
    if (at == t.target) return seen[at];
    for (const std::vector<int>& g : t.groups) {
      std::vector<int> next = at;
      // Each tile of the group takes the picture of the one before it, and the first takes the
      // last one's. Group {1, 2, 3} turns {7, 8, 9} into {9, 7, 8}; a group of two is a plain
      // swap. Reading from `at` while writing to `next` keeps a picture from being overwritten
      // before it is passed on.
      for (std::size_t j = 1; j < g.size(); ++j) next[static_cast<std::size_t>(g[j] - 1)] = at[static_cast<std::size_t>(g[j - 1] - 1)];
      next[static_cast<std::size_t>(g.front() - 1)] = at[static_cast<std::size_t>(g.back() - 1)];
      // `emplace` refuses an arrangement already seen, so its smaller count stands and the search
      // ends even though moves can be undone.
      if (seen.emplace(next, seen[at] + 1).second) todo.push(next);
    }
  }
  // Every reachable arrangement was tried and none is the target.
  return -1;
}

TEST_F(WheelTile, EveryShowingStartsFromTheStartWithNoLampLit) {
  open();
  EXPECT_EQ(wheel->pictures(), kWheelStart);
  EXPECT_EQ(lamps(), std::vector<int>(7, 1));
  move(1);
  EXPECT_EQ(wheel->pictures(), (std::vector<int>{7, 6, 4, 5, 3, 2, 1}));
  tap("downbtn");
  engine().gotoAndStop("zoom62");
  // The pointer from the first showing is not reused; the puzzle is looked up again in the scene
  // now shown.
  wheel = puzzle<WheelTilePuzzle>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->pictures(), kWheelStart);
  EXPECT_EQ(frameOf("n1"), 1);
  EXPECT_FALSE(host.game1->has("puzzlesolved62"));
}

TEST_F(WheelTile, TheShortestSolutionTakesElevenPressesAndSolvesThePuzzle) {
  open();
  // The search works from the table's own groups, so a changed group, start or target that alters
  // the minimum fails here, apart from the fixed press list below.
  EXPECT_EQ(fewestPresses(*wheel->table()), 11);
  std::vector<int> expected = kWheelStart;
  for (int k : kWheelShortest) {
    // Checked before each press: solving early would leave the scene and make the remaining
    // presses meaningless.
    ASSERT_EQ(label(), "zoom62");
    move(k);
    // Lamps are recomputed for every tile, not only the two that moved.
    EXPECT_EQ(lamps(), lampsFor(wheel->pictures())) << "after button " << k;
  }
  EXPECT_EQ(wheel->pictures(), kWheelTarget);
  EXPECT_EQ(lamps(), std::vector<int>(7, 2));
  EXPECT_TRUE(Data_1().flag("puzzlesolved62"));
  EXPECT_TRUE(host.game1->get("puzzlesolved62").toBoolean());
  EXPECT_EQ(reports(), 1);
  // The report and the flags are already there when the last move ends; the next scene is expected
  // only after this further wait.
  loop.advance(500);
  EXPECT_EQ(label(), "zoom24");
}

TEST_F(WheelTile, PressingAButtonTwiceRestoresBothTiles) {
  open();
  move(4);
  EXPECT_EQ(wheel->pictures(), (std::vector<int>{6, 7, 3, 5, 4, 2, 1}));
  EXPECT_EQ(lamps(), (std::vector<int>{1, 1, 2, 1, 1, 1, 1}));
  move(4);
  EXPECT_EQ(wheel->pictures(), kWheelStart);
  EXPECT_EQ(lamps(), std::vector<int>(7, 1));
}

TEST_F(WheelTile, DuringAMoveTheTilesGlowAndNoPressOrResetIsTaken) {
  open();
  // Taken before the press, since the tile's x changes during the move.
  const double home = part(*wheel, "a1").x();
  press(*wheel, "n1");
  loop.advance(200);
  ASSERT_TRUE(wheel->moving());
  EXPECT_FALSE(part(*wheel, "a1").filters().empty());
  EXPECT_FALSE(part(*wheel, "a2").filters().empty());
  EXPECT_TRUE(part(*wheel, "a3").filters().empty());
  EXPECT_NE(part(*wheel, "a1").x(), home);
  pressAnyway(*wheel, "n3");
  pressAnyway(*wheel, "reset_btn");
  // With the 200 above this makes 600, the same span `move` allows for a whole move.
  loop.advance(400);
  EXPECT_FALSE(wheel->moving());
  // Only button 1's swap has happened. A reset would have given the start again, and button 3
  // would have exchanged tiles 2 and 4.
  EXPECT_EQ(wheel->pictures(), (std::vector<int>{7, 6, 4, 5, 3, 2, 1}));
  EXPECT_EQ(frameOf("n3"), 1);
  EXPECT_TRUE(part(*wheel, "a1").filters().empty());
  // The tiles are home again and the next press is taken.
  move(3);
  EXPECT_EQ(wheel->pictures(), (std::vector<int>{7, 5, 4, 6, 3, 2, 1}));
}

TEST_F(WheelTile, ResetRestoresTheStartAndKeepsThePressedLooks) {
  open();
  move(2);
  move(5);
  // Counted after the two moves, so the difference below belongs to the reset alone.
  const int before = clicks();
  press(*wheel, "reset_btn");
  EXPECT_EQ(wheel->pictures(), kWheelStart);
  EXPECT_EQ(lamps(), std::vector<int>(7, 1));
  EXPECT_EQ(frameOf("n2"), 2);
  EXPECT_EQ(frameOf("n5"), 2);
  EXPECT_EQ(clicks(), before + 1);
  // Button 2 still shows its pressed frame, yet it works: tiles 1 and 3 exchange pictures 6 and 4.
  move(2);
  EXPECT_EQ(wheel->pictures(), (std::vector<int>{4, 7, 6, 5, 3, 2, 1}));
}

TEST_F(WheelTile, ASkippedPuzzleShowsItsSolvedStateAndTakesNoPress) {
  // The flag is passed in with the opening, so the puzzle finds itself solved when it is first
  // shown.
  openPuzzle("zoom62", wheel, {"puzzlesolved62"});
  EXPECT_EQ(wheel->pictures(), kWheelTarget);
  EXPECT_EQ(lamps(), std::vector<int>(7, 2));
  press(*wheel, "n1");
  press(*wheel, "reset_btn");
  loop.advance(1000);
  EXPECT_EQ(wheel->pictures(), kWheelTarget);
  // Being shown solved is not the same as solving: even after 1000 on the clock there is no
  // passage to the result scene and no report.
  EXPECT_EQ(label(), "zoom62");
  EXPECT_EQ(reports(), 0);
}

TEST(WheelTileTable, ARowThatIsNoConsistentMemberIsRefused) {
  const auto row = [](const char* json) { return valueFromJson(nlohmann::ordered_json::parse(json)); };
  struct Case {
    const char* what;
    const char* json;
  };
  const char* good = R"({"tiles": 3, "groups": [[1, 2], [2, 3]], "start": [2, 1, 3], "target": [1, 2, 3],
                        "movement": "meet", "solvedFlag": "puzzlesolved62", "delayMs": 500, "result": "zoom24"})";
  // The sound row must pass first; otherwise the refusals below could come from a fault in the
  // common shape of the rows. The error text is built only if this fails.
  ASSERT_TRUE(WheelTileTable::read(row(good)).ok()) << WheelTileTable::read(row(good)).error();
  const Case cases[] = {
      {"a start picture beyond the tiles", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 4], "target": [1, 2, 3], "movement": "meet", "solvedFlag": "f", "result": "r"})"},
      {"a start too short", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1], "target": [1, 2, 3], "movement": "meet", "solvedFlag": "f", "result": "r"})"},
      {"a group of one tile", R"({"tiles": 3, "groups": [[1]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "meet", "solvedFlag": "f", "result": "r"})"},
      {"a group naming tile 0", R"({"tiles": 3, "groups": [[0, 1]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "meet", "solvedFlag": "f", "result": "r"})"},
      {"an unknown movement", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "spin", "solvedFlag": "f", "result": "r"})"},
      {"an unknown ease", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "cycle", "ease": "bounce", "solvedFlag": "f", "result": "r"})"},
      {"a glow colour that is no colour", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "cycle", "glow": {"color": "white"}, "solvedFlag": "f", "result": "r"})"},
      {"no solved flag", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "meet", "result": "r"})"},
      {"a negative delay", R"({"tiles": 3, "groups": [[1, 2]], "start": [2, 1, 3], "target": [1, 2, 3], "movement": "meet", "solvedFlag": "f", "delayMs": -5, "result": "r"})"},
  };
  for (const Case& c : cases) {
    auto read = WheelTileTable::read(row(c.json));
    // EXPECT rather than ASSERT, so one accepted row does not hide the cases after it.
    EXPECT_FALSE(read.ok()) << c.what;
  }
}

}  // namespace
}  // namespace bc::test

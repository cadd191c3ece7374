// Level 5's two puzzles on the shipped package: the ring puzzle's shortest solution, searched over
// its own table, solves it by taps and shows the ring box at once; a column turn passes pictures
// between the rows; the puzzle starts afresh on every showing. The pair puzzle: its shortest play
// (the four green pairs) solves it, and its rules in a table of tap sequences; no tile takes a tap
// while a pair settles, and leaving the close-up drops the settling steps.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "level_engine/puzzles/pair_match_puzzle.h"
#include "level_engine/puzzles/wheel_tile_puzzle.h"
#include "tests/game/levels/level5/level5_fixture.h"

namespace bc::test {
namespace {

// ---- the ring puzzle's search ----------------------------------------------------------------

// The fewest presses from the table's start to its target: a breadth-first search from both ends
// at once, each board with the board and the button it was reached by.
class RingSearch {
 public:
  explicit RingSearch(const WheelTileTable& t) : groups_(t.groups), start_(pack(t.start)), target_(pack(t.target)) {}

  std::vector<int> shortest() const {
    std::unordered_map<Board, Step> fromStart{{start_, {start_, 0}}}, fromTarget{{target_, {target_, 0}}};
    std::vector<Board> frontStart{start_}, frontTarget{target_};
    if (start_ == target_) return {};
    while (!frontStart.empty() && !frontTarget.empty()) {
      const bool forward = frontStart.size() <= frontTarget.size();
      std::vector<Board>& front = forward ? frontStart : frontTarget;
      auto& mine = forward ? fromStart : fromTarget;
      const auto& other = forward ? fromTarget : fromStart;
      std::vector<Board> next;
      // A whole ring is grown before the sides are compared, so the first meeting is the shortest.
      std::optional<Board> meet;
      for (Board b : front) {
        for (std::size_t k = 0; k < groups_.size(); ++k) {
          const Board n = press(b, groups_[k], !forward);
          if (!mine.emplace(n, Step{b, static_cast<int>(k) + 1}).second) continue;
          next.push_back(n);
          if (!meet && other.count(n) != 0) meet = n;
        }
      }
      if (meet) return pathThrough(*meet, fromStart, fromTarget);
      front = std::move(next);
    }
    return {};
  }

 private:
  using Board = std::uint64_t;  // tile i's picture - 1 in bits 4(i-1) .. 4(i-1)+3
  struct Step {
    Board from;
    int button;
  };
  static Board pack(const std::vector<int>& pictures) {
    Board b = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) b |= Board(pictures[i] - 1) << (4 * i);
    return b;
  }
  static int at(Board b, int tile) { return static_cast<int>((b >> (4 * (tile - 1))) & 0xF); }
  // One press passes each picture to the next tile of the group, the last one's to the first.
  static Board press(Board b, const std::vector<int>& g, bool undo) {
    Board out = b;
    for (std::size_t j = 0; j < g.size(); ++j) {
      const int from = undo ? g[(j + 1) % g.size()] : g[j];
      const int to = undo ? g[j] : g[(j + 1) % g.size()];
      out = (out & ~(Board(0xF) << (4 * (to - 1)))) | (Board(at(b, from)) << (4 * (to - 1)));
    }
    return out;
  }
  std::vector<int> pathThrough(Board meet, const std::unordered_map<Board, Step>& fromStart,
                               const std::unordered_map<Board, Step>& fromTarget) const {
    std::vector<int> presses;
    for (Board b = meet; b != start_; b = fromStart.at(b).from) presses.push_back(fromStart.at(b).button);
    std::reverse(presses.begin(), presses.end());
    for (Board b = meet; b != target_; b = fromTarget.at(b).from) presses.push_back(fromTarget.at(b).button);
    return presses;
  }

  std::vector<std::vector<int>> groups_;
  Board start_, target_;
};

struct Level5Puzzles : Level5Stage {
  WheelTilePuzzle* rings() { return dynamic_cast<WheelTilePuzzle*>(childAtPath(engine(), "rings")); }
  PairMatchPuzzle* pairs() { return dynamic_cast<PairMatchPuzzle*>(childAtPath(engine(), "pairs")); }
  void ring(int k) {
    tap("rings.puzz83.n" + std::to_string(k));
    loop.advance(600);
  }
  void openRings() {
    newGame();
    go("zoom61");
    ASSERT_NE(rings(), nullptr);
    ASSERT_TRUE(rings()->configured());
  }
  void openPairs() {
    freshGame();
    go("zoom62");
    ASSERT_NE(pairs(), nullptr);
    ASSERT_TRUE(pairs()->configured());
  }
  // "a1" lies in the grey grid, "s1" and "n1" in the green one.
  static std::string tilePath(const std::string& tile) {
    return std::string("pairs.") + (tile[0] == 'a' || tile[0] == 'b' ? "grey." : "green.") + tile;
  }
  void tile(const std::string& t) { tap(tilePath(t)); }
  // Taps in order, each pair's second tap followed by its 300 ms step.
  void taps(const std::vector<std::string>& tiles) {
    for (const std::string& t : tiles) {
      tile(t);
      if (pairs() != nullptr && pairs()->settling()) loop.advance(300);
    }
  }
  int face(const std::string& t) { return frameOf(tilePath(t)); }
  // The open tiles of both grids, as "a1+" (open and shown) or "a1-" (open and hidden).
  std::vector<std::string> open() {
    std::vector<std::string> out;
    for (const char* t : {"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4", "s1", "s2", "s3", "s4", "n1", "n2", "n3", "n4"}) {
      if (face(t) == 2) out.push_back(std::string(t) + (shown(tilePath(t)) ? "+" : "-"));
    }
    return out;
  }
};

TEST_F(Level5Puzzles, TheRingPuzzlesShortestSolutionSolvesItByTapsAndShowsTheRingBoxAtOnce) {
  openRings();
  const std::vector<int> start = rings()->pictures();
  EXPECT_EQ(start, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  // The column passes pictures between the rows: a4's to a8, a8's to a12, a12's to a4.
  ring(4);
  std::vector<int> turned = start;
  turned[7] = start[3];
  turned[11] = start[7];
  turned[3] = start[11];
  EXPECT_EQ(rings()->pictures(), turned);
  // A press during a move does nothing (the parts take no pointer); three column turns (four row
  // turns) come back.
  tap("rings.puzz83.n4");
  const Point row1 = childAtPath(engine(), "rings.puzz83.n1")->bounds().centre();
  stage->pointerPress(row1);
  stage->pointerRelease(row1);
  loop.advance(600);
  ring(4);
  EXPECT_EQ(rings()->pictures(), start);
  for (int i = 0; i < 4; ++i) ring(1);
  EXPECT_EQ(rings()->pictures(), start);
  EXPECT_EQ(frameOf("rings.puzz83.n1"), 2);

  const std::vector<int> solution = RingSearch(*rings()->table()).shortest();
  EXPECT_EQ(solution.size(), 22u);
  for (int k : solution) {
    ASSERT_EQ(label(), "zoom61");
    EXPECT_FALSE(d().flag("puzzlesolved61"));
    ring(k);
  }
  EXPECT_EQ(label(), "zoom13");
  EXPECT_TRUE(d().flag("puzzlesolved61"));
  EXPECT_TRUE(saveRecord()->get("puzzlesolved61").toBoolean());
  EXPECT_EQ(count("AchieveFun1"), 1u);
  EXPECT_TRUE(shown("ring.obj15"));

  // Shown again: the start pictures and working buttons.
  go("zoom61");
  EXPECT_EQ(rings()->pictures(), start);
  ring(2);
  EXPECT_NE(rings()->pictures(), start);
}

TEST_F(Level5Puzzles, OpeningTheFourGreenPairsSolvesThePairPuzzleAndShowsItsBox) {
  openPairs();
  taps({"s1", "n1", "s2", "n2", "s3", "n3", "s4"});
  EXPECT_FALSE(d().flag("puzzlesolved62"));
  tile("n4");
  EXPECT_EQ(label(), "zoom62");
  loop.advance(300);
  EXPECT_TRUE(d().flag("puzzlesolved62"));
  EXPECT_TRUE(saveRecord()->get("puzzlesolved62").toBoolean());
  EXPECT_EQ(count("AchieveFun1"), 1u);
  EXPECT_EQ(label(), "zoom22");
  // The box opens and its lever sets the way to the exit, back in the hall.
  loop.advance(1000);
  tap("pair.mc");
  loop.advance(200);
  EXPECT_TRUE(d().flag("puzzlesolved18"));
  EXPECT_EQ(label(), "main4");
  EXPECT_TRUE(shown("zoom24"));
}

TEST_F(Level5Puzzles, ThePairRules) {
  struct Case {
    const char* what;
    std::vector<std::string> taps;
    std::vector<std::string> open;  // after the last step settled
    bool greyComplete;
  };
  const std::vector<Case> cases = {
      {"a right pair stays open", {"s2", "n2"}, {"s2+", "n2+"}, false},
      {"a wrong pair turns back", {"s2", "n3"}, {}, false},
      {"the same tile twice is a wrong pair", {"s1", "s1"}, {}, false},
      {"a right grey pair opens and goes", {"a3", "b3"}, {"a3-", "b3-"}, false},
      {"a wrong grey pair brings back the grey pairs found, not the green ones",
       {"a1", "b1", "s4", "n4", "a2", "b3"}, {"s4+", "n4+"}, false},
      {"a grey tap then a green one closes both grids", {"a1", "b1", "s3", "n3", "a2", "s1"}, {}, false},
      {"a green tap then a grey one closes both grids", {"s3", "n3", "s1", "a2"}, {}, false},
      {"a wrong green pair closes the grey pairs found too", {"a1", "b1", "s4", "n4", "s1", "n2"}, {}, false},
      {"with the grey grid complete a wrong green pair closes only green",
       {"a1", "b1", "a2", "b2", "a3", "b3", "a4", "b4", "s4", "n4", "s1", "n2"},
       {"a1-", "a2-", "a3-", "a4-", "b1-", "b2-", "b3-", "b4-"}, true},
      {"a found green pair tapped again is found again", {"s2", "n2", "n2", "s2"}, {"s2+", "n2+"}, false},
      {"a found green tile with another is a wrong pair", {"s2", "n2", "n2", "s1"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openPairs();
    taps(c.taps);
    loop.advance(300);
    EXPECT_EQ(open(), c.open);
    EXPECT_EQ(pairs()->greyComplete(), c.greyComplete);
    EXPECT_FALSE(d().flag("puzzlesolved62"));
  }
}

TEST_F(Level5Puzzles, NoTileTakesATapWhileAPairSettlesAndLeavingDropsTheSteps) {
  openPairs();
  tile("s1");
  tile("n2");  // a wrong pair: it turns back in 300 ms
  ASSERT_TRUE(pairs()->settling());
  tile("s3");  // refused: it would start an attempt that the step then closes
  EXPECT_EQ(face("s3"), 1);
  loop.advance(300);
  EXPECT_FALSE(pairs()->settling());
  EXPECT_TRUE(open().empty());
  // The restart does not stop a step under way: a pair found just before still opens.
  taps({"s1"});
  tile("n1");
  tap("pairs.rest1");
  loop.advance(300);
  EXPECT_EQ(open(), (std::vector<std::string>{"s1+", "n1+"}));

  // The last pair found, then back before it settles: no flag, no move, nothing left to fire.
  taps({"s2", "n2", "s3", "n3", "s4"});
  tile("n4");
  tap("downbtn");
  ASSERT_EQ(label(), "main4");
  loop.advance(1000);
  EXPECT_FALSE(d().flag("puzzlesolved62"));
  EXPECT_EQ(label(), "main4");
  // The next visit starts afresh.
  go("zoom62");
  EXPECT_TRUE(open().empty());
}

}  // namespace
}  // namespace bc::test

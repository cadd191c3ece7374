// Level 4's two puzzles on the shipped package: the shortest solution a search finds over each
// one's own table solves it through taps; a press during a move is not taken; the paired dial
// puzzle reports and keeps its flag at the solution, and its move to the reward is dropped when the
// player leaves first; both start afresh on every showing.
#include <algorithm>
#include <deque>
#include <map>

#include "level_engine/puzzles/paired_dial_puzzle.h"
#include "level_engine/puzzles/wheel_tile_puzzle.h"
#include "tests/game/levels/level4/level4_fixture.h"

namespace bc::test {
namespace {

// The fewest presses from `start` to any state `done` accepts, breadth first; `next(s, b)` is the
// state after button b (or `s` itself when b does nothing there).
template <typename State, typename Next, typename Done>
std::vector<int> fewestPresses(const State& start, int buttons, Next next, Done done) {
  std::map<State, std::pair<State, int>> before{{start, {start, 0}}};
  std::deque<State> todo{start};
  while (!todo.empty()) {
    const State s = todo.front();
    todo.pop_front();
    if (done(s)) {
      std::vector<int> path;
      for (State at = s; at != start; at = before.at(at).first) path.push_back(before.at(at).second);
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (int b = 1; b <= buttons; ++b) {
      const State n = next(s, b);
      if (before.emplace(n, std::make_pair(s, b)).second) todo.push_back(n);
    }
  }
  return {};
}

struct Level4Puzzles : Level4Stage {
  WheelTilePuzzle* ring() { return dynamic_cast<WheelTilePuzzle*>(childAtPath(engine(), "ring")); }
  PairedDialPuzzle* dials() { return dynamic_cast<PairedDialPuzzle*>(childAtPath(engine(), "dials")); }
  void swap(int k) {
    tap("ring.puzz84.n" + std::to_string(k));
    loop.advance(600);
  }
  // A tap where the player sees the part, whether or not anything there takes it.
  void tapDuringMove(const std::string& path) {
    DisplayObject* o = childAtPath(engine(), path);
    ASSERT_NE(o, nullptr) << path;
    const Point p = o->bounds().centre();
    stage->pointerPress(p);
    stage->pointerRelease(p);
  }
  void turn(int b) {
    tap("dials.puz61.l" + std::to_string(b));
    loop.advance(900);
  }
};

// ---- the ring ----

TEST_F(Level4Puzzles, TheRingsShortestSolutionOfSixSwapsSolvesItAndItStartsAfresh) {
  newGame();
  go("zoom62");
  ASSERT_NE(ring(), nullptr);
  ASSERT_TRUE(ring()->configured());
  const WheelTileTable t = *ring()->table();  // a copy: solving takes the puzzle away
  EXPECT_EQ(ring()->pictures(), (std::vector<int>{7, 6, 5, 8, 3, 2, 1, 4}));
  const auto next = [&t](const std::vector<int>& s, int b) {
    std::vector<int> n = s;
    const std::vector<int>& g = t.groups[static_cast<std::size_t>(b - 1)];
    std::swap(n[static_cast<std::size_t>(g[0] - 1)], n[static_cast<std::size_t>(g[1] - 1)]);
    return n;
  };
  const std::vector<int> solution = fewestPresses(t.start, 8, next, [&t](const std::vector<int>& s) { return s == t.target; });
  ASSERT_EQ(solution.size(), 6u);
  // A press while the tiles fly is not taken: one exchange only.
  tap("ring.puzz84.n1");
  loop.advance(100);
  tapDuringMove("ring.puzz84.n3");
  tapDuringMove("ring.puzz84.reset_btn");
  loop.advance(600);
  EXPECT_EQ(ring()->pictures(), next(t.start, 1));
  tap("ring.puzz84.reset_btn");
  ASSERT_EQ(ring()->pictures(), t.start);
  const std::size_t reports = count("AchieveFun1");
  for (int k : solution) {
    ASSERT_EQ(label(), "zoom62");
    swap(k);
  }
  EXPECT_TRUE(d().flag("puzzlesolved62"));
  EXPECT_TRUE(saveRecord()->get("puzzlesolved62").toBoolean());
  EXPECT_EQ(count("AchieveFun1"), reports + 1);
  EXPECT_EQ(label(), "zoom13") << "the key's close-up at once";
  EXPECT_TRUE(shown("mc5.obj25"));
  go("zoom62");
  EXPECT_EQ(ring()->pictures(), t.start) << "shown again: the start, to be solved again";
}

// ---- the paired dials ----

struct DialState {
  std::vector<int> at;
  std::vector<int> progress;
  auto operator<=>(const DialState&) const = default;
};

TEST_F(Level4Puzzles, ThePairedDialsShortestSolutionOfTwentyPressesSolvesIt) {
  newGame();
  go("zoom61");
  ASSERT_NE(dials(), nullptr);
  ASSERT_TRUE(dials()->configured());
  const Value row = host.tables.get("puzzles").get("P_zoom61_dials");
  auto read = PairedDialTable::read(row);
  ASSERT_TRUE(read.ok()) << read.error();
  const PairedDialTable& t = read.value();
  const int positions = 5;
  const auto next = [&](const DialState& s, int b) {
    DialState n = s;
    const std::size_t c = static_cast<std::size_t>((b - 1) % 3);
    n.at[c] = std::clamp(n.at[c] + (b <= 3 ? 1 : -1), 1, positions);
    if (n.at[c] == s.at[c]) return s;  // a hidden button
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      if (n.at == t.rows[r].first) n.progress[r] = 1;
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      if (n.at == t.rows[r].second && n.progress[r] == 1) n.progress[r] = 2;
    }
    return n;
  };
  const DialState start{{1, 1, 1}, {0, 0}};
  const std::vector<int> solution = fewestPresses(start, 6, next, [](const DialState& s) { return s.progress == std::vector<int>{2, 2}; });
  ASSERT_EQ(solution.size(), 20u);
  const std::size_t reports = count("AchieveFun1");
  for (std::size_t i = 0; i < solution.size(); ++i) {
    ASSERT_EQ(label(), "zoom61");
    ASSERT_FALSE(d().flag("puzzlesolved61"));
    turn(solution[i]);
  }
  EXPECT_TRUE(d().flag("puzzlesolved61"));
  EXPECT_TRUE(saveRecord()->get("puzzlesolved61").toBoolean());
  EXPECT_EQ(count("AchieveFun1"), reports + 1);
  EXPECT_EQ(label(), "zoom12");
  EXPECT_TRUE(shown("prize.obj13"));
}

TEST_F(Level4Puzzles, ThePairedDialsTurnByColumnsInOrderAndRefuseAPressDuringATurn) {
  newGame();
  go("zoom61");
  ASSERT_TRUE(dials()->configured());
  EXPECT_EQ(dials()->positions(), (std::vector<int>{1, 1, 1}));
  for (int b : {4, 5, 6}) EXPECT_FALSE(shown("dials.puz61.l" + std::to_string(b))) << "back buttons hidden at position 1";
  // A press during the turn is not taken; both dials of the column move.
  tap("dials.puz61.l1");
  loop.advance(100);
  EXPECT_TRUE(dials()->turning());
  tapDuringMove("dials.puz61.l2");
  loop.advance(900);
  EXPECT_EQ(dials()->positions(), (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(frameOf("dials.puz61.n4"), 2);
  EXPECT_TRUE(shown("dials.puz61.l4"));
  // Row A's second code before its first counts for nothing: 2 3 5 leaves its display on frame 1.
  for (int b : {2, 2, 3, 3, 3, 3}) turn(b);
  ASSERT_EQ(dials()->positions(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(frameOf("dials.puz61.dp2"), 1);
  EXPECT_FALSE(shown("dials.puz61.l3")) << "forward hidden at the last position";
  // Row A: first code, second code, then the first again falls back.
  for (int b : {1, 1, 2, 2, 6, 6, 6, 6}) turn(b);
  ASSERT_EQ(dials()->positions(), (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(frameOf("dials.puz61.dp2"), 2);
  for (int b : {4, 4, 5, 5, 3, 3, 3, 3}) turn(b);
  ASSERT_EQ(dials()->positions(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(frameOf("dials.puz61.dp2"), 3);
  for (int b : {1, 1, 2, 2, 6, 6, 6, 6}) turn(b);
  EXPECT_EQ(frameOf("dials.puz61.dp2"), 2);
  EXPECT_EQ(dials()->progress()[0], 1);
  // The reset lies outside the dials: it is taken during a turn, and the turn's end finds position 1.
  tap("dials.puz61.l1");
  loop.advance(100);
  tap("dials.rs");
  loop.advance(900);
  EXPECT_EQ(dials()->positions(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(dials()->progress(), (std::vector<int>{0, 0}));
  EXPECT_EQ(frameOf("dials.puz61.dp2"), 1);
  // Left and shown again: afresh.
  turn(1);
  go("zoom61");
  EXPECT_EQ(dials()->positions(), (std::vector<int>{1, 1, 1}));
}

// The shortest solution, as the search above finds it (its length is checked there).
const std::vector<int> kDialSolution{1, 1, 1, 2, 2, 2, 2, 1, 5, 3, 3, 3, 3, 4, 4, 4, 5, 4, 5, 6};

TEST_F(Level4Puzzles, ThePairedDialsMoveToTheRewardIsDroppedWhenThePlayerLeavesFirst) {
  newGame();
  go("zoom61");
  for (std::size_t i = 0; i + 1 < kDialSolution.size(); ++i) turn(kDialSolution[i]);
  tap("dials.puz61.l" + std::to_string(kDialSolution.back()));
  loop.advance(450);  // the turn ended: solved, the move 200 ms away
  ASSERT_TRUE(d().flag("puzzlesolved61")) << "the flag is kept at the solution";
  ASSERT_EQ(label(), "zoom61");
  tap("downbtn");
  ASSERT_EQ(label(), "main3");
  loop.advance(1000);
  EXPECT_EQ(label(), "main3") << "the player stays where he went";
  // The level left during the delay: nothing fires on the gone engine.
  go("zoom61");
  for (std::size_t i = 0; i + 1 < kDialSolution.size(); ++i) turn(kDialSolution[i]);
  tap("dials.puz61.l" + std::to_string(kDialSolution.back()));
  loop.advance(450);
  detach();
  loop.advance(1000);
  EXPECT_TRUE(d().flag("puzzlesolved61"));
}

}  // namespace
}  // namespace bc::test

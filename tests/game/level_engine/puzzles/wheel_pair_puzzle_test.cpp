// The wheel pair puzzle of level 2's wheel safe ("zoom61"): a breadth-first search over its table
// row (the buttons' turns, the target pairs, the wheels' positions in the art) finds the fewest
// presses, which then solve it by taps; the clue gates it; a skip and a new showing.
#include <deque>
#include <map>
#include <tuple>

#include "level_engine/puzzles/wheel_pair_puzzle.h"
#include "tests/game/levels/level2/level2_fixture.h"

namespace bc::test {
namespace {

struct WheelPairTest : Level2Stage {
  WheelPairPuzzle* puzzle = nullptr;
  void open(std::initializer_list<const char*> flags = {"i_hit19"}) {
    newGame();
    set(flags);
    go("main3");
    go("zoom61");
    find();
  }
  // The puzzle of the scene shown.
  void find() {
    puzzle = nullptr;
    for (std::size_t i = 0; i < engine().numChildren(); ++i) {
      if (auto* p = dynamic_cast<WheelPairPuzzle*>(engine().childAt(i))) puzzle = p;
    }
    ASSERT_NE(puzzle, nullptr);
    ASSERT_TRUE(puzzle->configured());
  }
  void press(const std::string& part) { tap("wheels.puz61." + part); }
  std::vector<int> lamps() {
    std::vector<int> out;
    for (const char* l : {"m1", "t1", "m2", "t2", "m3", "t3"}) out.push_back(puzzle->frameOf(l));
    return out;
  }
};

// The fewest presses that light every pair: states are the two wheels' positions and the lit pairs.
std::vector<std::string> shortestSolution(const WheelPairTable& t, int positions1, int positions2) {
  using State = std::tuple<int, int, unsigned>;
  const unsigned all = (1u << t.pairs.size()) - 1;
  std::map<State, std::pair<State, std::string>> from;
  std::deque<State> queue{{1, 1, 0u}};
  from[{1, 1, 0u}] = {{0, 0, 0u}, ""};
  auto wrap = [](int p, int by, int n) { return ((p - 1 + by) % n + n) % n + 1; };
  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const auto [b1, b2, lit] = s;
    if (lit == all) {
      std::vector<std::string> path;
      for (State at = s; from[at].second != ""; at = from[at].first) path.insert(path.begin(), from[at].second);
      return path;
    }
    std::vector<std::pair<State, std::string>> next;
    for (std::size_t k = 0; k < t.turns.size(); ++k) {
      const auto& by = t.turns[k];
      const int n1 = by.count(t.wheels[0]) ? wrap(b1, by.at(t.wheels[0]), positions1) : b1;
      const int n2 = by.count(t.wheels[1]) ? wrap(b2, by.at(t.wheels[1]), positions2) : b2;
      next.push_back({{n1, n2, lit}, "n" + std::to_string(k + 1)});
    }
    unsigned checked = lit;
    for (std::size_t k = 0; k < t.pairs.size(); ++k) {
      if (t.pairs[k] == std::pair{b1, b2}) checked |= 1u << k;
    }
    next.push_back({{b1, b2, checked}, "ck"});
    for (const auto& [n, press] : next) {
      if (from.emplace(n, std::pair{s, press}).second) queue.push_back(n);
    }
  }
  return {};
}

TEST_F(WheelPairTest, TheShortestSolutionFoundOverTheTableSolvesItByTaps) {
  open();
  const auto path = shortestSolution(*puzzle->table(), clip("wheels.puz61.b1").totalFrames(), clip("wheels.puz61.b2").totalFrames());
  ASSERT_EQ(path.size(), 10u) << "three checks and seven turns";
  for (std::size_t i = 0; i + 1 < path.size(); ++i) press(path[i]);
  EXPECT_EQ(label(), "zoom61");
  EXPECT_FALSE(d().flag("puzzlesolved61"));
  press(path.back());
  EXPECT_EQ(label(), "zoom28");
  EXPECT_TRUE(d().flag("puzzlesolved61"));
  EXPECT_TRUE(saved("puzzlesolved61"));
  EXPECT_EQ(count("AchieveFun1"), 1u);
}

TEST_F(WheelPairTest, TheButtonsTurnTheWheelsRoundAndACheckLightsTheMatchingPair) {
  open();
  press("ck");
  EXPECT_EQ(lamps(), (std::vector<int>{2, 2, 1, 1, 1, 1})) << "both wheels start on 1: the first pair lights";
  EXPECT_EQ(puzzle->frameOf("ck"), 2);
  loop.advance(150);
  EXPECT_EQ(puzzle->frameOf("ck"), 1);
  press("n1");  // the left wheel back from 1 to its last position, the right one on
  EXPECT_EQ(puzzle->frameOf("b1"), clip("wheels.puz61.b1").totalFrames());
  EXPECT_EQ(puzzle->frameOf("r1"), clip("wheels.puz61.r1").totalFrames());
  EXPECT_EQ(puzzle->frameOf("b2"), 2);
  press("n3");
  EXPECT_EQ(puzzle->frameOf("b2"), 1);
  EXPECT_EQ(puzzle->frameOf("r2"), clip("wheels.puz61.r2").totalFrames());
  EXPECT_EQ(puzzle->nval(), 3);
  press("ck");  // no pair matches: nothing lights
  EXPECT_EQ(lamps(), (std::vector<int>{2, 2, 1, 1, 1, 1}));
  press("n2");
  press("ck");  // back on 1 and 1: the lit pair lights again, nothing else changes
  EXPECT_EQ(lamps(), (std::vector<int>{2, 2, 1, 1, 1, 1}));
  press("reset_btn");
  EXPECT_EQ(lamps(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(puzzle->frameOf("b1"), 1);
}

TEST_F(WheelPairTest, BeforeTheCluePaperIsReadItTakesNoPresses) {
  open({});
  EXPECT_FALSE(puzzle->live());
  EXPECT_FALSE(shown("wheels.puz61.reset_btn"));
  EXPECT_FALSE(shown("scont.skip1"));
  press("n2");
  press("ck");
  EXPECT_EQ(puzzle->frameOf("b1"), 1);
  EXPECT_EQ(puzzle->frameOf("ck"), 1);
  EXPECT_EQ(lamps(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST_F(WheelPairTest, LeavingStartsItOverAndASkipLeadsToTheSafeWithoutAReport) {
  open();
  press("ck");
  press("n2");
  EXPECT_EQ(puzzle->frameOf("b1"), 2);
  tap("downbtn");
  go("zoom61");
  find();
  EXPECT_EQ(puzzle->frameOf("b1"), 1) << "a new showing starts over";
  EXPECT_EQ(lamps(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  hosted(true);
  tap("scont.skip1");
  tapObject(*childAtPath(*engine().children().back(), "btn1"));
  EXPECT_EQ(label(), "zoom28");
  EXPECT_EQ(count("AchieveFun1"), 0u);
  EXPECT_EQ(count("reduceSkip"), 1u);
  // Shown again once skipped: every lamp lit and no presses taken.
  go("main3");
  go("zoom61");
  find();
  EXPECT_EQ(lamps(), (std::vector<int>{2, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(puzzle->live());
  press("n2");
  EXPECT_EQ(puzzle->frameOf("b1"), 1);
  EXPECT_EQ(label(), "zoom61");
}

TEST_F(WheelPairTest, SolvedByPlayOutsideTheShellItReportsNothing) {
  hosted(false);
  open();
  for (const char* p : {"ck", "n2", "n2", "n2", "ck", "n1", "n1", "n4", "n4", "ck"}) press(p);
  EXPECT_EQ(label(), "zoom28");
  EXPECT_EQ(count("AchieveFun1"), 0u);
}

ListPtr listOf(std::initializer_list<Value> items) {
  ListPtr l = makeList();
  for (const Value& v : items) l->push(v);
  return l;
}

// A row that does not make a puzzle, or names parts the art lacks: logged, and the puzzle takes
// no presses; the level plays on.
TEST_F(WheelPairTest, ABrokenRowLeavesThePuzzleInert) {
  RecordPtr badTurn = makeRecord();
  badTurn->set("b1", Value(2));
  RecordPtr unknownPart = makeRecord();
  unknownPart->set("zz", Value(1));
  const std::pair<const char*, Value> cases[] = {
      {"wheels", Value(listOf({Value("b1")}))},
      {"turns", Value(listOf({Value(badTurn)}))},
      {"turns", Value(listOf({Value(unknownPart)}))},
      {"pairs", Value(listOf({Value(listOf({Value(9), Value(9)}))}))},
      {"clue", Value("")},
      {"checkUpMs", Value(-5)},
  };
  for (const auto& [key, bad] : cases) {
    const Value row = host.tables.get("puzzles").get("P_zoom61_wheels");
    const Value kept = row.get(key);
    row.asRecord()->set(key, bad);
    newGame();
    set({"i_hit19"});
    go("zoom61");
    auto* p = dynamic_cast<WheelPairPuzzle*>(childAtPath(engine(), "wheels"));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->configured()) << key;
    for (const char* part : {"n2", "ck", "n4", "ck"}) {
      const Point at = this->at(std::string("wheels.puz61.") + part).bounds().centre();
      stage->pointerPress(at);
      stage->pointerRelease(at);
    }
    EXPECT_EQ(clip("wheels.puz61.b1").currentFrame(), 1) << key;
    EXPECT_EQ(label(), "zoom61") << key;
    EXPECT_FALSE(d().flag("puzzlesolved61")) << key;
    row.asRecord()->set(key, kept);
  }
}

}  // namespace
}  // namespace bc::test

// Level 3's two puzzles on the shipped package: each one's shortest solution, searched over its
// own table, solves it through taps; the tile puzzle starts afresh after solving; the turntable's
// disk links the right slots at each of its four positions, also after a full circle; a solved
// puzzle's delayed move is dropped when the player leaves first.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <optional>
#include <variant>

#include "level_engine/puzzles/turntable_slide_puzzle.h"
#include "level_engine/puzzles/wheel_tile_puzzle.h"
#include "tests/game/levels/level3/level3_fixture.h"

namespace bc::test {
namespace {

// ---- the tile puzzle's search ----------------------------------------------------------------

using Board = std::uint64_t;  // tile i's picture - 1 in bits 4(i-1) .. 4(i-1)+3

Board pack(const std::vector<int>& pictures) {
  Board b = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) b |= Board(pictures[i] - 1) << (4 * i);
  return b;
}
int at(Board b, int tile) { return static_cast<int>((b >> (4 * (tile - 1))) & 0xF); }
Board with(Board b, int tile, int v) { return (b & ~(Board(0xF) << (4 * (tile - 1)))) | (Board(v) << (4 * (tile - 1))); }
// One press: the pictures pass along the group; `back` undoes it.
Board press(Board b, const std::vector<int>& g, bool back) {
  Board out = b;
  const std::size_t n = g.size();
  for (std::size_t j = 0; j < n; ++j) {
    const int from = back ? g[(j + 1) % n] : g[j];
    const int to = back ? g[j] : g[(j + 1) % n];
    out = with(out, to, at(b, from));
  }
  return out;
}

// Whether a ring (sorted) holds the board: a plain binary search, as the suite also runs this
// search unoptimised, where each step of std::binary_search costs several calls.
bool inRing(const std::vector<Board>& ring, Board b) {
  const Board* lo = ring.data();
  std::size_t n = ring.size();
  while (n > 0) {
    const std::size_t half = n / 2;
    if (lo[half] < b) {
      lo += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  return lo != ring.data() + ring.size() && *lo == b;
}

// The fewest presses from start to target: a search from both ends, ring by ring (a ring holds
// the boards first reached in that many presses, sorted), until a board of one side's newest
// ring lies in a ring of the other side, or one press from it.
class TileSearch {
 public:
  explicit TileSearch(const WheelTileTable& t) : groups_(t.groups), start_(pack(t.start)), target_(pack(t.target)) {}

  // Before each new ring no board lies in both sides, so the shortest path is longer than the two
  // depths together; the first ring that reaches the other side's deepest ring finds it.
  std::vector<int> shortest() {
    if (start_ == target_) return {};
    std::vector<std::vector<Board>> fwd{{start_}}, bwd{{target_}};
    while (fwd.size() + bwd.size() < 32) {
      const bool forward = fwd.back().size() <= bwd.back().size();
      std::vector<std::vector<Board>>& side = forward ? fwd : bwd;
      const std::vector<Board>& far = forward ? bwd.back() : fwd.back();
      for (Board b : side.back()) {
        for (const std::vector<int>& g : groups_) {
          const Board n = press(b, g, !forward);
          if (!inRing(far, n)) continue;
          side.push_back({n});
          return pathThrough(n, fwd, fwd.size() - 1, bwd, bwd.size() - 1);
        }
      }
      side.push_back(ring(side, !forward));
    }
    return {};
  }

 private:
  std::vector<Board> ring(const std::vector<std::vector<Board>>& side, bool back) const {
    std::vector<Board> next;
    const std::vector<Board>& last = side.back();
    const std::vector<Board>* before = side.size() >= 2 ? &side[side.size() - 2] : nullptr;
    for (Board b : last) {
      for (const std::vector<int>& g : groups_) {
        const Board n = press(b, g, back);
        if (inRing(last, n)) continue;
        if (before != nullptr && inRing(*before, n)) continue;
        next.push_back(n);
      }
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    return next;
  }
  // The presses from the start through `meet` (at depth i of the start's side, j of the target's).
  std::vector<int> pathThrough(Board meet, const std::vector<std::vector<Board>>& fwd, std::size_t i,
                               const std::vector<std::vector<Board>>& bwd, std::size_t j) const {
    std::vector<int> head, tail;
    Board at = meet;
    for (std::size_t d = i; d > 0; --d) {
      for (std::size_t k = 0; k < groups_.size(); ++k) {
        const Board prev = press(at, groups_[k], true);
        if (inRing(fwd[d - 1], prev)) {
          head.push_back(static_cast<int>(k) + 1);
          at = prev;
          break;
        }
      }
    }
    std::reverse(head.begin(), head.end());
    at = meet;
    for (std::size_t d = j; d > 0; --d) {
      for (std::size_t k = 0; k < groups_.size(); ++k) {
        const Board next = press(at, groups_[k], false);
        if (inRing(bwd[d - 1], next)) {
          tail.push_back(static_cast<int>(k) + 1);
          at = next;
          break;
        }
      }
    }
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }

  std::vector<std::vector<int>> groups_;
  Board start_, target_;
};

// Searched once for the whole run.
const std::vector<int>& tileSolution(const WheelTileTable& t) {
  static const std::vector<int> solution = TileSearch(t).shortest();
  return solution;
}

struct Level3Puzzles : Level3Stage {
  WheelTilePuzzle* tiles() { return dynamic_cast<WheelTilePuzzle*>(childAtPath(engine(), "tiles")); }
  TurntableSlidePuzzle* disk() { return dynamic_cast<TurntableSlidePuzzle*>(childAtPath(engine(), "turntable")); }
  void pressTile(int k) {
    tap("tiles.puz63.n" + std::to_string(k));
    loop.advance(600);
  }
  std::string slotPath(int n) { return n == 8 ? "turntable.puzz1.m.n8" : "turntable.puzz1.n" + std::to_string(n); }
  void slot(int n) { tap(slotPath(n)); }
  void turn() {
    tap("turntable.puzz1.btn");
    loop.advance(600);
  }
  void moveSlot(int from, int to) {
    slot(from);
    slot(to);
    loop.advance(150);
  }
};

TEST_F(Level3Puzzles, TheTilePuzzlesShortestSolutionSolvesItByTapsAndItStartsAfreshAfterwards) {
  newGame();
  go("zoom61");
  ASSERT_NE(tiles(), nullptr);
  ASSERT_TRUE(tiles()->configured());
  const std::vector<int> start = tiles()->pictures();
  EXPECT_EQ(start, (std::vector<int>{14, 15, 16, 13, 10, 11, 12, 8, 2, 3, 6, 9, 4, 7, 5, 1}));
  // The top row turns one place right.
  pressTile(5);
  const std::vector<int> moved = tiles()->pictures();
  EXPECT_EQ(std::vector<int>(moved.begin(), moved.begin() + 4), (std::vector<int>{13, 14, 15, 16}));
  tap("tiles.puz63.reset_btn");
  EXPECT_EQ(tiles()->pictures(), start);

  const std::vector<int>& solution = tileSolution(*tiles()->table());
  ASSERT_FALSE(solution.empty());
  EXPECT_EQ(solution.size(), 15u);
  for (int k : solution) {
    ASSERT_EQ(label(), "zoom61");
    EXPECT_FALSE(d().flag("puzzlesolved61"));
    pressTile(k);
  }
  EXPECT_EQ(tiles()->pictures(), tiles()->table()->target);
  EXPECT_TRUE(d().flag("puzzlesolved61"));
  EXPECT_TRUE(saveRecord()->get("puzzlesolved61").toBoolean());
  EXPECT_EQ(count("AchieveFun1"), 1u);
  // The buttons are off once solved; the move to the reward's close-up comes 500 ms after.
  tap("tiles.puz63.n1");
  loop.advance(100);
  ASSERT_EQ(label(), "zoom61");
  EXPECT_EQ(tiles()->pictures(), tiles()->table()->target);
  loop.advance(500);
  EXPECT_EQ(label(), "zoom12");
  EXPECT_TRUE(shown("prize.obj12"));

  // Shown again through the holder: the start pictures, working buttons, a second report.
  tap("prize.zoom61");
  ASSERT_EQ(label(), "zoom61");
  EXPECT_EQ(tiles()->pictures(), start);
  for (int k : solution) pressTile(k);
  loop.advance(500);
  EXPECT_EQ(label(), "zoom12");
  EXPECT_EQ(count("AchieveFun1"), 2u);
}

TEST_F(Level3Puzzles, LeavingASolvedPuzzleBeforeItsMoveDropsTheMove) {
  newGame();
  go("zoom61");
  const std::vector<int>& solution = tileSolution(*tiles()->table());
  for (int k : solution) pressTile(k);
  ASSERT_TRUE(d().flag("puzzlesolved61"));
  tap("downbtn");
  ASSERT_EQ(label(), "main3");
  loop.advance(1000);
  EXPECT_EQ(label(), "main3");
  // The level left before the move: nothing moves, the flag stays.
  go("zoom61");
  for (int k : solution) pressTile(k);
  detach();
  loop.advance(1000);
  EXPECT_TRUE(d().flag("puzzlesolved61"));
}

// ---- the turntable ---------------------------------------------------------------------------

// A turntable state in one number: each slot's frame in 5 bits, then the disk's quarter turns.
using TurntableState = std::uint64_t;
int slotFrame(TurntableState s, int slot) { return static_cast<int>((s >> (5 * (slot - 1))) & 0x1F); }
int quarters(TurntableState s) { return static_cast<int>(s >> 40); }
TurntableState withSlot(TurntableState s, int slot, int frame) {
  return (s & ~(TurntableState(0x1F) << (5 * (slot - 1)))) | (TurntableState(frame) << (5 * (slot - 1)));
}
TurntableState withQuarters(TurntableState s, int q) { return (s & ((TurntableState(1) << 40) - 1)) | (TurntableState(q) << 40); }
using TurntableStep = std::variant<std::monostate, std::pair<int, int>>;  // a turn, or a move from -> to

// The fewest steps (turns and moves) from the row's start to its target, by the class's rules.
std::vector<TurntableStep> shortestSteps(const std::vector<int>& start, const std::vector<int>& target) {
  TurntableState s0 = 0;
  for (int n = 1; n <= 8; ++n) s0 = withSlot(s0, n, start[static_cast<std::size_t>(n - 1)]);
  std::unordered_map<TurntableState, std::pair<TurntableState, TurntableStep>> before{{s0, {s0, {}}}};
  std::deque<TurntableState> todo{s0};
  auto solved = [&](TurntableState s) {
    for (int n = 1; n <= 7; ++n) {
      if (slotFrame(s, n) != target[static_cast<std::size_t>(n - 1)]) return false;
    }
    return true;
  };
  while (!todo.empty()) {
    const TurntableState s = todo.front();
    todo.pop_front();
    if (solved(s)) {
      std::vector<TurntableStep> path;
      for (TurntableState at = s; at != s0;) {
        const auto& [prev, step] = before[at];
        path.push_back(step);
        at = prev;
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    std::vector<std::pair<TurntableState, TurntableStep>> next{{withQuarters(s, (quarters(s) + 1) % 4), std::monostate{}}};
    for (int from = 1; from <= 8; ++from) {
      const int piece = slotFrame(s, from);
      if (piece == TurntableSlidePuzzle::kEmpty) continue;
      for (int to : TurntableSlidePuzzle::neighbours(from)) {
        if (slotFrame(s, to) != TurntableSlidePuzzle::kEmpty || !TurntableSlidePuzzle::mayMove(from, to, quarters(s))) continue;
        const TurntableState n =
            withSlot(withSlot(s, from, TurntableSlidePuzzle::kEmpty), to, TurntableSlidePuzzle::arriving(from, to, piece));
        next.push_back({n, std::make_pair(from, to)});
      }
    }
    for (auto& [n, step] : next) {
      if (before.emplace(n, std::make_pair(s, step)).second) todo.push_back(n);
    }
  }
  return {};
}

TEST_F(Level3Puzzles, TheTurntablesShortestSolutionSolvesItByTaps) {
  newGame();
  go("zoom62");
  ASSERT_NE(disk(), nullptr);
  ASSERT_TRUE(disk()->configured());
  const Value row = host.tables.get("puzzles").get("P_zoom62_turntable");
  std::vector<int> start, target;
  for (const Value& v : row.get("start").asList()->items) start.push_back(v.toInt32());
  for (const Value& v : row.get("target").asList()->items) target.push_back(v.toInt32());
  EXPECT_EQ(disk()->frames(), start);
  const std::vector<TurntableStep> steps = shortestSteps(start, target);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.size(), 83u);
  for (const TurntableStep& step : steps) {
    ASSERT_EQ(label(), "zoom62");
    ASSERT_FALSE(d().flag("puzzlesolved62"));
    if (std::holds_alternative<std::monostate>(step)) {
      turn();
    } else {
      const auto [from, to] = std::get<std::pair<int, int>>(step);
      const int piece = disk()->frames()[static_cast<std::size_t>(from - 1)];
      moveSlot(from, to);
      ASSERT_EQ(disk()->frames()[static_cast<std::size_t>(to - 1)], TurntableSlidePuzzle::arriving(from, to, piece))
          << "n" << from << " to n" << to << " at " << disk()->diskRotation();
    }
  }
  EXPECT_TRUE(d().flag("puzzlesolved62"));
  EXPECT_EQ(count("AchieveFun1"), 1u);
  loop.advance(500);
  EXPECT_EQ(label(), "zoom20");
}

// For each number of presses of the disk button (two full circles): which moves onto and off the
// disk the art lets through, and how a piece arrives.
TEST_F(Level3Puzzles, TheDiskLinksItsSlotAtEachOfItsFourPositionsAlsoAfterAFullCircle) {
  newGame();
  go("zoom62");
  const double rotations[] = {0, -90, 180, 90};
  for (int presses = 0; presses < 8; ++presses) {
    SCOPED_TRACE("presses " + std::to_string(presses));
    struct Case {
      int from, to, piece;
      bool linked;
      int arrives;
    };
    const int q = presses % 4;
    const Case cases[] = {{2, 8, 1, q == 0, 1}, {8, 2, 7, q == 0, 7}, {8, 6, 1, q == 1, 6}, {8, 6, 15, q == 1, 2},
                          {6, 8, 3, false, 0}};
    for (const Case& c : cases) {
      tap("turntable.puzz1.reset_btn");
      for (int k = 0; k < presses; ++k) turn();
      ASSERT_DOUBLE_EQ(std::abs(disk()->diskRotation()), std::abs(rotations[q]));
      // The board as the case needs it: its piece alone in `from`.
      for (int n = 1; n <= 8; ++n) clip(slotPath(n))->gotoAndStop(n == c.from ? c.piece : TurntableSlidePuzzle::kEmpty);
      moveSlot(c.from, c.to);
      EXPECT_EQ(frameOf(slotPath(c.to)), c.linked ? c.arrives : TurntableSlidePuzzle::kEmpty) << c.from << " to " << c.to;
      EXPECT_EQ(frameOf(slotPath(c.from)), c.linked ? TurntableSlidePuzzle::kEmpty : c.piece);
      EXPECT_FALSE(disk()->busy());
    }
  }
}

TEST_F(Level3Puzzles, APickIsCancelledByAnotherPieceAndTheBoardIsDeafDuringATurn) {
  newGame();
  go("zoom62");
  slot(4);
  slot(5);  // another piece: cancels, picks nothing
  slot(3);  // so this empty slot moves nothing
  loop.advance(150);
  EXPECT_EQ(disk()->frames(), (std::vector<int>{5, 5, 5, 1, 3, 2, 4, 5}));
  // A turn under way takes no taps; the disk ends a quarter turn on.
  tap("turntable.puzz1.btn");
  loop.advance(100);
  const Point p = childAtPath(engine(), slotPath(4))->bounds().centre();
  EXPECT_FALSE(takesTapAt(*childAtPath(engine(), slotPath(4)), p));
  loop.advance(500);
  EXPECT_DOUBLE_EQ(disk()->diskRotation(), -90);
  // A refused move leaves everything where it was; the reset turns the disk back at once.
  moveSlot(4, 8);
  EXPECT_EQ(frameOf(slotPath(4)), 1);
  tap("turntable.puzz1.reset_btn");
  EXPECT_DOUBLE_EQ(disk()->diskRotation(), 0);
}

}  // namespace
}  // namespace bc::test

// The sliding tile puzzle of level 2's tile safe ("zoom62"): an A* search over its table row (the
// start and target boards, the neighbours the art's probes reach) proves the fewest slides, which
// then solve it by taps on virtual time; one slide at a time; steps dropped when the close-up is
// left; blocked slides, the reset and a skip.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "level_engine/puzzles/sliding_tile_puzzle.h"
#include "tests/game/levels/level2/level2_fixture.h"

namespace bc::test {
namespace {

struct SlidingTileTest : Level2Stage {
  SlidingTilePuzzle* puzzle = nullptr;
  void open() {
    newGame();
    go("main4");
    go("zoom62");
    find();
  }
  void find() {
    puzzle = nullptr;
    for (std::size_t i = 0; i < engine().numChildren(); ++i) {
      if (auto* p = dynamic_cast<SlidingTilePuzzle*>(engine().childAt(i))) puzzle = p;
    }
    ASSERT_NE(puzzle, nullptr);
    ASSERT_TRUE(puzzle->configured());
  }
  void press(const std::string& part) { tap("tiles.puzz1." + part); }
  // A press where the part lies, whatever takes it.
  void pressAnyway(const std::string& part) {
    const Point p = at("tiles.puzz1." + part).bounds().centre();
    stage->pointerPress(p);
    stage->pointerRelease(p);
  }
  // Selects the cell, presses the direction and waits until the slide has ended.
  void slide(int cell, int direction) {
    press("i" + std::to_string(cell));
    press("h" + std::to_string(direction));
    for (int k = 0; k < 10 && label() == "zoom62" && puzzle->sliding(); ++k) loop.advance(300);
  }
};

struct Move {
  int cell, direction;
};

// A board of the search: each cell's tile in four bits, cell 1 in the highest, so that a step
// copies, compares and hashes one word, also in the unoptimised sanitizer build.
using PackedTiles = std::uint64_t;

struct TilePacking {
  int cells;
  int shift(int cell) const { return 4 * (cells - cell); }
  int at(PackedTiles b, int cell) const { return static_cast<int>((b >> shift(cell)) & 0xF); }
  PackedTiles with(PackedTiles b, int cell, int tile) const {
    return (b & ~(PackedTiles(0xF) << shift(cell))) | (static_cast<PackedTiles>(tile) << shift(cell));
  }
  PackedTiles pack(const std::vector<int>& tiles) const {
    PackedTiles b = 0;
    for (int c = 1; c <= cells; ++c) b = with(b, c, tiles[static_cast<std::size_t>(c - 1)]);
    return b;
  }
};

// Where the tile of `cell` ends when slid in `d`: the first empty cell ahead, again and again.
int slideEnd(const SlidingTilePuzzle& p, const TilePacking& boards, PackedTiles board, int cell, int d, int empty) {
  for (bool moved = true; moved;) {
    moved = false;
    for (int o : p.ahead(cell, d)) {
      if (boards.at(board, o) != empty) continue;
      cell = o;
      moved = true;
      break;
    }
  }
  return cell;
}

// A* with the count of rows and columns each tile is off its target cell: one slide moves one
// tile along one row or column, so the count never overestimates.
std::vector<Move> shortestSolution(const SlidingTilePuzzle& p) {
  const SlidingTileTable& t = *p.table();
  const int side = 4;
  const TilePacking boards{t.cells};
  std::array<int, 16> home{};
  for (int c = 1; c <= t.cells; ++c) {
    const int tile = t.target[static_cast<std::size_t>(c - 1)];
    if (tile != t.empty) home[static_cast<std::size_t>(tile)] = c;
  }
  auto h = [&](PackedTiles b) {
    int n = 0;
    for (int c = 1; c <= t.cells; ++c) {
      const int tile = boards.at(b, c);
      if (tile == t.empty) continue;
      const int to = home[static_cast<std::size_t>(tile)];
      n += ((c - 1) / side != (to - 1) / side) + ((c - 1) % side != (to - 1) % side);
    }
    return n;
  };
  struct Seen {
    int g;
    PackedTiles parent;
    Move move;
  };
  const PackedTiles start = boards.pack(t.start), target = boards.pack(t.target);
  std::unordered_map<PackedTiles, Seen> seen;
  std::vector<std::vector<PackedTiles>> open(64);
  seen[start] = {0, 0, {0, 0}};
  open[static_cast<std::size_t>(h(start))].push_back(start);
  for (std::size_t f = 0; f < open.size(); ++f) {
    while (!open[f].empty()) {
      const PackedTiles k = open[f].back();
      open[f].pop_back();
      const int g = seen.at(k).g;
      if (static_cast<std::size_t>(g + h(k)) != f) continue;
      if (k == target) {
        std::vector<Move> path;
        for (PackedTiles at = k; seen.at(at).g > 0; at = seen.at(at).parent) path.insert(path.begin(), seen.at(at).move);
        return path;
      }
      for (int c = 1; c <= t.cells; ++c) {
        const int tile = boards.at(k, c);
        if (tile == t.empty) continue;
        for (int d = 1; d <= SlidingTilePuzzle::kDirections; ++d) {
          const int to = slideEnd(p, boards, k, c, d, t.empty);
          if (to == c) continue;
          const PackedTiles b = boards.with(boards.with(k, to, tile), c, t.empty);
          auto it = seen.find(b);
          if (it != seen.end() && it->second.g <= g + 1) continue;
          seen[b] = {g + 1, k, {c, d}};
          open[static_cast<std::size_t>(g + 1 + h(b))].push_back(b);
        }
      }
    }
  }
  return {};
}

TEST_F(SlidingTileTest, TheShortestSolutionFoundOverTheTableSolvesItByTaps) {
  open();
  const std::vector<Move> path = shortestSolution(*puzzle);
  ASSERT_EQ(path.size(), 21u);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) slide(path[i].cell, path[i].direction);
  EXPECT_EQ(label(), "zoom62");
  EXPECT_FALSE(d().flag("puzzlesolved62"));
  slide(path.back().cell, path.back().direction);
  EXPECT_EQ(label(), "zoom29");
  EXPECT_TRUE(saved("puzzlesolved62"));
  EXPECT_EQ(count("AchieveFun1"), 1u);
}

// A second direction press while a slide is pending or running is ignored, and the board takes
// no taps while the tile moves.
TEST_F(SlidingTileTest, OneSlideAtATime) {
  open();
  press("i4");  // tile 4, top right
  press("h1");  // left
  loop.advance(100);
  press("h2");  // down, while the first step is pending: ignored
  loop.advance(400);
  EXPECT_TRUE(puzzle->sliding());
  pressAnyway("i9");  // the board is off during the slide
  pressAnyway("h2");
  loop.advance(2000);
  EXPECT_FALSE(puzzle->sliding());
  const std::vector<int> expected{4, 10, 10, 10, 5, 6, 7, 8, 9, 10, 10, 10, 10, 3, 2, 1};
  EXPECT_EQ(puzzle->board(), expected);
  EXPECT_EQ(puzzle->selected(), 1) << "the moved tile stays selected";
  EXPECT_TRUE(at("tiles.puzz1.i1").filters().empty()) << "without its glow";
  press("h2");  // on it goes, down the left column until tile 5 stops it
  loop.advance(1000);
  EXPECT_EQ(puzzle->board(), expected) << "blocked below by tile 5: nothing moves";
}

// Leaving the close-up drops the steps of a slide under way: the last slide cannot solve the
// puzzle and move the player to its safe from the room.
TEST_F(SlidingTileTest, LeavingDuringASlideDropsItsSteps) {
  open();
  const std::vector<Move> path = shortestSolution(*puzzle);
  ASSERT_FALSE(path.empty());
  for (std::size_t i = 0; i + 1 < path.size(); ++i) slide(path[i].cell, path[i].direction);
  press("i" + std::to_string(path.back().cell));
  press("h" + std::to_string(path.back().direction));
  loop.advance(100);
  tap("downbtn");
  EXPECT_EQ(label(), "main4");
  loop.advance(3000);
  EXPECT_EQ(label(), "main4");
  EXPECT_FALSE(d().flag("puzzlesolved62"));
  go("zoom62");
  find();
  EXPECT_EQ(puzzle->board(), puzzle->table()->start) << "a new showing starts from the start board";
}

TEST_F(SlidingTileTest, DirectionsWaitForATileAndTheResetKeepsTheSelectedCell) {
  open();
  pressAnyway("h1");  // no tile selected yet: the buttons take nothing
  loop.advance(1000);
  EXPECT_EQ(puzzle->board(), puzzle->table()->start);
  press("i1");  // an empty cell selects nothing
  EXPECT_EQ(puzzle->selected(), 0);
  press("h1");
  loop.advance(1000);
  EXPECT_EQ(puzzle->board(), puzzle->table()->start);
  press("i16");  // tile 1 in the corner, down: blocked by the edge
  EXPECT_FALSE(at("tiles.puzz1.i16").filters().empty());
  press("h2");
  loop.advance(700);
  EXPECT_EQ(puzzle->board(), puzzle->table()->start);
  EXPECT_TRUE(at("tiles.puzz1.i16").filters().empty()) << "the check clears the glow";
  slide(4, 1);  // tile 4 to the top left corner; then a reset
  press("rest");
  EXPECT_EQ(puzzle->board(), puzzle->table()->start);
  EXPECT_EQ(puzzle->selected(), 1) << "the cell selected before stays selected";
  press("h2");  // which is empty now: nothing moves
  loop.advance(1000);
  EXPECT_EQ(puzzle->board(), puzzle->table()->start);
}

TEST_F(SlidingTileTest, ASkipLeadsToTheSafeWithoutAReportAndTheSolvedBoardTakesNoPresses) {
  open();
  hosted(true);
  tap("scont.skip2");
  tapObject(*childAtPath(*engine().children().back(), "btn1"));
  EXPECT_EQ(label(), "zoom29");
  EXPECT_EQ(count("AchieveFun1"), 0u);
  go("main4");
  go("zoom62");
  find();
  EXPECT_EQ(puzzle->board(), puzzle->table()->target);
  press("i5");
  press("h4");
  loop.advance(1000);
  EXPECT_EQ(puzzle->board(), puzzle->table()->target);
  EXPECT_EQ(label(), "zoom62");
}

ListPtr framesOf(std::initializer_list<int> frames) {
  ListPtr l = makeList();
  for (int f : frames) l->push(Value(f));
  return l;
}

// A row that does not make a board: logged, and the puzzle takes no presses; the level plays on.
TEST_F(SlidingTileTest, ABrokenRowLeavesThePuzzleInert) {
  const std::pair<const char*, Value> cases[] = {
      {"start", Value(framesOf({10, 4, 5}))},
      {"target", Value(framesOf({10, 10, 10, 10, 1, 2, 3, 10, 4, 5, 6, 10, 7, 8, 8, 10}))},
      {"empty", Value(0)},
      {"cells", Value(17)},
      {"glow", Value("blue")},
      {"stepMs", Value(-1)},
  };
  for (const auto& [key, bad] : cases) {
    const Value row = host.tables.get("puzzles").get("P_zoom62_tiles");
    const Value kept = row.get(key);
    row.asRecord()->set(key, bad);
    newGame();
    go("zoom62");
    auto* p = dynamic_cast<SlidingTilePuzzle*>(childAtPath(engine(), "tiles"));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->configured()) << key;
    pressAnyway("i4");
    pressAnyway("h1");
    loop.advance(1500);
    EXPECT_EQ(clip("tiles.puzz1.i4").currentFrame(), 1) << key << ": the art's first frame, untouched";
    EXPECT_EQ(label(), "zoom62") << key;
    EXPECT_FALSE(d().flag("puzzlesolved62")) << key;
    row.asRecord()->set(key, kept);
  }
}

}  // namespace
}  // namespace bc::test

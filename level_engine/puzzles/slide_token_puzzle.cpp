/*
 * Plays the token board on the clip's own art. build reads the table row and works out from
 * touching connectors which cells lie ahead of each other, then gives that to a SlideTokenBoard. A
 * press runs z4movfun, which reads the tokens from the cells' frames, lets the board move them,
 * shows the result and has z43checkans compare it with the target. The cells' frames are the only
 * store of the position: show writes them and tokens reads them.
 */
#include "level_engine/puzzles/slide_token_puzzle.h"

#include <cmath>
#include <string>

#include "level_engine/game_mc.h"
#include "runtime/log.h"

namespace bc {

namespace {

// A token's connector on the side its line pushes towards, and the connector of the cell ahead
// that meets it.
struct Side {
  const char* own;
  const char* ahead;
};
// This makes n1 the left side of a cell, n2 the bottom, n3 the right and n4 the top; each
// direction pairs opposite sides.
constexpr Side kRight{"n3", "n1"}, kLeft{"n1", "n3"}, kDown{"n2", "n4"}, kUp{"n4", "n2"};

std::optional<std::vector<int>> cellList(const Value& v) {
  ListPtr list = v.asList();
  if (!list) return std::nullopt;
  std::vector<int> out;
  for (const Value& n : list->items) {
    // The upper limit is the highest bit a token set has, so a larger number refuses the whole
    // list.
    if (!n.isNumeric() || n.toInt32() < 1 || n.toInt32() > SlideTokenBoard::kMostCells) return std::nullopt;
    out.push_back(n.toInt32());
  }
  return out;
}

// Measured in the parent's coordinates, so the centres of sibling cells can be compared.
Point centre(const DisplayObject& o) { return o.bounds(o.parent()).centre(); }

}  // namespace

void SlideTokenPuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

MovieClip* SlideTokenPuzzle::cell(int c) const { return dynamic_cast<MovieClip*>(childByName("q" + std::to_string(c))); }
// Buttons share their names with the connectors, but are children of the puzzle, while the
// connectors are children of the cells.
DisplayObject* SlideTokenPuzzle::button(int k) const { return childByName("n" + std::to_string(k)); }

// The board is created last, so a refusal on the way never leaves one built from half-checked
// data.
Status SlideTokenPuzzle::build(const Value& row) {
  auto outcome = PuzzleOutcome::read(row);
  if (!outcome.ok()) return fail(outcome.error());
  outcome_ = std::move(outcome.value());
  ListPtr rows = row.get("lines").asList();
  if (!rows || rows->empty()) return fail("'lines' must list the cells of each button's line");
  std::vector<std::vector<int>> lines;
  int cells = 0;
  for (const Value& r : rows->items) {
    auto line = cellList(r);
    if (!line || line->size() < 2) return fail("each line must list two or more cells");
    // The board's size is the highest number used. Lines [1, 2] and [5, 6] give 6, and q3 and q4
    // must then exist as well.
    for (int c : *line) cells = std::max(cells, c);
    lines.push_back(std::move(*line));
  }
  auto start = cellList(row.get("start"));
  auto target = cellList(row.get("target"));
  if (!start || !target || start->size() != target->size()) return fail("'start' and 'target' must list as many cells");
  for (int c : *start) cells = std::max(cells, c);
  for (int c : *target) cells = std::max(cells, c);
  for (int c = 1; c <= cells; ++c) {
    const MovieClip* q = cell(c);
    if (q == nullptr) return fail("no cell q" + std::to_string(c));
    for (const char* n : {"n1", "n2", "n3", "n4"}) {
      if (q->childByName(n) == nullptr) return fail("cell q" + std::to_string(c) + " has no connector " + n);
    }
  }
  for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
    if (button(k) == nullptr) return fail("no button n" + std::to_string(k));
  }
  // The cells ahead of each cell, per line: by the line's direction, from the connectors.
  std::vector<std::vector<std::vector<int>>> ahead;
  for (const std::vector<int>& line : lines) {
    const Point front = centre(*cell(line[0]));
    const Point second = centre(*cell(line[1]));
    const double dx = front.x - second.x, dy = front.y - second.y;
    // The direction runs from the second cell to the front one: a front at (100, 50) and a second
    // at (60, 48) give dx 40 and dy 2, so the line pushes right. Equal distances count as
    // horizontal.
    const Side side = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? kRight : kLeft) : (dy > 0 ? kDown : kUp);
    // One entry more than there are cells, so that cell numbers index it directly; entry 0 stays
    // empty.
    std::vector<std::vector<int>> byCell(static_cast<std::size_t>(cells) + 1);
    for (int c = 1; c <= cells; ++c) {
      const DisplayObject* own = cell(c)->childByName(side.own);
      // All cells are tried, not only those of the line, so a token may leave its line. Ascending
      // order matters, as the board takes the first empty one.
      for (int d = 1; d <= cells; ++d) {
        if (d != c && own->hitTestObject(*cell(d)->childByName(side.ahead))) byCell[static_cast<std::size_t>(c)].push_back(d);
      }
    }
    ahead.push_back(std::move(byCell));
  }
  start_ = SlideTokenBoard::tokensOf(*start);
  target_ = SlideTokenBoard::tokensOf(*target);
  board_.emplace(cells, std::move(lines), std::move(ahead));
  return {};
}

void SlideTokenPuzzle::setUp() {
  stop();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  Status built = row.ok() ? build(row.value()) : Status(fail(row.error()));
  if (!built.ok()) {
    // Frame 1 may run again, so a board from an earlier showing must not outlive a failed set-up.
    board_.reset();
    log::error("slide puzzle '" + symbolName() + "': " + built.error() + "; the puzzle takes no presses");
    return;
  }
  z4num = 0;
  for (int c = 1; c <= board_->cells(); ++c) cell(c)->setMouseChildren(false);
  // A puzzle solved before shows its target position and gets no listeners.
  if (outcome_.solved(*engine)) {
    show(target_);
    return;
  }
  z43listen(true);
  if (DisplayObject* reset = childByName("reset_btn")) {
    reset->setHandCursor(true);
    reset->addEventListener(EventType::Click, "asas", [this](Event&) { asas(); });
  }
}

void SlideTokenPuzzle::z43listen(bool add) {
  for (int k = 1; k <= board_->lineCount(); ++k) {
    DisplayObject* b = button(k);
    b->setHandCursor(add);
    if (add) {
      b->addEventListener(EventType::Press, "z43listenfun", [this, k](Event&) {
        if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
        z4num = k;
        z4movfun(k);
      });
    } else {
      b->removeEventListener(EventType::Press, "z43listenfun");
    }
  }
  // Switching on also puts the tokens back on their start cells, which is how asas resets the
  // board; switching off leaves them where they are.
  if (add) show(start_);
}

void SlideTokenPuzzle::z4movfun(int k) {
  show(board_->move(tokens(), k));
  z43checkans();
}

void SlideTokenPuzzle::z43checkans() {
  // Target cells 2 and 5 make the mask 4 + 32 = 36, and both bits must be set. Moves neither add
  // nor lose tokens, so with lists free of repeats no token is then left elsewhere.
  if ((tokens() & target_) != target_) return;
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto keep = shared_from_this();  // showing the result at once takes the puzzle off the timeline
  // Taken off before solving, so that no press moves a token during the delay before the result.
  z43listen(false);
  outcome_.solve(*this, *engine);
}

void SlideTokenPuzzle::asas() {
  if (!board_) return;
  if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
  z43listen(true);
}

void SlideTokenPuzzle::show(SlideTokenBoard::Tokens t) {
  for (int c = 1; c <= board_->cells(); ++c) cell(c)->gotoAndStop(SlideTokenBoard::holds(t, c) ? 1 : 2);
}

SlideTokenBoard::Tokens SlideTokenPuzzle::tokens() const {
  SlideTokenBoard::Tokens t = 0;
  for (int c = 1; c <= board_->cells(); ++c) {
    // Any frame other than 1 reads as empty, so a cell's frame must be changed only through show.
    if (cell(c)->currentFrame() == 1) t |= SlideTokenBoard::Tokens{1} << c;
  }
  return t;
}

std::vector<int> SlideTokenPuzzle::tokenCells() const {
  std::vector<int> out;
  // Without a board the answer is an empty list, the same as for a board without tokens.
  if (!board_) return out;
  const SlideTokenBoard::Tokens t = tokens();
  for (int c = 1; c <= board_->cells(); ++c) {
    if (SlideTokenBoard::holds(t, c)) out.push_back(c);
  }
  return out;
}

}  // namespace bc

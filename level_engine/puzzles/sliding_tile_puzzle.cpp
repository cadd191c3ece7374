/*
 * Runs the sliding tile puzzle from its table row and its art. The set-up keeps table_ only when
 * both the row and the parts pass their checks, and it attaches handlers only after that, so the
 * handlers use the table and the cells without testing them again. A cell's current frame is the
 * sole record of what it holds. A cell press sets selected_, a direction press sets direction_ and
 * starts a chain of timed calls to slideStep(), and the step that finds no empty cell ahead ends
 * the chain in check().
 */
#include "level_engine/puzzles/sliding_tile_puzzle.h"

#include <algorithm>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "level_engine/puzzles/wheel_tile_table.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// Refuses the whole list if one entry is bad. With a most of 9, the entries 0, 10 and 2.5 each
// give nullopt; comparing the number with its integer form is what catches the fraction.
std::optional<std::vector<int>> frames(const Value& v, std::size_t count, int most) {
  ListPtr list = v.asList();
  if (!list || list->size() != count) return std::nullopt;
  std::vector<int> out;
  for (const Value& n : list->items) {
    if (!n.isNumeric() || n.toNumber() != n.toInt32() || n.toInt32() < 1 || n.toInt32() > most) return std::nullopt;
    out.push_back(n.toInt32());
  }
  return out;
}

}  // namespace

Result<SlidingTileTable> SlidingTileTable::read(const Value& row) {
  SlidingTileTable t;
  t.holder = row.get("holder").isText() ? row.get("holder").asText() : "";
  t.cells = row.get("cells").toInt32();
  t.empty = row.get("empty").toInt32();
  // The range is checked before the count is cast to an unsigned size and used as the required
  // list length.
  if (t.cells < 2 || t.cells > 64) return fail("'cells' must be a number of cells from 2 to 64");
  if (t.empty < 1) return fail("'empty' must be the frame of an empty cell");
  // The empty frame is also the highest one allowed, so tiles are the frames below it. More than
  // one cell may be empty.
  auto start = frames(row.get("start"), static_cast<std::size_t>(t.cells), t.empty);
  auto target = frames(row.get("target"), static_cast<std::size_t>(t.cells), t.empty);
  if (!start || !target) return fail("'start' and 'target' must give a frame up to 'empty' for every cell");
  t.start = std::move(*start);
  t.target = std::move(*target);
  // A slide only moves frames between cells, so a target with other contents could never be
  // reached. Sorted copies compare the contents regardless of place: 1,3,2 and 3,1,2 both become
  // 1,2,3 and pass.
  std::vector<int> a = t.start, b = t.target;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b) return fail("'start' and 'target' must hold the same tiles");
  if (const Value ms = row.get("stepMs"); !ms.isUndefined()) {
    if (!ms.isNumeric() || ms.toNumber() < 0) return fail("'stepMs' must be 0 or more milliseconds");
    t.stepMs = ms.toNumber();
  }
  auto glow = readGlow(row.get("glow"));
  if (!glow.ok()) return fail(glow.error());
  t.glow = glow.value();
  auto outcome = PuzzleOutcome::read(row);
  if (!outcome.ok()) return fail(outcome.error());
  t.outcome = std::move(outcome.value());
  return t;
}

void SlidingTilePuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

// Without a named holder the puzzle clip itself holds the parts. Null means a named holder is
// absent or is no container, which build() refuses.
DisplayContainer* SlidingTilePuzzle::parts() const {
  if (!table_ || table_->holder.empty()) return const_cast<SlidingTilePuzzle*>(this);
  DisplayObject* holder = childByName(table_->holder);
  return holder != nullptr ? holder->asContainer() : nullptr;
}

DisplayObject* SlidingTilePuzzle::part(const std::string& name) const {
  const DisplayContainer* p = parts();
  return p != nullptr ? p->childByName(name) : nullptr;
}

MovieClip* SlidingTilePuzzle::cell(int c) const {
  DisplayObject* o = part("i" + std::to_string(c));
  return o != nullptr ? o->asMovieClip() : nullptr;
}

std::vector<int> SlidingTilePuzzle::board() const {
  std::vector<int> out;
  if (!table_) return out;
  for (int c = 1; c <= table_->cells; ++c) out.push_back(cell(c)->currentFrame());
  return out;
}

// Bad arguments give a shared empty list. Index 0 of the outer vector is unused, so c indexes
// directly while d is shifted by one: with 9 cells the size is 10 and c may be 1 to 9.
const std::vector<int>& SlidingTilePuzzle::ahead(int c, int d) const {
  static const std::vector<int> none;
  if (c < 1 || c >= static_cast<int>(ahead_.size()) || d < 1 || d > kDirections) return none;
  return ahead_[static_cast<std::size_t>(c)][static_cast<std::size_t>(d - 1)];
}

// Needs table_ to be set, since the lookups go through it. All cells, probes and direction buttons
// are checked first, because the measuring below and the later handlers dereference them untested.
Status SlidingTilePuzzle::build() {
  if (parts() == nullptr) return fail("no holder '" + table_->holder + "'");
  for (int c = 1; c <= table_->cells; ++c) {
    const MovieClip* q = cell(c);
    if (q == nullptr) return fail("no cell i" + std::to_string(c));
    if (q->totalFrames() < table_->empty) return fail("cell i" + std::to_string(c) + " cannot show the empty frame");
    for (int d = 1; d <= kDirections; ++d) {
      if (q->childByName("n" + std::to_string(d)) == nullptr) return fail("cell i" + std::to_string(c) + " has no probe n" + std::to_string(d));
    }
  }
  for (int d = 1; d <= kDirections; ++d) {
    if (part("h" + std::to_string(d)) == nullptr) return fail("no direction button h" + std::to_string(d));
  }
  ahead_.assign(static_cast<std::size_t>(table_->cells) + 1, std::vector<std::vector<int>>(kDirections));
  for (int c = 1; c <= table_->cells; ++c) {
    for (int d = 1; d <= kDirections; ++d) {
      const DisplayObject* probe = cell(c)->childByName("n" + std::to_string(d));
      // Going through the cells in ascending order fixes which empty cell slideStep() prefers. The
      // cell itself is left out, as the probe is its own child and would overlap it.
      for (int o = 1; o <= table_->cells; ++o) {
        if (o != c && probe->hitTestObject(*cell(o))) ahead_[static_cast<std::size_t>(c)][static_cast<std::size_t>(d - 1)].push_back(o);
      }
    }
  }
  return {};
}

void SlidingTilePuzzle::setUp() {
  stop();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  auto read = row.ok() ? SlidingTileTable::read(row.value()) : Result<SlidingTileTable>(fail(row.error()));
  if (read.ok()) {
    // The table goes in before build(), which reads it. An art failure is put into the same result
    // as a row failure, so both are reported and undone in one place below.
    table_ = std::move(read.value());
    if (Status built = build(); !built.ok()) read = fail(built.error());
  }
  if (!read.ok()) {
    table_.reset();
    log::error("sliding tile puzzle '" + symbolName() + "': " + read.error() + "; the puzzle takes no presses");
    return;
  }
  if (auto* holder = dynamic_cast<MovieClip*>(childByName(table_->holder)); holder != nullptr && holder != this) {
    holder->gotoAndStop(1);
  }
  scene_ = engine->currentLabel();
  selected_ = direction_ = 0;
  sliding_ = armed_ = false;
  // Makes the cell itself the target of a press, not the probes or artwork inside it.
  for (int c = 1; c <= table_->cells; ++c) cell(c)->setMouseChildren(false);
  // Leaves before any listener is attached, which is why a solved board takes no presses.
  if (table_->outcome.solved(*engine)) {
    for (int c = 1; c <= table_->cells; ++c) cell(c)->gotoAndStop(table_->target[static_cast<std::size_t>(c - 1)]);
    return;
  }
  // The reset button is optional: build() does not ask for it.
  if (DisplayObject* reset = part("rest")) {
    reset->setHandCursor(true);
    reset->addEventListener(EventType::Press, "resetfun", [this](Event&) {
      if (GameMc* e = engineOf(*this)) e->playsound("arrowsnd");
      setup();
    });
  }
  setup();
}

void SlidingTilePuzzle::setup() {
  for (int c = 1; c <= table_->cells; ++c) {
    MovieClip* q = cell(c);
    q->gotoAndStop(table_->start[static_cast<std::size_t>(c - 1)]);
    q->setHandCursor(true);
    q->clearFilters();
    // A reset runs this again, so the old listener goes first; otherwise one press would call
    // pressCell() several times.
    q->removeEventListener(EventType::Press, "selectfun");
    q->addEventListener(EventType::Press, "selectfun", [this, c](Event&) { pressCell(c); });
  }
}

void SlidingTilePuzzle::pressCell(int c) {
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  engine->playsound("arrowsnd");
  // Pressing an empty cell keeps the earlier selection and its glow, yet still plays the sound and
  // arms the directions.
  if (cell(c)->currentFrame() != table_->empty) {
    selected_ = c;
    clearGlows();
    if (table_->glow) cell(c)->setFilters({*table_->glow});
  }
  armDirections();
}

void SlidingTilePuzzle::armDirections() {
  // The direction listeners are added once and stay through resets.
  if (armed_) return;
  armed_ = true;
  for (int d = 1; d <= kDirections; ++d) {
    DisplayObject* h = part("h" + std::to_string(d));
    h->setHandCursor(true);
    h->addEventListener(EventType::Press, "movefun", [this, d](Event&) { pressDirection(d); });
  }
}

void SlidingTilePuzzle::pressDirection(int d) {
  // One slide at a time: a press while one is pending or running would start a second chain.
  if (selected_ == 0 || sliding_) return;
  // Must come before later(), which clears the flag again when there is no host to run the timer.
  sliding_ = true;
  direction_ = d;
  later(&SlidingTilePuzzle::slideStep);
}

// Both early exits clear sliding_; if it stayed set, pressDirection() would ignore every further
// press.
void SlidingTilePuzzle::later(void (SlidingTilePuzzle::*step)()) {
  GameMc* engine = engineOf(*this);
  LevelHost* host = engine != nullptr ? engine->host() : nullptr;
  if (host == nullptr) {
    sliding_ = false;
    return;
  }
  // The timer is the puzzle's: it dies with the close-up. It also keeps still while the engine
  // shows another scene.
  host->loop().setTimeout(table_->stepMs, [this, step] {
    GameMc* e = engineOf(*this);
    if (e == nullptr || e->currentLabel() != scene_) {
      sliding_ = false;
      return;
    }
    (this->*step)();
  }, owner());
}

void SlidingTilePuzzle::slideStep() {
  MovieClip* from = cell(selected_);
  const int tile = from->currentFrame();
  // The selection can point at an empty cell: a tile slides from i1 to i2, a reset brings back a
  // start board where i2 is empty, and selected_ is still 2. There is then nothing to slide.
  if (tile == table_->empty) {
    sliding_ = false;
    return;
  }
  // Takes the first empty cell of the list. If the probe overlaps i3 and i4 and i3 holds a tile,
  // the tile goes to i4.
  for (int o : ahead(selected_, direction_)) {
    if (cell(o)->currentFrame() != table_->empty) continue;
    // Stays off until the slide ends, so cells, direction buttons and reset, all found under
    // parts(), cannot change the board between steps.
    setPartsInput(false);
    cell(o)->gotoAndStop(tile);
    from->gotoAndStop(table_->empty);
    // The selection travels with the tile, so the next step goes on from there and a later
    // direction press moves the same tile again.
    selected_ = o;
    later(&SlidingTilePuzzle::slideStep);
    return;
  }
  // Also reached on the first step when the tile is blocked at once.
  setPartsInput(true);
  sliding_ = false;
  check();
}

void SlidingTilePuzzle::check() {
  clearGlows();
  // Compares every cell, empty ones included.
  if (board() != table_->target) return;
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  for (int c = 1; c <= table_->cells; ++c) {
    cell(c)->removeEventListener(EventType::Press, "selectfun");
    cell(c)->setHandCursor(false);
  }
  auto keep = shared_from_this();  // the result scene takes the puzzle off the timeline
  table_->outcome.solve(*this, *engine);
}

void SlidingTilePuzzle::clearGlows() {
  for (int c = 1; c <= table_->cells; ++c) cell(c)->clearFilters();
}

void SlidingTilePuzzle::setPartsInput(bool on) {
  if (DisplayContainer* p = parts()) {
    p->setMouseEnabled(on);
    p->setMouseChildren(on);
  }
}

}  // namespace bc

/*
 * Turns columns of dials and tracks each row's progress through its two codes. setUp stores the
 * table and checks the parts, then setup puts everything on its start position and wires the
 * buttons. A press runs move, which changes the frames at once and animates the turn; the end of
 * that animation calls turnEnded, which unlocks the holder, refreshes the buttons and calls
 * checkCodes. The dials' current frames are the only record of their positions, while progress_
 * remembers which codes have been shown.
 */
#include "level_engine/puzzles/paired_dial_puzzle.h"

#include <algorithm>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// One bad entry empties the whole list, so [4, 0, 5] gives no positions rather than a shorter
// code; the caller then refuses the row.
std::vector<int> positionsOf(const Value& v) {
  std::vector<int> out;
  ListPtr list = v.asList();
  if (!list) return out;
  for (const Value& p : list->items) {
    if (!p.isNumeric() || p.toInt32() < 1) return {};
    out.push_back(p.toInt32());
  }
  return out;
}

std::string numbered(const char* prefix, std::size_t n) { return prefix + std::to_string(n); }

}  // namespace

Result<PairedDialTable> PairedDialTable::read(const Value& row) {
  PairedDialTable t;
  t.holder = row.get("holder").isText() ? row.get("holder").asText() : "";
  if (t.holder.empty()) return fail("'holder' names no clip");
  ListPtr rows = row.get("rows").asList();
  if (!rows || rows->empty()) return fail("'rows' must list the rows of dials");
  for (const Value& r : rows->items) {
    DialRow d{positionsOf(r.get("first")), positionsOf(r.get("second")), r.get("display").toText()};
    if (d.first.empty() || d.first.size() != d.second.size()) return fail("each row needs a 'first' and a 'second' code of equal length");
    // The first row sets the column count. It is exempt here because columns() is 0 until a row
    // has been stored.
    if (!t.rows.empty() && d.first.size() != t.columns()) return fail("every row must have as many dials as the first");
    if (!r.get("display").isText() || d.display.empty()) return fail("each row needs a 'display'");
    t.rows.push_back(std::move(d));
  }
  if (const Value s = row.get("seconds"); !s.isUndefined()) {
    // Written as a negated comparison so that NaN is refused along with negative numbers; an
    // absent value keeps the default.
    if (!s.isNumeric() || !(s.toNumber() >= 0)) return fail("'seconds' must be 0 or more");
    t.seconds = s.toNumber();
  }
  auto outcome = PuzzleOutcome::read(row);
  if (!outcome.ok()) return fail(outcome.error());
  t.outcome = std::move(outcome.value());
  return t;
}

void PairedDialPuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

DisplayContainer* PairedDialPuzzle::parts() const {
  DisplayObject* holder = table_ ? childByName(table_->holder) : nullptr;
  return holder != nullptr ? holder->asContainer() : nullptr;
}

MovieClip* PairedDialPuzzle::part(const std::string& name) const {
  const DisplayContainer* p = parts();
  DisplayObject* o = p != nullptr ? p->childByName(name) : nullptr;
  return o != nullptr ? o->asMovieClip() : nullptr;
}

// Row and column count from 0, the names from 1: with three columns, row 1 and column 2 give 1 * 3
// + 2 + 1, dial n6.
MovieClip* PairedDialPuzzle::dial(std::size_t row, std::size_t column) const {
  return part(numbered("n", row * table_->columns() + column + 1));
}

// Once this passes, the other methods use dials, displays and buttons without null checks, so a
// part they newly rely on must be checked here too.
Status PairedDialPuzzle::partsPresent() const {
  if (parts() == nullptr) return fail("no holder '" + table_->holder + "'");
  const std::size_t columns = table_->columns();
  for (std::size_t r = 0; r < table_->rows.size(); ++r) {
    if (part(table_->rows[r].display) == nullptr) return fail("no display '" + table_->rows[r].display + "'");
    for (std::size_t c = 0; c < columns; ++c) {
      const MovieClip* d = dial(r, c);
      if (d == nullptr) return fail("no dial '" + numbered("n", r * columns + c + 1) + "'");
      // The dials of a column move together and showButtons looks only at the top one, so all need
      // the same number of frames. Row 0 is checked first, which makes dial(0, c) valid for the
      // later rows.
      if (d->totalFrames() != dial(0, c)->totalFrames()) return fail("the dials of column " + std::to_string(c + 1) + " differ in positions");
      for (int code : {table_->rows[r].first[c], table_->rows[r].second[c]}) {
        // A code of 6 on a dial of five frames could never be shown, so the puzzle is refused at
        // the start.
        if (code > d->totalFrames()) return fail("a code asks dial '" + d->name() + "' for a position it does not have");
      }
    }
  }
  for (std::size_t b = 1; b <= 2 * columns; ++b) {
    if (part(numbered("l", b)) == nullptr) return fail("no button '" + numbered("l", b) + "'");
  }
  return {};
}

std::vector<int> PairedDialPuzzle::positions() const {
  std::vector<int> out;
  if (!table_) return out;
  // The top row speaks for its column: all its dials start on 1, move by the same step and stop at
  // the same ends.
  for (std::size_t c = 0; c < table_->columns(); ++c) out.push_back(dial(0, c)->currentFrame());
  return out;
}

std::vector<int> PairedDialPuzzle::rowShows(std::size_t row) const {
  std::vector<int> out;
  for (std::size_t c = 0; c < table_->columns(); ++c) out.push_back(dial(row, c)->currentFrame());
  return out;
}

void PairedDialPuzzle::setUp() {
  stop();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  auto read = row.ok() ? PairedDialTable::read(row.value()) : Result<PairedDialTable>(fail(row.error()));
  if (read.ok()) {
    // Stored before the check because the part look-ups read table_; a failed check clears it
    // again below.
    table_ = std::move(read.value());
    if (Status present = partsPresent(); !present.ok()) read = fail(present.error());
  }
  if (!read.ok()) {
    table_.reset();
    log::error("paired dial puzzle '" + symbolName() + "': " + read.error() + "; the puzzle takes no presses");
    return;
  }
  if (auto* holder = dynamic_cast<MovieClip*>(childByName(table_->holder))) holder->gotoAndStop(1);
  // Must come before the call of setup, which does nothing while live_ is false.
  live_ = true;
  // The reset button is optional: without it the puzzle still runs.
  if (DisplayObject* rs = childByName("rs")) {
    rs->setHandCursor(true);
    rs->addEventListener(EventType::Click, "setup", [this](Event&) { setup(); });
  }
  setup();
}

// Serves both the first start and the reset button. A reset during a turn leaves turning_ and the
// holder's mouse lock alone; turnEnded of the running turn releases them.
void PairedDialPuzzle::setup() {
  GameMc* engine = engineOf(*this);
  if (!table_ || engine == nullptr || !live_) return;
  engine->playsound("arrowsnd");
  progress_.assign(table_->rows.size(), 0);
  nval_ = 0;
  for (std::size_t r = 0; r < table_->rows.size(); ++r) {
    part(table_->rows[r].display)->gotoAndStop(1);
    for (std::size_t c = 0; c < table_->columns(); ++c) dial(r, c)->gotoAndStop(1);
  }
  showButtons();
  for (std::size_t b = 1; b <= 2 * table_->columns(); ++b) {
    MovieClip* button = part(numbered("l", b));
    button->setHandCursor(true);
    // A reset comes through here again, so the listener of the previous setup is taken off first.
    button->removeEventListener(EventType::Click, "move");
    const int pressed = static_cast<int>(b);
    button->addEventListener(EventType::Click, "move", [this, pressed](Event&) { move(pressed); });
  }
}

void PairedDialPuzzle::move(int button) {
  GameMc* engine = engineOf(*this);
  if (!table_ || engine == nullptr || !live_ || turning_) return;
  engine->playsound("arrowsnd");
  nval_ = button;
  const std::size_t columns = table_->columns();
  const bool forward = static_cast<std::size_t>(button) <= columns;
  // With three columns, l2 gives column 1 forward and l5 gives 5 - 3 - 1, the same column 1 back.
  const std::size_t column = (forward ? static_cast<std::size_t>(button) : static_cast<std::size_t>(button) - columns) - 1;
  parts()->setMouseEnabled(false);
  parts()->setMouseChildren(false);
  turning_ = true;
  LevelHost* host = engine->host();
  if (host != nullptr) {
    for (std::size_t r = 0; r < table_->rows.size(); ++r) {
      // A finished turn leaves its dial at 360 degrees, so without this return to 0 the next turn
      // to 360 would have no way to go.
      for (std::size_t c = 0; c < columns; ++c) host->loop().tweens().setRotationY(dial(r, c)->shared_from_this(), 0);
    }
  }
  for (std::size_t r = 0; r < table_->rows.size(); ++r) {
    MovieClip* d = dial(r, column);
    const int n = d->totalFrames();
    const int to = forward ? d->currentFrame() + 1 : d->currentFrame() - 1;
    // The new position counts from here on, before the animation has run; the clamp keeps a step
    // past either end on the end position.
    d->gotoAndStop(std::clamp(to, 1, n));
    if (host == nullptr) continue;
    // Only the bottom row's animation reports its end, so turnEnded runs once per move. The table
    // has at least one row, so there is always one to report.
    const bool last = r + 1 == table_->rows.size();
    host->loop().tweens().to(d->shared_from_this(), table_->seconds, {{Prop::Alpha, 0}, {Prop::RotationY, 360}}, Ease::Default,
                             last ? std::function<void()>([this] { turnEnded(); }) : std::function<void()>(), owner());
  }
  if (host == nullptr) turnEnded();  // no loop to turn on: the move ends at once
}

// Presses are taken again as soon as this runs, while the dials are still fading back. The codes
// are checked last because solving may leave the scene.
void PairedDialPuzzle::turnEnded() {
  turning_ = false;
  if (!table_) return;
  parts()->setMouseEnabled(true);
  parts()->setMouseChildren(true);
  GameMc* engine = engineOf(*this);
  LevelHost* host = engine != nullptr ? engine->host() : nullptr;
  for (std::size_t r = 0; r < table_->rows.size(); ++r) {
    for (std::size_t c = 0; c < table_->columns(); ++c) {
      MovieClip* d = dial(r, c);
      if (host != nullptr) {
        host->loop().tweens().to(d->shared_from_this(), table_->seconds, {{Prop::Alpha, 1}}, Ease::Default, {}, owner());
      } else {
        d->setAlpha(1);
      }
    }
  }
  showButtons();
  checkCodes();
}

// On a dial of five positions, position 1 shows only the forward button, position 5 only the back
// one, and 2 to 4 show both.
void PairedDialPuzzle::showButtons() {
  const std::size_t columns = table_->columns();
  for (std::size_t c = 0; c < columns; ++c) {
    const MovieClip* d = dial(0, c);
    part(numbered("l", c + 1))->setVisible(d->currentFrame() < d->totalFrames());
    part(numbered("l", c + 1 + columns))->setVisible(d->currentFrame() > 1);
  }
}

// Runs only after a turn, so the start position is not compared at set-up. The passes are in
// order: a row whose two codes are equal goes from 0 to 1 to 2 in one call.
void PairedDialPuzzle::checkCodes() {
  const std::size_t rows = table_->rows.size();
  for (std::size_t r = 0; r < rows; ++r) {
    if (rowShows(r) != table_->rows[r].first) continue;
    part(table_->rows[r].display)->gotoAndStop(2);
    progress_[r] = 1;
  }
  for (std::size_t r = 0; r < rows; ++r) {
    if (rowShows(r) != table_->rows[r].second || progress_[r] != 1) continue;
    part(table_->rows[r].display)->gotoAndStop(3);
    progress_[r] = 2;
  }
  // The rows need not show their second codes at the same moment: a row keeps its 2 until it shows
  // its first code again.
  for (int p : progress_) {
    if (p != 2) return;
  }
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  // The reset button keeps its listener, but setup returns once this is false, so a solved puzzle
  // is not restarted.
  live_ = false;
  for (std::size_t b = 1; b <= 2 * table_->columns(); ++b) part(numbered("l", b))->removeEventListener(EventType::Click, "move");
  auto keep = shared_from_this();  // the result scene takes the puzzle off the timeline
  gotoAndStop(2);
  table_->outcome.solve(*this, *engine);
}

}  // namespace bc

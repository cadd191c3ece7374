/*
 * Runs the tile game from a frame 1 script: setUp checks the table row and the art, then greyStart
 * and greenStart attach the tap listeners. Each tap goes through tapped, which records the attempt
 * in its Grid and passes a second tap to greyPair or greenPair. Those clear the attempt at once
 * and leave the turning of tiles to a step run by later, and pending_ holds off taps until that
 * step has run. The last green pair ends in solved, which hands over to the outcome.
 */
#include "level_engine/puzzles/pair_match_puzzle.h"

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// One key for every tile listener, so that listen can take off what an earlier call put on.
constexpr const char* kTapKey = "pairFun";

// The text is the numbers of the two tapped tiles joined: "33" is a pair, "34" is not. The bound
// '4' repeats kPairs, and the length test relies on one-digit tile numbers.
bool isPairText(const std::string& text) { return text.size() == 2 && text[0] == text[1] && text[0] >= '1' && text[0] <= '4'; }

}  // namespace

void PairMatchPuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

MovieClip* PairMatchPuzzle::tile(const Grid& grid, const std::string& name) const {
  const DisplayObject* holder = childByName(grid.holder);
  const DisplayContainer* parts = holder != nullptr ? holder->asContainer() : nullptr;
  DisplayObject* t = parts != nullptr ? parts->childByName(name) : nullptr;
  return t != nullptr ? t->asMovieClip() : nullptr;
}

// Visits a1, b1, a2, b2 and so on, skipping names the art lacks; only the count in setUp notices a
// gap.
template <class F>
void PairMatchPuzzle::eachTile(const Grid& grid, F f) const {
  for (int k = 1; k <= kPairs; ++k) {
    for (char letter : {grid.first, grid.second}) {
      const std::string name = std::string(1, letter) + std::to_string(k);
      if (MovieClip* t = tile(grid, name)) f(*t, name);
    }
  }
}

// Judges by frame alone, so hidden grey tiles count as long as they stand on frame 2.
bool PairMatchPuzzle::allOpen(const Grid& grid) const {
  bool open = true;
  eachTile(grid, [&open](MovieClip& t, const std::string&) { open = open && t.currentFrame() == 2; });
  return open;
}

void PairMatchPuzzle::setUp() {
  stop();
  // The outcome is stored again only after every check below, so a failed set-up leaves
  // configured() false and taps refused.
  outcome_.reset();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  auto read = row.ok() ? PuzzleOutcome::read(row.value()) : Result<PuzzleOutcome>(fail(row.error()));
  if (!read.ok()) {
    log::error("pair puzzle '" + symbolName() + "': " + read.error() + "; the puzzle takes no taps");
    return;
  }
  int tiles = 0;
  // Two grids of two letters and four numbers must give 16; a missing or one-frame tile makes it
  // 15.
  for (const Grid* g : {&grey_, &green_}) eachTile(*g, [&tiles](MovieClip& t, const std::string&) { tiles += t.totalFrames() >= 2 ? 1 : 0; });
  DisplayObject* restartButton = childByName("rest1");
  if (tiles != 4 * kPairs || restartButton == nullptr) {
    log::error("pair puzzle '" + symbolName() + "': its art lacks tiles of two frames or the button 'rest1'; the puzzle takes no taps");
    return;
  }
  outcome_ = std::move(read.value());
  pending_ = 0;
  done_ = false;
  greyStart();
  greenStart();
  restartButton->setHandCursor(true);
  restartButton->addEventListener(EventType::Click, "restartFun", [this](Event&) { restart(); });
}

void PairMatchPuzzle::listen(Grid& grid, bool on) {
  eachTile(grid, [this, &grid, on](MovieClip& t, const std::string& name) {
    t.removeEventListener(EventType::Click, kTapKey);
    t.setHandCursor(on);
    // The name is copied because eachTile's string ends with its loop turn; the grid is a member,
    // so the reference holds.
    if (on) t.addEventListener(EventType::Click, kTapKey, [this, &grid, name](Event&) { tapped(grid, name); });
  });
}

void PairMatchPuzzle::greyStart() {
  if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
  grey_.clearAttempt();
  grey_.complete = false;
  eachTile(grey_, [](MovieClip& t, const std::string&) {
    t.gotoAndStop(1);
    // Found grey pairs were hidden, and a complete grid lost its listeners, so a new start has to
    // restore both.
    t.setVisible(true);
  });
  listen(grey_, true);
}

void PairMatchPuzzle::greenStart() {
  green_.clearAttempt();
  eachTile(green_, [](MovieClip& t, const std::string&) { t.gotoAndStop(1); });
  listen(green_, true);
}

void PairMatchPuzzle::restart() {
  if (!configured() || done_) return;
  greyStart();
  greenStart();
}

void PairMatchPuzzle::tapped(Grid& grid, const std::string& name) {
  GameMc* engine = engineOf(*this);
  if (!configured() || done_ || engine == nullptr || settling()) return;
  if (&grid == &grey_ && grey_.complete) return;
  Grid& other = &grid == &grey_ ? green_ : grey_;
  if (&grid == &grey_) engine->playsound("arrowsnd");
  ++grid.taps;
  if (MovieClip* t = tile(grid, name)) t->gotoAndStop(2);
  grid.text += name.substr(1);
  if (grid.taps == 1) grid.firstTile = name;
  grid.lastTile = name;
  // One tap in each grid is a mixed attempt: s2 after a1 resets both grids, whatever the numbers.
  if (grid.taps == 1 && other.taps == 1) {
    fullReset();
    return;
  }
  if (grid.taps < 2) return;
  // Tapping a3 twice also gives "33", so the names must differ as well.
  const bool found = grid.firstTile != grid.lastTile && isPairText(grid.text);
  // Copies are needed: the pair methods call clearAttempt, which empties the strings these come
  // from.
  const std::string a = grid.firstTile;
  const std::string b = grid.lastTile;
  if (&grid == &grey_) {
    greyPair(found, a, b);
  } else {
    greenPair(found, a, b);
  }
}

void PairMatchPuzzle::greyPair(bool found, const std::string& a, const std::string& b) {
  if (found) {
    grey_.clearAttempt();
    later([this, a, b] {
      for (const std::string& name : {a, b}) {
        if (MovieClip* t = tile(grey_, name)) {
          t->gotoAndStop(2);
          t->setVisible(false);
        }
      }
      if (allOpen(grey_)) {
        grey_.complete = true;
        listen(grey_, false);
      }
    });
    return;
  }
  // A wrong grey pair costs the whole grey grid: the step closes and shows all eight tiles, found
  // pairs included.
  grey_.clearAttempt();
  green_.clearAttempt();
  grey_.complete = false;
  later([this] {
    eachTile(grey_, [](MovieClip& t, const std::string&) {
      t.gotoAndStop(1);
      t.setVisible(true);
    });
  });
}

void PairMatchPuzzle::greenPair(bool found, const std::string& a, const std::string& b) {
  if (found) {
    green_.clearAttempt();
    later([this, a, b] {
      for (const std::string& name : {a, b}) {
        if (MovieClip* t = tile(green_, name)) t->gotoAndStop(2);
      }
      if (allOpen(green_)) solved();
    });
    return;
  }
  if (!grey_.complete) {
    fullReset();
    return;
  }
  // With the grey grid complete, a miss still closes every green tile, pairs found earlier too.
  green_.clearAttempt();
  later([this] { eachTile(green_, [](MovieClip& t, const std::string&) { t.gotoAndStop(1); }); });
}

// Leaves grey_.complete alone, since both ways here are taken only while it is false.
void PairMatchPuzzle::fullReset() {
  grey_.clearAttempt();
  green_.clearAttempt();
  later([this] {
    eachTile(green_, [](MovieClip& t, const std::string&) { t.gotoAndStop(1); });
    eachTile(grey_, [](MovieClip& t, const std::string&) {
      t.gotoAndStop(1);
      t.setVisible(true);
    });
  });
}

void PairMatchPuzzle::solved() {
  GameMc* engine = engineOf(*this);
  if (engine == nullptr || done_) return;
  done_ = true;
  listen(green_, false);
  if (DisplayObject* restartButton = childByName("rest1")) {
    restartButton->removeEventListener(EventType::Click, "restartFun");
    restartButton->setHandCursor(false);
  }
  // The frame changes before solve, which may move the engine away within the call.
  gotoAndStop(2);
  outcome_->solve(*this, *engine);
}

template <class F>
void PairMatchPuzzle::later(F step) {
  GameMc* engine = engineOf(*this);
  LevelHost* host = engine != nullptr ? engine->host() : nullptr;
  if (host == nullptr) {  // no loop to wait on: the step settles at once
    step();
    return;
  }
  ++pending_;
  // The timer belongs to the puzzle: leaving the close-up (or the level) drops it with the clip.
  host->loop().setTimeout(kSettleMs, [this, step] {
    // Counted down before the step, and even when the engine is gone and the step is dropped, so
    // settling() ends either way.
    --pending_;
    if (engineOf(*this) != nullptr) step();
  }, owner());
}

}  // namespace bc

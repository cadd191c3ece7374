/*
 * Runs a puzzle in which buttons turn two wheels and a check button compares them with target
 * pairs. A frame script starts setUp, which reads the row, verifies the art and then either shows
 * the solved state or hands over to setup, which rewinds the clips and attaches the press
 * listeners. From there turn and check do the work, both held back by live_. Progress has no
 * counter of its own: the lamps' frames are the record of which pairs have been found. The methods
 * that move clips rely on partsPresent having succeeded, because they use what clip returns
 * without testing it.
 */
#include "level_engine/puzzles/wheel_pair_puzzle.h"

#include <set>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// Steps a clip on (+1) or back (-1) through its frames, round from the last to the first.
void step(MovieClip& c, int by) {
  // Frames count from 1, so the sum is done from 0 and shifted back. Adding n before the second
  // remainder is needed because C++ keeps the sign of the dividend: with 4 frames, frame 1 stepped
  // by -1 gives -1, then 3, then frame 4; frame 4 stepped by +1 gives 0, then frame 1.
  const int n = c.totalFrames();
  c.gotoAndStop(((c.currentFrame() - 1 + by) % n + n) % n + 1);
}

// The pair index counts from 0 and the clip names from 1: side 'm' with pair 0 gives "m1".
std::string lampName(char side, std::size_t pair) { return std::string(1, side) + std::to_string(pair + 1); }

}  // namespace

Result<WheelPairTable> WheelPairTable::read(const Value& row) {
  WheelPairTable t;
  t.holder = row.get("holder").isText() ? row.get("holder").asText() : "";
  if (ListPtr wheels = row.get("wheels").asList()) {
    for (const Value& w : wheels->items) t.wheels.push_back(w.toText());
  }
  // A 'wheels' that is no list leaves the vector empty and is refused here too. Exactly two names
  // are required because partsPresent and check index 0 and 1 directly.
  if (t.wheels.size() != 2 || t.wheels[0].empty() || t.wheels[1].empty()) return fail("'wheels' must name the two wheels");
  ListPtr turns = row.get("turns").asList();
  if (!turns || turns->empty()) return fail("'turns' must give what each button steps");
  for (const Value& b : turns->items) {
    RecordPtr r = b.asRecord();
    if (!r || r->entries().empty()) return fail("each of 'turns' must map clips to +1 or -1");
    std::map<std::string, int> by;
    for (const auto& [name, v] : r->entries()) {
      // The number is compared before it is converted, so 1.5 is refused instead of being cut to
      // 1.
      if (!v.isNumeric() || (v.toNumber() != 1 && v.toNumber() != -1)) return fail("'turns' steps '" + name + "' by neither +1 nor -1");
      by[name.str()] = v.toInt32();
    }
    t.turns.push_back(std::move(by));
  }
  ListPtr pairs = row.get("pairs").asList();
  if (!pairs || pairs->empty()) return fail("'pairs' must list the target pairs");
  for (const Value& p : pairs->items) {
    // Positions start at 1 like frames, so the 0 that frameOf gives for an absent part can never
    // match a pair.
    if (p.asList() == nullptr || p.asList()->size() != 2 || p.at(0).toInt32() < 1 || p.at(1).toInt32() < 1) {
      return fail("each of 'pairs' must be two wheel positions from 1");
    }
    t.pairs.push_back({p.at(0).toInt32(), p.at(1).toInt32()});
  }
  t.clue = row.get("clue").isText() ? row.get("clue").asText() : "";
  if (t.clue.empty()) return fail("'clue' names no flag");
  // An absent key keeps the default of the struct; a key that is present must be valid.
  if (const Value ms = row.get("checkUpMs"); !ms.isUndefined()) {
    if (!ms.isNumeric() || ms.toNumber() < 0) return fail("'checkUpMs' must be 0 or more milliseconds");
    t.checkUpMs = ms.toNumber();
  }
  auto outcome = PuzzleOutcome::read(row);
  if (!outcome.ok()) return fail(outcome.error());
  t.outcome = std::move(outcome.value());
  return t;
}

// The two wheels go in even when no button steps them, so setup rewinds them and partsPresent
// demands them as well. The set drops a clip named by several buttons.
std::vector<std::string> WheelPairTable::turned() const {
  std::set<std::string> names(wheels.begin(), wheels.end());
  for (const auto& by : turns) {
    for (const auto& entry : by) names.insert(entry.first);
  }
  return {names.begin(), names.end()};
}

void WheelPairPuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

DisplayContainer* WheelPairPuzzle::parts() const {
  // Without a table, or with no holder named, the puzzle itself is the container; the cast lets
  // const lookups hand out parts that callers then change.
  if (!table_ || table_->holder.empty()) return const_cast<WheelPairPuzzle*>(this);
  DisplayObject* holder = childByName(table_->holder);
  return holder != nullptr ? holder->asContainer() : nullptr;
}

MovieClip* WheelPairPuzzle::clip(const std::string& name) const {
  const DisplayContainer* p = parts();
  DisplayObject* o = p != nullptr ? p->childByName(name) : nullptr;
  return o != nullptr ? o->asMovieClip() : nullptr;
}

int WheelPairPuzzle::frameOf(const std::string& part) const {
  const MovieClip* c = clip(part);
  return c != nullptr ? c->currentFrame() : 0;
}

// Needs table_ to be set. It names the first part that is missing, and its list has to cover each
// clip that setup, turn, check and lightAll use unchecked. reset_btn is left out because its users
// test for it.
Status WheelPairPuzzle::partsPresent() const {
  if (parts() == nullptr) return fail("no holder '" + table_->holder + "'");
  std::vector<std::string> needed = table_->turned();
  needed.push_back("ck");
  for (std::size_t k = 0; k < table_->turns.size(); ++k) needed.push_back("n" + std::to_string(k + 1));
  for (std::size_t k = 0; k < table_->pairs.size(); ++k) {
    needed.push_back(lampName('m', k));
    needed.push_back(lampName('t', k));
  }
  for (const std::string& name : needed) {
    if (clip(name) == nullptr) return fail("no part '" + name + "'");
  }
  // A target beyond a wheel's last frame could never be reached, so the puzzle could not be
  // solved: the pair [5, 2] is refused when the first wheel has 4 frames.
  for (std::size_t w = 0; w < 2; ++w) {
    for (const auto& p : table_->pairs) {
      if ((w == 0 ? p.first : p.second) > clip(table_->wheels[w])->totalFrames()) {
        return fail("wheel '" + table_->wheels[w] + "' cannot stand on a position of 'pairs'");
      }
    }
  }
  return {};
}

void WheelPairPuzzle::setUp() {
  stop();
  // Cleared before the early returns below, so a set-up that stops halfway takes no presses.
  live_ = false;
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  auto read = row.ok() ? WheelPairTable::read(row.value()) : Result<WheelPairTable>(fail(row.error()));
  if (read.ok()) {
    // The table is stored before the parts are checked because parts and clip look up the holder
    // through table_. If the check fails, read becomes the error and the branch below drops the
    // table again.
    table_ = std::move(read.value());
    if (Status present = partsPresent(); !present.ok()) read = fail(present.error());
  }
  if (!read.ok()) {
    table_.reset();
    log::error("wheel pair puzzle '" + symbolName() + "': " + read.error() + "; the puzzle takes no presses");
    return;
  }
  if (auto* holder = dynamic_cast<MovieClip*>(childByName(table_->holder)); holder != nullptr && holder != this) {
    holder->gotoAndStop(1);
  }
  nval_ = 0;
  // Returning here leaves live_ false and attaches no listeners.
  if (table_->outcome.solved(*engine)) {
    lightAll();
    return;
  }
  // The clue is read here and not on each press, so a flag set while the puzzle is showing counts
  // from the next run of setUp.
  live_ = engine->data().flag(table_->clue);
  if (DisplayObject* reset = parts()->childByName("reset_btn")) {
    reset->setVisible(live_);
    reset->setHandCursor(live_);
    // A reset calls setup, not setUp: the clips and lamps go back to frame 1 while the table,
    // live_ and nval_ stay as they are.
    if (live_) reset->addEventListener(EventType::Click, "resetfun", [this](Event&) { setup(); });
  }
  setup();
}

void WheelPairPuzzle::setup() {
  GameMc* engine = engineOf(*this);
  if (!table_ || engine == nullptr) return;
  engine->playsound("arrowsnd");
  for (const std::string& name : table_->turned()) clip(name)->gotoAndStop(1);
  for (std::size_t k = 0; k < table_->pairs.size(); ++k) {
    clip(lampName('m', k))->gotoAndStop(1);
    clip(lampName('t', k))->gotoAndStop(1);
  }
  for (std::size_t k = 0; k < table_->turns.size(); ++k) {
    MovieClip* b = clip("n" + std::to_string(k + 1));
    b->setHandCursor(true);
    // Removing the listener first leaves no more than one per button however often setup runs, and
    // none when the puzzle is not live.
    b->removeEventListener(EventType::Press, "turn");
    // The number is captured by value, since the loop counter is gone by the time a press arrives.
    const int button = static_cast<int>(k) + 1;
    if (live_) b->addEventListener(EventType::Press, "turn", [this, button](Event&) { turn(button); });
  }
  MovieClip* ck = clip("ck");
  ck->stop();
  ck->setHandCursor(true);
  ck->removeEventListener(EventType::Press, "checkfun");
  if (live_) ck->addEventListener(EventType::Press, "checkfun", [this](Event&) { check(); });
}

void WheelPairPuzzle::turn(int button) {
  GameMc* engine = engineOf(*this);
  if (!live_ || engine == nullptr) return;
  engine->playsound("arrowsnd");
  nval_ = button;
  // One press may step several clips, each wrapping at its own frame count. With {"b1": -1, "b2":
  // 1} and two 4-frame wheels on 1 and 4, the press leaves them on 4 and 1.
  for (const auto& [name, by] : table_->turns[static_cast<std::size_t>(button - 1)]) step(*clip(name), by);
}

void WheelPairPuzzle::check() {
  GameMc* engine = engineOf(*this);
  if (!live_ || engine == nullptr) return;
  MovieClip* ck = clip("ck");
  ck->gotoAndStop(2);
  const std::pair<int, int> at{frameOf(table_->wheels[0]), frameOf(table_->wheels[1])};
  for (std::size_t k = 0; k < table_->pairs.size(); ++k) {
    // Both wheels must match the same pair, in order. With pairs [[1, 1], [4, 4], [2, 2]] and the
    // wheels on 4 and 4, k is 1 and lamps m2 and t2 light. Finding a lit pair again changes
    // nothing on the lamps.
    if (table_->pairs[k] != at) continue;
    clip(lampName('m', k))->gotoAndStop(2);
    clip(lampName('t', k))->gotoAndStop(2);
    if (LevelHost* host = engine->host()) {
      // The timer holds a weak pointer, so it neither keeps the button alive nor touches it after
      // it is gone.
      std::weak_ptr<DisplayObject> button = ck->weak_from_this();
      host->loop().setTimeout(table_->checkUpMs, [button] {
        if (auto b = button.lock()) b->asMovieClip()->gotoAndStop(1);
      }, owner());
    }
    break;
  }
  // One lamp off frame 2 means pairs are still to be found, and the puzzle stays live.
  for (std::size_t k = 0; k < table_->pairs.size(); ++k) {
    if (frameOf(lampName('m', k)) != 2 || frameOf(lampName('t', k)) != 2) return;
  }
  // Cleared before solving, so presses that still reach the listeners end at the guards of turn
  // and check.
  live_ = false;
  auto keep = shared_from_this();  // the result scene takes the puzzle off the timeline
  table_->outcome.solve(*this, *engine);
}

void WheelPairPuzzle::lightAll() {
  for (std::size_t k = 0; k < table_->pairs.size(); ++k) {
    clip(lampName('m', k))->gotoAndStop(2);
    clip(lampName('t', k))->gotoAndStop(2);
  }
  if (DisplayObject* reset = parts()->childByName("reset_btn")) reset->setVisible(false);
}

}  // namespace bc

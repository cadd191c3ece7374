/*
 * Runs a puzzle whose pictures are the frames of its tile clips, and whose moves pass those frames
 * along a group. setUp loads the table and puzz84init lays out the start and arms the buttons. A
 * press enters rotatefun, which launches one flight per tile; tweenEndFun3 counts the landings,
 * tweenEndFun23 makes the actual exchange, and checkfun1 and check1 update the lamps and test for
 * the solution. The flights are only for show, since the tiles return to their places in home_
 * afterwards. A non-empty group_ marks a move under way and blocks a second press or a reset.
 */
#include "level_engine/puzzles/wheel_tile_puzzle.h"

#include <string>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// A missing container, a missing child and a child that is no MovieClip all give null, which lets
// partsPresent test them in one way.
MovieClip* clipIn(const DisplayContainer* parts, const std::string& name) {
  return parts != nullptr ? dynamic_cast<MovieClip*>(parts->childByName(name)) : nullptr;
}

}  // namespace

void WheelTilePuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

DisplayContainer* WheelTilePuzzle::parts() const {
  if (!table_ || table_->holder.empty()) return const_cast<WheelTilePuzzle*>(this);
  DisplayObject* holder = childByName(table_->holder);
  return holder != nullptr ? holder->asContainer() : nullptr;
}

MovieClip* WheelTilePuzzle::tile(int i) const { return clipIn(parts(), "a" + std::to_string(i)); }
MovieClip* WheelTilePuzzle::button(int k) const { return clipIn(parts(), "n" + std::to_string(k)); }
MovieClip* WheelTilePuzzle::lamp(int i) const { return clipIn(parts(), "v" + std::to_string(i)); }
// A mark may be any display object, as only its position is used.
DisplayObject* WheelTilePuzzle::mark(int k) const {
  const DisplayContainer* p = parts();
  return p != nullptr ? p->childByName("f" + std::to_string(k)) : nullptr;
}

// Needs table_ to be set. Marks and lamps are demanded only when the row uses them; later code
// uses the parts checked here without testing for null.
bool WheelTilePuzzle::partsPresent() const {
  if (parts() == nullptr) return false;
  for (int i = 1; i <= table_->tiles; ++i) {
    if (tile(i) == nullptr || (table_->lamps && lamp(i) == nullptr)) return false;
  }
  for (int k = 1; k <= static_cast<int>(table_->groups.size()); ++k) {
    if (button(k) == nullptr) return false;
    if (table_->movement == WheelTileTable::Movement::Meet && mark(k) == nullptr) return false;
  }
  return true;
}

std::vector<int> WheelTilePuzzle::pictures() const {
  std::vector<int> out;
  if (!table_) return out;
  // A missing tile counts as 0, which no target contains because the table accepts pictures from
  // 1.
  for (int i = 1; i <= table_->tiles; ++i) out.push_back(tile(i) != nullptr ? tile(i)->currentFrame() : 0);
  return out;
}

// ---- set-up and reset ----------------------------------------------------------------------

void WheelTilePuzzle::setUp() {
  stop();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  auto row = puzzleRow(*engine, *this);
  auto read = row.ok() ? WheelTileTable::read(row.value()) : Result<WheelTileTable>(fail(row.error()));
  if (!read.ok()) {
    log::error("tile puzzle '" + symbolName() + "': " + read.error() + "; the puzzle takes no presses");
    return;
  }
  table_ = std::move(read.value());
  if (!partsPresent()) {
    log::error("tile puzzle '" + symbolName() + "': its art lacks tiles, buttons, marks or lamps of its table; the puzzle takes no presses");
    table_.reset();
    return;
  }
  if (MovieClip* holder = clipIn(this, table_->holder)) holder->gotoAndStop(1);
  // A move cut short by leaving the puzzle would otherwise still count as under way, and moving()
  // would refuse every press of the new showing.
  group_.clear();
  flights_ = 0;
  // With startsAfresh the solved flag is not consulted, so play begins from the start pictures.
  if (!table_->startsAfresh && table_->outcome.solved(*engine)) {
    showSolved();
    return;
  }
  if (DisplayObject* reset = parts()->childByName("reset_btn")) {
    reset->setHandCursor(true);
    reset->addEventListener(EventType::Click, "resetfun", [this](Event&) { resetfun(); });
  }
  puzz84init();
}

void WheelTilePuzzle::puzz84init() {
  if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
  // The list is rebuilt from where the tiles stand now, so this method must run while they are at
  // rest. Called in mid-flight it would record places on the way as homes.
  home_.clear();
  for (int i = 1; i <= table_->tiles; ++i) {
    MovieClip* t = tile(i);
    t->gotoAndStop(table_->start[static_cast<std::size_t>(i - 1)]);
    if (table_->lamps) lamp(i)->gotoAndStop(1);
    home_.push_back({t->x(), t->y()});
  }
  for (int k = 1; k <= static_cast<int>(table_->groups.size()); ++k) {
    MovieClip* b = button(k);
    b->setHandCursor(true);
    b->setProp("id", k);
    // A reset comes through here too, so it arms the buttons again after disarm has removed this
    // listener.
    b->addEventListener(EventType::Click, "rotatefun", [this, k](Event&) { rotatefun(k); });
  }
}

void WheelTilePuzzle::resetfun() {
  // The moving() test matters although rotatefun switches input off, because input returns with
  // the first flight to land while others may still be in the air.
  if (!table_ || moving()) return;
  clearGlow();
  puzz84init();
}

void WheelTilePuzzle::showSolved() {
  for (int i = 1; i <= table_->tiles; ++i) {
    tile(i)->gotoAndStop(table_->target[static_cast<std::size_t>(i - 1)]);
    if (table_->lamps) lamp(i)->gotoAndStop(2);
  }
  for (int k = 1; k <= static_cast<int>(table_->groups.size()); ++k) button(k)->setHandCursor(false);
}

void WheelTilePuzzle::disarm() {
  for (int k = 1; k <= static_cast<int>(table_->groups.size()); ++k) {
    button(k)->removeEventListener(EventType::Click, "rotatefun");
    button(k)->setHandCursor(false);
  }
}

// ---- a move ----------------------------------------------------------------------------------

void WheelTilePuzzle::rotatefun(int k) {
  if (!table_ || moving()) return;
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  engine->playsound("arrowsnd");
  clearGlow();
  setPartsInput(false);
  button(k)->gotoAndStop(2);
  group_ = table_->groups[static_cast<std::size_t>(k - 1)];
  // Kept now because the shift in tweenEndFun23 overwrites the last tile before the first one
  // needs its picture.
  lastPicture_ = tile(group_.back())->currentFrame();
  flights_ = 0;
  if (table_->glow) {
    for (int i : group_) tile(i)->setFilters({*table_->glow});
  }
  LevelHost* host = engine->host();
  if (host == nullptr) {  // no loop to fly on: the move ends at once
    // One short of the full count, so the single call below completes it: for three tiles, 2
    // becomes 3 and the move ends.
    flights_ = group_.size() - 1;
    tweenEndFun3();
    return;
  }
  for (std::size_t j = 0; j < group_.size(); ++j) {
    Point to;
    if (table_->movement == WheelTileTable::Movement::Meet) {
      to = {mark(k)->x(), mark(k)->y()};
    } else {
      // Each tile heads for the home of the next, and the remainder sends the last to the first.
      // In the group {2, 5, 7}, tile 2 flies to home_[4], the place of tile 5, and tile 7 to
      // home_[1], the place of tile 2.
      to = home_[static_cast<std::size_t>(group_[(j + 1) % group_.size()] - 1)];
    }
    host->loop().tweens().to(tile(group_[j])->shared_from_this(), table_->seconds, {{Prop::X, to.x}, {Prop::Y, to.y}},
                             table_->ease, [this] { tweenEndFun3(); }, owner());
  }
}

// Called once for each tile's flight; only the last one goes on to the exchange.
void WheelTilePuzzle::tweenEndFun3() {
  ++flights_;
  setPartsInput(true);
  if (flights_ < group_.size()) return;
  flights_ = 0;
  tweenEndFun23();
}

void WheelTilePuzzle::tweenEndFun23() {
  for (int i : group_) {
    const Point& h = home_[static_cast<std::size_t>(i - 1)];
    tile(i)->setX(h.x);
    tile(i)->setY(h.y);
  }
  // Working from the back lets each tile read its neighbour's picture before that is replaced.
  // Tiles showing 1, 2, 3 become 3, 1, 2, the 3 coming from lastPicture_. Groups hold at least two
  // tiles, so the unsigned index starts at 1 or more.
  for (std::size_t j = group_.size() - 1; j >= 1; --j) {
    tile(group_[j])->gotoAndStop(tile(group_[j - 1])->currentFrame());
  }
  tile(group_.front())->gotoAndStop(lastPicture_);
  // Ends the move before the check, so moving() is already false when the puzzle is solved.
  group_.clear();
  checkfun1();
}

void WheelTilePuzzle::checkfun1() {
  // Showing the result at once takes this puzzle off the engine's timeline.
  auto keep = shared_from_this();
  if (!table_->glowKept) clearGlow();
  if (table_->lamps) {
    for (int i = 1; i <= table_->tiles; ++i) {
      lamp(i)->gotoAndStop(tile(i)->currentFrame() == table_->target[static_cast<std::size_t>(i - 1)] ? 2 : 1);
    }
  }
  // Fetched before check1, so that switching the input on does not depend on a lookup made after
  // solving has changed the timeline.
  GameMc* engine = engineOf(*this);
  check1();
  if (engine != nullptr && table_->unlocksLevel) engine->data().enabletrue();
}

void WheelTilePuzzle::check1() {
  if (pictures() != table_->target) return;
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  // The buttons are disarmed first, while the parts are still in place, and only then is the
  // result started.
  if (table_->disarmOnSolve) disarm();
  table_->outcome.solve(*this, *engine);
}

void WheelTilePuzzle::setPartsInput(bool on) {
  if (DisplayContainer* p = parts()) {
    p->setMouseEnabled(on);
    p->setMouseChildren(on);
  }
}

void WheelTilePuzzle::clearGlow() {
  // All tiles are cleared, not just a group: a glow that was kept belongs to an earlier move whose
  // group_ is already empty.
  for (int i = 1; i <= table_->tiles; ++i) tile(i)->clearFilters();
}

}  // namespace bc

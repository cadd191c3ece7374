/*
 * Runs the turntable puzzle from two taps and a disk button. The set-up fills start_ only after
 * the row and the art have passed, and init() then lays out the board and attaches the listeners,
 * both at first and on reset. Taps fill first_ and second_; linked() judges the pair by the chain
 * and the disk's real position, and moveTo() or refuse() carries out the verdict. Both end in
 * settle(), which clears the picks after a short wait. The slots' frames are the only record of
 * the board.
 */
#include "level_engine/puzzles/turntable_slide_puzzle.h"

#include <algorithm>
#include <cmath>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "runtime/display/look.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// Indexed by slot number, with entry 0 unused. Links are one-way entries: slot 8 lists 6 but 6
// does not list 8, so a piece can leave the disk there and not board it, while 2 and 8 list each
// other.
const std::array<std::vector<int>, TurntableSlidePuzzle::kSlots + 1> kNeighbours = {{
    {}, {2}, {1, 3, 8}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6}, {6, 2},
}};

// The picked slot's look: a white outer glow.
GlowFilter pickGlow() {
  GlowFilter g;
  g.color = 0xFFFFFF;
  g.alpha = 1;
  g.blurX = g.blurY = 10;
  return g;
}

std::string slotName(int n) { return "n" + std::to_string(n); }

bool near(double a, double b) { return std::abs(a - b) < 0.5; }

// A missing key or a value that is no list leaves the result empty and fails the count check. The
// top frame 17 is piece 4 in orientation 3, 4 + 13.
Result<std::vector<int>> frameList(const Value& row, const char* key, std::size_t count) {
  std::vector<int> out;
  if (ListPtr list = row.get(key).asList()) {
    for (const Value& v : list->items) {
      const int f = v.toInt32();
      if (!v.isNumeric() || f < 1 || f > 17) return fail(std::string("'") + key + "' holds a frame outside 1..17");
      out.push_back(f);
    }
  }
  if (out.size() != count) return fail(std::string("'") + key + "' must list " + std::to_string(count) + " frames");
  return out;
}

}  // namespace

// ---- the rules ---------------------------------------------------------------------------------

const std::vector<int>& TurntableSlidePuzzle::neighbours(int slot) {
  static const std::vector<int> none;
  return slot >= 1 && slot <= kSlots ? kNeighbours[static_cast<std::size_t>(slot)] : none;
}

// The first step adds 5 because frame 5, the empty slot, lies between the first orientation and
// the rest. Piece 2 goes 2, 7, 11, 15 and back to 2; the empty frame is returned unchanged.
int TurntableSlidePuzzle::turned(int frame) {
  if (frame >= 1 && frame <= 4) return frame + 5;
  if (frame >= 6 && frame <= 13) return frame + 4;
  if (frame >= 14 && frame <= 17) return frame - 13;
  return frame;
}

// States the moves by turn count alone; taps are judged by linked(), which measures the art, so a
// change to one rule belongs in both. With one quarter turn 8 to 6 is allowed and 8 to 2 is not.
// Links within the chain ignore the disk.
bool TurntableSlidePuzzle::mayMove(int from, int to, int quarterTurns) {
  const std::vector<int>& n = neighbours(from);
  if (std::find(n.begin(), n.end(), to) == n.end()) return false;
  if ((from == 2 && to == kDisk) || (from == kDisk && to == 2)) return quarterTurns == 0;
  if (from == kDisk && to == 6) return quarterTurns == 1;
  return true;
}

// Matches what moveTo() does with the frame: frame 3 leaving the disk for slot 6 arrives as 8, and
// on any other move it stays 3.
int TurntableSlidePuzzle::arriving(int from, int to, int frame) {
  return from == kDisk && to == 6 ? turned(frame) : frame;
}

// ---- the parts -------------------------------------------------------------------------------

MovieClip* TurntableSlidePuzzle::board() const { return dynamic_cast<MovieClip*>(childByName("puzz1")); }

DisplayObject* TurntableSlidePuzzle::boardPart(const char* name) const {
  MovieClip* b = board();
  return b != nullptr ? b->childByName(name) : nullptr;
}

// Slot 8 is a child of the disk and so turns with it; the others sit directly in the board.
MovieClip* TurntableSlidePuzzle::slot(int n) const {
  if (n == kDisk) {
    auto* disk = dynamic_cast<MovieClip*>(boardPart("m"));
    return disk != nullptr ? dynamic_cast<MovieClip*>(disk->childByName("n8")) : nullptr;
  }
  return dynamic_cast<MovieClip*>(boardPart(slotName(n).c_str()));
}

std::vector<int> TurntableSlidePuzzle::frames() const {
  std::vector<int> out;
  // A slot that cannot be found is reported as 0, which no valid content uses.
  for (int n = 1; n <= kSlots; ++n) out.push_back(slot(n) != nullptr ? slot(n)->currentFrame() : 0);
  return out;
}

double TurntableSlidePuzzle::diskRotation() const {
  DisplayObject* disk = boardPart("m");
  return disk != nullptr ? disk->rotation() : 0;
}

// ---- set-up and reset ------------------------------------------------------------------------

void TurntableSlidePuzzle::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

void TurntableSlidePuzzle::setUp() {
  stop();
  GameMc* engine = engineOf(*this);
  if (engine == nullptr) return;
  // Hides the outer fail() within this method: it logs and returns nothing, so each refusal leaves
  // with start_ still empty.
  auto fail = [this](const std::string& why) {
    log::error("turntable puzzle '" + symbolName() + "': " + why + "; the puzzle takes no presses");
  };
  auto row = puzzleRow(*engine, *this);
  if (!row.ok()) return fail(row.error());
  auto outcome = PuzzleOutcome::read(row.value());
  auto start = frameList(row.value(), "start", kSlots);
  // One entry shorter than the start, as the disk's slot has no target.
  auto target = frameList(row.value(), "target", kSlots - 1);
  if (!outcome.ok()) return fail(outcome.error());
  if (!start.ok()) return fail(start.error());
  if (!target.ok()) return fail(target.error());
  if (board() == nullptr || boardPart("btn") == nullptr || boardPart("reset_btn") == nullptr ||
      boardPart("hit1") == nullptr || boardPart("hit2") == nullptr) {
    return fail("its art lacks the board, the disk button, the reset button or a contact zone");
  }
  for (int n = 1; n <= kSlots; ++n) {
    if (slot(n) == nullptr) return fail("its art lacks slot " + slotName(n));
  }
  outcome_ = outcome.value();
  std::array<int, kSlots> s{};
  std::copy(start.value().begin(), start.value().end(), s.begin());
  std::copy(target.value().begin(), target.value().end(), target_.begin());
  // Set only after every check, because a filled start_ is what marks the puzzle as configured and
  // lets taps and turns through.
  start_ = s;
  board()->stop();
  init();
}

// Reads start_ without a test, so it may run only once setUp() has filled it.
void TurntableSlidePuzzle::init() {
  if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
  first_ = second_ = 0;
  path_.clear();
  busy_ = false;
  setBoardInput(true);
  for (int n = 1; n <= kSlots; ++n) {
    MovieClip* s = slot(n);
    s->gotoAndStop((*start_)[static_cast<std::size_t>(n - 1)]);
    s->setFilters({});
    s->setHandCursor(true);
    // Every reset comes through here, so the old listener is removed first; a doubled one would
    // turn a single tap into a pick and its cancel.
    s->removeEventListener(EventType::Click, "slotTap");
    s->addEventListener(EventType::Click, "slotTap", [this, n](Event&) { slotTapped(n); });
    if (n == kDisk) {
      if (DisplayObject* disk = boardPart("m")) {
        if (LevelHost* host = engineOf(*this) != nullptr ? engineOf(*this)->host() : nullptr) {
          // A turn still running would go on writing the rotation, so it is stopped before the
          // disk is put back to 0.
          host->loop().tweens().killTweensOf(disk->shared_from_this());
        }
        disk->setRotation(0);
      }
    }
  }
  DisplayObject* btn = boardPart("btn");
  btn->setHandCursor(true);
  btn->removeEventListener(EventType::Click, "turnDisk");
  btn->addEventListener(EventType::Click, "turnDisk", [this](Event&) { turnDisk(); });
  DisplayObject* reset = boardPart("reset_btn");
  reset->setHandCursor(true);
  reset->removeEventListener(EventType::Click, "reset");
  reset->addEventListener(EventType::Click, "reset", [this](Event&) { init(); });
}

// The slots, the disk button and the reset button all lie inside the board, so this switches all
// of them together.
void TurntableSlidePuzzle::setBoardInput(bool on) {
  if (MovieClip* b = board()) {
    b->setMouseEnabled(on);
    b->setMouseChildren(on);
  }
}

void TurntableSlidePuzzle::clearGlow() {
  for (int n = 1; n <= kSlots; ++n) {
    if (MovieClip* s = slot(n)) s->setFilters({});
  }
}

// ---- the disk --------------------------------------------------------------------------------

void TurntableSlidePuzzle::turnDisk() {
  if (!start_) return;
  DisplayObject* disk = boardPart("m");
  GameMc* engine = engineOf(*this);
  LevelHost* host = engine != nullptr ? engine->host() : nullptr;
  const double to = disk->rotation() - 90;
  if (host == nullptr) {
    disk->setRotation(to);
    return;
  }
  // The goal is computed from the present rotation. A press halfway through a first turn, at -45,
  // would aim for -135 and leave the disk between its positions, so input stays off until the
  // tween ends.
  setBoardInput(false);
  host->loop().tweens().to(disk->shared_from_this(), kTurnSeconds, {{Prop::Rotation, to}}, Ease::Default,
                           [this] { setBoardInput(true); }, owner());
}

// ---- picks and moves -------------------------------------------------------------------------

void TurntableSlidePuzzle::slotTapped(int n) {
  if (!start_) return;
  if (GameMc* engine = engineOf(*this)) engine->playsound("arrowsnd");
  if (busy_) return;
  const bool holds = slot(n)->currentFrame() != kEmpty;
  if (first_ == 0) {
    // The first pick must hold a piece; a tap on an empty slot is ignored.
    if (!holds) return;
    first_ = n;
    path_ = slotName(n);
    slot(n)->setFilters({pickGlow()});
    return;
  }
  if (n == first_ || (holds && second_ == 0)) {
    // A second piece, or the picked one again, cancels; the next tap picks afresh.
    first_ = second_ = 0;
    path_.clear();
    setBoardInput(true);
    clearGlow();
    return;
  }
  if (second_ != 0 || holds) return;
  second_ = n;
  path_ += slotName(n);
  slot(n)->setFilters({pickGlow()});
  // Off for both verdicts: moveTo() turns input on again at once, while refuse() leaves that to
  // settle().
  setBoardInput(false);
  if (linked(first_, second_)) {
    moveTo(first_, second_);
  } else {
    refuse();
  }
}

bool TurntableSlidePuzzle::overlaps(int n, const char* zone) const {
  const DisplayObject* z = boardPart(zone);
  const MovieClip* s = slot(n);
  return z != nullptr && s != nullptr && s->hitTestObject(*z);
}

// The disk's links need the right rotation and both slots touching the same contact zone. At -90,
// 8 to 6 can pass through hit2, while 2 to 8 fails on the rotation alone.
bool TurntableSlidePuzzle::linked(int from, int to) const {
  const std::vector<int>& n = neighbours(from);
  if (std::find(n.begin(), n.end(), to) == n.end()) return false;
  const double r = diskRotation();
  if ((from == 2 && to == kDisk) || (from == kDisk && to == 2)) {
    return near(r, 0) && overlaps(kDisk, "hit1") && overlaps(2, "hit1");
  }
  if (from == kDisk && to == 6) return near(r, -90) && overlaps(kDisk, "hit2") && overlaps(6, "hit2");
  return true;
}

void TurntableSlidePuzzle::moveTo(int from, int to) {
  // Read before the source slot is emptied, or the piece would be lost.
  const int piece = slot(from)->currentFrame();
  slot(from)->gotoAndStop(kEmpty);
  // Depends on path_ still holding both names, so it has to come before settle(), which clears
  // them at once when there is no host.
  slot(to)->gotoAndStop(path_ == slotName(kDisk) + slotName(6) ? turned(piece) : piece);
  clearGlow();
  setBoardInput(true);
  settle(false);
  test();
}

void TurntableSlidePuzzle::refuse() {
  clearGlow();
  setBoardInput(false);
  settle(true);
}

// Until the picks are cleared a tap picks nothing.
void TurntableSlidePuzzle::settle(bool refused) {
  busy_ = true;
  GameMc* engine = engineOf(*this);
  LevelHost* host = engine != nullptr ? engine->host() : nullptr;
  auto clear = [this, refused] {
    first_ = second_ = 0;
    path_.clear();
    busy_ = false;
    // Only a refusal still has input off here. After a move the player may already have started a
    // disk turn, and switching input on would break that turn's lock halfway.
    if (refused) setBoardInput(true);
  };
  if (host == nullptr) {
    clear();
    return;
  }
  host->loop().setTimeout(kSettleMs, clear, owner());
}

void TurntableSlidePuzzle::test() {
  // Slot 8 is left out, so the disk may hold anything. Frames carry the orientation too, so the
  // right piece turned the wrong way does not count.
  for (int n = 1; n < kSlots; ++n) {
    if (slot(n)->currentFrame() != target_[static_cast<std::size_t>(n - 1)]) return;
  }
  for (int n = 1; n <= kSlots; ++n) {
    slot(n)->removeEventListener(EventType::Click, "slotTap");
    slot(n)->setHandCursor(false);
  }
  for (const char* name : {"btn", "reset_btn"}) {
    DisplayObject* p = boardPart(name);
    // The listener names must match those used in init(), or the buttons would stay active after
    // solving.
    p->removeEventListener(EventType::Click, name == std::string("btn") ? "turnDisk" : "reset");
    p->setHandCursor(false);
  }
  if (GameMc* engine = engineOf(*this)) outcome_.solve(*this, *engine);
}

}  // namespace bc

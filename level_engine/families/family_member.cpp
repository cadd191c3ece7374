/*
 * Ties a placed clip to the level engine above it. The frame-1 script configures the clip once
 * from its table row, then runs that frame's acts and calls the family's own script; scripts bound
 * to later frames keep the same order of acts first, family second. The scene name and act map
 * filled during configuration steer everything that follows. Past that point the engine is reached
 * through engine(), which turns null once the engine is gone, so a late tap or timer finds the
 * member inert.
 */
#include "level_engine/families/family_member.h"

#include "level_engine/game_mc.h"
#include "level_engine/hints/hint_container.h"
#include "level_engine/level_data.h"
#include "level_engine/level_host.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

// "M_zoom19_mc6" -> "zoom19".
std::string sceneOfSymbol(const std::string& symbol) {
  // For "M_zoom19_mc6" the underscores are at 1 and 8, so substr(2, 6) gives "zoom19". A name with
  // fewer than two underscores gives an empty scene.
  const std::size_t first = symbol.find('_');
  if (first == std::string::npos) return "";
  const std::size_t second = symbol.find('_', first + 1);
  if (second == std::string::npos) return "";
  return symbol.substr(first + 1, second - first - 1);
}

}  // namespace

void FamilyMember::onSymbolApplied() {
  // Only frame 1 can be scripted here: the row that names the other frames is not read until this
  // script runs.
  addFrameScript(1, [this] { firstFrame(); });
}

void FamilyMember::firstFrame() {
  // Marked before configuring, so a playhead that returns to frame 1 neither retries a refused row
  // nor binds the frames a second time.
  if (!tried_) {
    tried_ = true;
    if (!configure()) {
      // configure() may have found an engine before it refused the row; clearing both members is
      // what makes inert() true.
      engine_ = nullptr;
      engineRef_.reset();
    }
  }
  if (inert()) {
    stop();
    return;
  }
  // Acts run before the family's script, so a flag they set already counts when the family works
  // out its look.
  if (auto it = acts_.find(1); it != acts_.end()) runActs(it->second);
  frameEntered(1);
}

bool FamilyMember::configure() {
  const std::string symbolName = symbol() ? symbol()->name : std::string("<no symbol>");
  engine_ = engineAbove(*this);
  // The raw pointer is handed out only while this weak reference is alive; it does not itself keep
  // the engine alive.
  if (engine_ != nullptr) engineRef_ = engine_->weak_from_this();
  LevelHost* host = engine_ != nullptr ? engine_->host() : nullptr;
  if (host == nullptr) {
    log::error("families: '" + symbolName + "' is not inside a running level; it stays inert");
    return false;
  }
  const Value row = host->levelTables().get("members").get(symbolName);
  if (row.isUndefined()) {
    log::error("families: '" + symbolName + "' has no row in the level's \"members\" table; it stays inert");
    return false;
  }
  RowReader reader(row);
  scene_ = reader.text("scene", sceneOfSymbol(symbolName));
  acts_ = reader.frameActs("frameActs");
  if (reader.ok()) readRow(reader);
  for (const auto& [frameNo, acts] : acts_) {
    // Keys below 1 were refused by the reader, which has no clip to check the upper end against:
    // 12 on a 10-frame clip fails here.
    if (frameNo > totalFrames()) reader.refuse("frameActs", "names frame " + std::to_string(frameNo) + " past the clip's end");
  }
  if (!reader.ok()) {
    log::error("families: the row of '" + symbolName + "': " + reader.error() + "; it stays inert");
    return false;
  }
  for (const auto& entry : acts_) bindFrame(entry.first);
  return true;
}

void FamilyMember::bindFrame(int frame) {
  // Frame 1 already has its script from onSymbolApplied, and firstFrame runs its acts.
  if (frame <= 1) return;
  addFrameScript(frame, [this, frame] {
    if (inert()) return;
    if (auto it = acts_.find(frame); it != acts_.end()) runActs(it->second);
    frameEntered(frame);
  });
}

int FamilyMember::frameOf(RowReader& row, std::string_view key, const FrameRef& ref) {
  const int n = resolveFrame(*this, ref);
  // The refusal makes configure() fail once readRow returns, so a caller may store the 0 without
  // testing it.
  if (n == 0) row.refuse(key, "names frame " + frameText(ref) + ", which the clip does not have");
  return n;
}

// With no engine every flag reads as clear, so a negated test would hold.
bool FamilyMember::flag(std::string_view name) const { return engine() != nullptr && engine()->data().flag(name); }

void FamilyMember::setFlag(std::string_view name) {
  if (engine() == nullptr) return;
  // flag() reads this record, so later steps in the same frame see the new value.
  engine()->data().set(name, true);
  engine()->store(name, Value(true));
}

bool FamilyMember::holds(const Condition& c) const {
  for (const FlagTest& t : c) {
    if (flag(t.flag) != t.wanted) return false;
  }
  return true;
}

void FamilyMember::inputOff() {
  if (engine() != nullptr) engine()->data().enablefalse();
}

void FamilyMember::inputOn() {
  if (engine() != nullptr) engine()->data().enabletrue();
}

bool FamilyMember::onOwnScene() const { return engine() != nullptr && engine()->currentLabel() == scene_; }

void FamilyMember::hideHint(const std::string& name) {
  // onOwnScene() is false without an engine, which is what makes the dereference below valid.
  if (name.empty() || !onOwnScene()) return;
  if (DisplayObject* hint = childAtPath(*engine(), name)) hint->setVisible(false);
}

void FamilyMember::removeItems(const std::vector<std::int32_t>& frames) {
  if (engine() == nullptr) return;
  for (std::int32_t frame : frames) engine()->visiblefalse(frame);
}

// The order matters: flags are set before the shows are worked out, so a show condition can depend
// on a flag from the same acts. Moves come last because hints and shows need the engine still on
// the member's scene. With both input switches given, inputOn has the last word.
void FamilyMember::runActs(const FrameActs& acts) {
  if (acts.inputOff) inputOff();
  if (acts.inputOn) inputOn();
  for (const std::string& hint : acts.hints) hideHint(hint);
  removeItems(acts.remove);
  for (const std::string& name : acts.set) setFlag(name);
  if (onOwnScene()) {
    for (const auto& [name, when] : acts.shows) {
      if (DisplayObject* o = childAtPath(*engine(), name)) o->setVisible(holds(when));
    }
  }
  if (!acts.go.empty() && engine() != nullptr) engine()->gotoAndStop(acts.go);
  if (acts.exit && engine() != nullptr) {
    // Goes straight to move(), so the default onScene of this record is not consulted.
    FollowUp leave;
    leave.exit = true;
    move(leave);
  }
}

void FamilyMember::followUp(const FollowUp& f) {
  if (!f.present() || engine() == nullptr || !holds(f.when)) return;
  if (f.onScene && !onOwnScene()) return;
  // Tested after the conditions and the scene, so a blocked follow-up does not use up its flag.
  // The flag is set when the follow-up is accepted, before any delay.
  if (!f.once.empty()) {
    if (flag(f.once)) return;
    setFlag(f.once);
  }
  LevelHost* host = f.delayMs > 0 ? engine()->host() : nullptr;
  if (host == nullptr) {
    move(f);
    return;
  }
  // The timer belongs to the member: leaving the scene before it fires drops the move.
  host->loop().setTimeout(f.delayMs, [this, f] {
    // The world may have changed during the delay, so engine, placement and scene are checked
    // again; the `when` condition is not.
    if (engine() != nullptr && engineAbove(*this) == engine() && (!f.onScene || onOwnScene())) move(f);
  }, owner());
}

void FamilyMember::move(const FollowUp& f) {
  // Callers have checked that the engine exists. When a follow-up has both exit and a target
  // scene, exit wins.
  GameMc* engine = this->engine();
  if (f.exit) {
    engine->removel();
    engine->gotoAndStop("cong");
  } else {
    engine->gotoAndStop(f.go);
  }
}

DisplayObject* FamilyMember::part(const std::string& name) {
  if (name.empty()) return this;
  DisplayObject* p = childByName(name);
  if (p == nullptr) {
    log::warn("families: '" + (symbol() ? symbol()->name : std::string()) + "' has no part '" + name +
              "' on frame " + std::to_string(currentFrame()));
  }
  return p;
}

void FamilyMember::showPointers(const std::vector<std::string>& names, const std::string& tutorialFlag) {
  // An empty tutorial flag never counts as over, so the pointers then stay shown.
  const bool show = !tutorialOver(tutorialFlag);
  for (const std::string& name : names) {
    if (DisplayObject* p = childByName(name)) p->setVisible(show);
  }
}

void FamilyMember::offer(const ItemOffer& o, const std::vector<std::string>& hidesWhenTaken) {
  if (!o.present()) return;
  const bool taken = flag(o.flag);
  // Done before the item is looked up, so these children are hidden even when the item child is
  // absent.
  if (taken) {
    for (const std::string& name : hidesWhenTaken) {
      if (DisplayObject* p = childByName(name)) p->setVisible(false);
    }
  }
  DisplayObject* item = part(o.child);
  if (item == nullptr) return;
  // A picture with fewer frames than the item number keeps its current frame: item 22 on a
  // 10-frame clip is left alone.
  if (MovieClip* picture = item->asMovieClip(); picture != nullptr && picture->totalFrames() >= o.item) {
    picture->gotoAndStop(o.item);
  }
  item->setHandCursor(false);
  // A taken item also comes this way without a condition; `!taken` is then false and stops the
  // evaluation before the empty optional is read.
  if (taken || o.shownWhile) {
    item->setVisible(!taken && holds(*o.shownWhile));
    return;
  }
  item->setVisible(true);
  item->setHandCursor(true);
  item->addEventListener(EventType::Click, "takeFun", [this, o, hidesWhenTaken, item](Event&) {
    // A hidden item counts as already taken, so a further tap does not collect it twice.
    if (engine() == nullptr || !item->visible()) return;
    engine()->playsound("itemcollect");
    engine()->clickFunction(o.item, o.flag);
    item->setVisible(false);
    item->setHandCursor(false);
    for (const std::string& name : hidesWhenTaken) {
      if (DisplayObject* p = childByName(name)) p->setVisible(false);
    }
    item->removeEventListener(EventType::Click, "takeFun");
  });
}

}  // namespace bc

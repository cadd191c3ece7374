/*
 * Runs timeline clips: a symbol supplies frames, looks and child placements, and the playhead
 * decides which of them are present. Gotos and the per-tick advance both end in enterFrame, which
 * sets the look, syncs the timeline children, runs the first frames of new clips and then the
 * frame's own actions. Scripts can move or remove clips at nearly any point, so entry counters and
 * held references guard the steps after each call. Changes to the playhead state are reported
 * upwards as active-clip counts, which let the stage skip idle subtrees.
 */
#include "runtime/display/movie_clip.h"

#include <algorithm>
#include <string>

#include "runtime/display/text_field.h"
#include "runtime/log.h"

namespace bc {
namespace {

// One tick number for all clips; a clip whose lastTick equals it has had its step for this tick.
std::uint64_t gTick = 1;

const std::vector<FrameLabel>& noLabels() {
  static const std::vector<FrameLabel> none;
  return none;
}

const std::string& noText() {
  static const std::string none;
  return none;
}

}  // namespace

std::uint64_t MovieClip::currentTick() { return gTick; }
void MovieClip::beginTick() { ++gTick; }

MovieClip::MovieClip() {
  // Made during a frame: it shows its frame 1 through that frame and advances from the next.
  lastTick = gTick;
  // A pending first frame makes even a one-frame clip active, so construction adds 1 to the count.
  noteActive();
}

// Must run after every change to firstFramePending_, playing_ or totalFrames_. countedActive_
// remembers what was last reported, so repeated play() calls add nothing; a missed call would
// leave the stage skipping a clip that should run, or visiting one that is idle.
void MovieClip::noteActive() {
  const bool active = firstFramePending_ || (playing_ && totalFrames_ > 1);
  if (active == countedActive_) return;
  countedActive_ = active;
  addActiveClipsBelow(active ? 1 : -1);
}

MovieClip::~MovieClip() = default;

// The order matters: the frame count comes first because scripts are trimmed to it, and the
// placement slots are sized before syncChildren indexes them. Children are built here but their
// first frames stay pending; runFirstFrame runs them later. A null symbol is ignored and a second
// one is refused.
void MovieClip::applySymbol(std::shared_ptr<const SymbolDef> def) {
  if (!def) return;
  if (symbol_) {
    log::error("clip '" + name() + "' already shows symbol '" + symbol_->name + "'");
    return;
  }
  symbol_ = std::move(def);
  totalFrames_ = std::max(1, symbol_->frames);
  noteActive();
  setSymbolName(symbol_->name);
  // The class name a package exports it under is what the game asks for; else the linked class.
  if (!symbol_->exportName.empty()) setClassName(symbol_->exportName);
  else if (className().empty()) setClassName(symbol_->className);
  // Before a symbol is set, addFrameScript accepts any frame from 1 up, so the surplus is dropped
  // only now.
  if (scripts_.size() > static_cast<std::size_t>(totalFrames_)) {
    log::warn("clip class '" + className() + "' has scripts beyond frame " + std::to_string(totalFrames_) + " of symbol '" + symbol_->name + "'");
    scripts_.resize(static_cast<std::size_t>(totalFrames_));
  }
  placed_.assign(symbol_->children.size(), {});
  placedGone_.assign(symbol_->children.size(), false);
  current_ = 1;
  if (!symbol_->frameLooks.empty()) setLook(symbol_->frameLooks[0]);
  syncChildren(1);
  onSymbolApplied();
}

void MovieClip::childAdded(DisplayObject& child) {
  // Children the timeline builds run their first frames together, after all of them exist.
  if (!building_) DisplayContainer::childAdded(child);
}

void MovieClip::childRemoved(DisplayObject& child) {
  // Removals made by syncChildren happen while building_ is set and are not recorded as taken away
  // by code.
  if (building_ || child.timelineSlot < 0) return;
  auto slot = static_cast<std::size_t>(child.timelineSlot);
  // The identity check keeps a child whose slot number belongs to some other timeline from
  // clearing a slot here.
  if (slot < placed_.size() && placed_[slot].lock().get() == &child) {
    placed_[slot].reset();
    placedGone_[slot] = true;
  }
}

// Compares each placement with the frame: outside its span the instance is removed, inside it an
// existing instance is kept untouched, so changes made by code last through the span, and a
// missing one is built. The caller must run the first frames of the returned clips.
std::vector<MovieClipPtr> MovieClip::syncChildren(int frame) {
  std::vector<MovieClipPtr> made;
  if (!symbol_) return made;
  building_ = true;
  const auto& placements = symbol_->children;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const ChildPlacement& pl = placements[i];
    DisplayObjectPtr existing = placed_[i].lock();
    // An instance can still be alive but moved to another parent, in which case it no longer
    // counts as placed here.
    bool here = existing && existing->parent() == this;
    if (!pl.onFrame(frame)) {
      if (here) {
        removeChild(existing.get());
        existing->endLifetime();
      }
      placed_[i].reset();
      // Leaving the span clears the mark, so the next entry builds a fresh instance.
      placedGone_[i] = false;
      continue;
    }
    if (here) continue;
    if (existing || placedGone_[i]) {
      // Code took the instance away during its span; the timeline leaves it gone until the span
      // is entered afresh.
      placed_[i].reset();
      placedGone_[i] = true;
      continue;
    }
    DisplayObjectPtr obj;
    if (pl.text) {
      auto tf = std::make_shared<TextField>();
      tf->setBox(pl.text->box);
      tf->setFormat(pl.text->format);
      tf->setText(pl.text->text);
      tf->setType(pl.text->input ? TextFieldType::Input : TextFieldType::Dynamic);
      tf->setMaxChars(pl.text->maxChars);
      obj = tf;
    } else if (pl.def) {
      // This pointer shares ownership with symbol_ while pointing at the nested definition, so the
      // child keeps the whole parent symbol alive.
      auto clip = instantiateSymbol(std::shared_ptr<const SymbolDef>(symbol_, pl.def));
      made.push_back(clip);
      obj = clip;
    } else {
      continue;
    }
    obj->setName(pl.name);
    obj->setX(pl.x);
    obj->setY(pl.y);
    obj->setScaleX(pl.scaleX);
    obj->setScaleY(pl.scaleY);
    obj->setRotation(pl.rotation);
    obj->setAlpha(pl.alpha);
    obj->setVisible(pl.visible);
    obj->setMouseEnabled(pl.mouseEnabled);
    obj->timelineSlot = static_cast<int>(i);
    // Depth: above every timeline child of an earlier placement, below the later ones and below
    // what code added.
    std::size_t at = 0;
    const auto& kids = children();
    for (std::size_t k = 0; k < kids.size(); ++k) {
      int slot = kids[k]->timelineSlot;
      if (slot >= 0 && static_cast<std::size_t>(slot) < i && placed_[static_cast<std::size_t>(slot)].lock() == kids[k]) at = k + 1;
    }
    placed_[i] = obj;
    addChildAt(obj, at);
  }
  building_ = false;
  return made;
}

void MovieClip::runFrameActions(int frame) {
  auto idx = static_cast<std::size_t>(frame - 1);
  // The symbol's stop is applied before the script, so a script calling play() on a stop frame
  // wins.
  if (symbol_ && idx < symbol_->stopFrames.size() && symbol_->stopFrames[idx]) {
    playing_ = false;
    noteActive();
  }
  if (idx < scripts_.size() && scripts_[idx]) {
    FrameScript script = scripts_[idx];  // the script may replace itself
    script();
  }
}

void MovieClip::enterFrame(int frame) {
  auto self = weak_from_this().lock();  // a script may take this clip off the tree
  current_ = frame;
  // Each entry gets its own number. If a script called below moves the clip, the count no longer
  // matches and this older entry ends without running actions for a frame already left.
  std::uint64_t entry = ++entryCount_;
  if (symbol_ && static_cast<std::size_t>(frame - 1) < symbol_->frameLooks.size())
    setLook(symbol_->frameLooks[static_cast<std::size_t>(frame - 1)]);
  auto made = syncChildren(frame);
  for (auto& clip : made) {
    // An earlier sibling's script may have taken this clip away; it is then left alone.
    if (clip->parent() == this) clip->runFirstFrame();
    if (entryCount_ != entry) return;  // a child's first frame moved this clip on
  }
  runFrameActions(frame);
}

void MovieClip::runFirstFrame() {
  if (!firstFramePending_) return;
  // Cleared before any script runs, so a goto from within one does not start the first frame
  // again.
  firstFramePending_ = false;
  noteActive();
  auto self = weak_from_this().lock();
  std::uint64_t entry = entryCount_;
  // Collected into a separate list because the scripts may change children() during the loop.
  // Children run before this clip's own frame-1 actions.
  std::vector<MovieClipPtr> pending;
  for (const auto& c : children())
    if (MovieClip* m = c->asMovieClip(); m && m->firstFramePending_) pending.push_back(std::static_pointer_cast<MovieClip>(c));
  for (auto& m : pending) {
    if (m->parent() == this) m->runFirstFrame();
    if (entryCount_ != entry) return;
  }
  runFrameActions(current_);
}

void MovieClip::gotoFrame(int frame, bool playAfter) {
  auto self = weak_from_this().lock();
  // A clip moved before its first frame has run still runs it first, so its frame-1 set-up is
  // never skipped.
  runFirstFrame();
  frame = std::clamp(frame, 1, totalFrames_);
  // Set after the first frame ran, overriding what its script chose, but before the new frame is
  // entered, so that frame's stop or script has the last word. It takes effect even when the frame
  // is already showing.
  playing_ = playAfter;
  noteActive();
  if (frame == current_) return;
  enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }
void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }

void MovieClip::gotoAndPlay(std::string_view label) {
  // Frames start at 1, so 0 can stand for an unknown label.
  if (int f = frameOfLabel(label)) gotoFrame(f, true);
  else log::debug("clip '" + name() + "': no label '" + std::string(label) + "'");
}

void MovieClip::gotoAndStop(std::string_view label) {
  if (int f = frameOfLabel(label)) gotoFrame(f, false);
  else log::debug("clip '" + name() + "': no label '" + std::string(label) + "'");
}

void MovieClip::nextFrame() {
  if (current_ < totalFrames_) gotoFrame(current_ + 1, false);
  else stop();
}

void MovieClip::prevFrame() {
  if (current_ > 1) gotoFrame(current_ - 1, false);
  else stop();
}

const std::vector<FrameLabel>& MovieClip::labels() const { return symbol_ ? symbol_->labels : noLabels(); }

const std::string& MovieClip::currentLabel() const {
  const std::string* best = &noText();
  for (const auto& l : labels()) {
    // Relies on labels being sorted by frame: with labels on 1 and 10, frame 7 reports the one on
    // 1.
    if (l.frame > current_) break;
    best = &l.name;
  }
  return *best;
}

const std::string& MovieClip::currentFrameLabel() const {
  for (const auto& l : labels())
    if (l.frame == current_) return l.name;
  return noText();
}

int MovieClip::frameOfLabel(std::string_view label) const {
  if (label.empty()) return 0;
  for (const auto& l : labels())
    if (l.name == label) return l.frame;
  return 0;
}

void MovieClip::addFrameScript(int frame, FrameScript script) {
  if (frame < 1 || (symbol_ && frame > totalFrames_)) {
    log::warn("clip '" + name() + "' (" + className() + "): no frame " + std::to_string(frame) + " for a script");
    return;
  }
  auto idx = static_cast<std::size_t>(frame - 1);
  // Frames in the gap get empty functions, which runFrameActions skips.
  if (scripts_.size() <= idx) scripts_.resize(idx + 1);
  scripts_[idx] = std::move(script);
}

void MovieClip::addFrameScript(std::string_view label, FrameScript script) {
  if (int f = frameOfLabel(label)) addFrameScript(f, std::move(script));
  else log::warn("clip '" + name() + "' (" + className() + "): no label '" + std::string(label) + "' for a script");
}

// Steps at most once per tick, however often the walk reaches the clip. A pending first frame uses
// up the whole tick, so frame 2 comes no earlier than the next one.
void MovieClip::advance() {
  if (lastTick == gTick) return;
  lastTick = gTick;
  if (firstFramePending_) {
    runFirstFrame();
    return;
  }
  if (!playing_ || totalFrames_ <= 1) return;
  // Wrapping is an ordinary frame entry: a child placed on both the last frame and frame 1
  // survives it with its state.
  enterFrame(current_ >= totalFrames_ ? 1 : current_ + 1);
}

}  // namespace bc

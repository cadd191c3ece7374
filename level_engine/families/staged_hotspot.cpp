/*
 * Turns a checked row into an ordered list of stages and drives the clip through them, one resting
 * frame at a time. readRow fills the stages, checks their frames and binds them; frameEntered
 * hands a resting frame to stageReached, which moves on past a finished stage or attaches click
 * listeners to an unfinished one. An accepted click records its flag and plays or jumps forward
 * once the stage is done, until endReached closes the sequence. Progress lives in the flags; only
 * press counts are kept in the member.
 */
#include "level_engine/families/staged_hotspot.h"

#include "level_engine/game_mc.h"

namespace bc {

namespace {

// "consume": what a use takes: the selected item, one unit of its stack, or nothing.
HotspotStage::Consume consumeOf(RowReader& r) {
  const std::string consume = r.text("consume", "item");
  if (consume != "item" && consume != "unit" && consume != "none") r.refuse("consume", "must be \"item\", \"unit\" or \"none\"");
  return consume == "unit" ? HotspotStage::Consume::Unit : consume == "none" ? HotspotStage::Consume::None : HotspotStage::Consume::Item;
}

}  // namespace

HotspotStage StagedHotspot::readStage(RowReader& r, std::string_view frameKey, FrameRef fallback) {
  HotspotStage s;
  s.frame = frameOf(r, frameKey, r.frame(frameKey, std::move(fallback)));
  s.pointers = r.texts("pointers");
  // The order of these tests settles a record's kind: "until" wins over "sockets", and both win
  // over "tap". A waiting stage returns here, so the keys below are not read for it.
  if (r.has("until")) {
    s.kind = HotspotStage::Kind::Wait;
    s.flag = r.requiredText("until");
    s.animate = r.boolean("animate", false);
    return s;
  }
  if (r.has("sockets")) {
    s.kind = HotspotStage::Kind::Sockets;
    for (RowReader& socket : r.records("sockets")) {
      s.sockets.push_back({socket.requiredText("child"), socket.required("item"), socket.requiredText("flag")});
    }
    if (s.sockets.empty()) r.refuse("sockets", "has no socket");
    s.filled = r.integer("filled", 2);
    s.dropOn = r.text("dropOn");
    s.lockFrom = r.integer("lockFrom");
    s.dropListener = r.boolean("dropListener");
    s.consume = consumeOf(r);
    return s;
  }
  s.kind = r.boolean("tap") ? HotspotStage::Kind::Tap : HotspotStage::Kind::Item;
  if (s.kind == HotspotStage::Kind::Item) s.item = r.required("item");
  s.flag = r.requiredText("flag");
  s.target = r.text("target");
  s.marks = r.text("marks");
  s.lockFrom = r.integer("lockFrom");
  if (r.has("playFrom")) s.playFrom = frameOf(r, "playFrom", r.frame("playFrom", 0));
  s.consume = consumeOf(r);
  s.dropListener = r.boolean("dropListener");
  s.hand = r.boolean("hand");
  // Absent, this reads as false although the struct starts at true, so a tap stage jumps to the
  // next resting frame unless the row asks for the animation.
  s.animate = r.boolean("animate", false);
  s.presses = r.integer("presses", 1);
  if (s.presses < 1) r.refuse("presses", "must be 1 or more");
  s.stepping = r.texts("stepping");
  return s;
}

void StagedHotspot::readRow(RowReader& row) {
  tutorial_ = row.text("tutorial");
  end_.hint = row.text("hint");
  end_.hintAtStart = row.text("hintOn", "end") == "start";
  end_.reward = row.offer("reward");
  end_.then = row.followUp("then");
  end_.pointers = row.texts("endPointers");
  readStages(row, stages_, end_);
  if (!row.ok()) return;
  if (stages_.empty()) row.refuse("stages", "has no stage");
  int previous = 0;
  for (const HotspotStage& s : stages_) {
    if (s.frame <= previous) row.refuse("stages", "must rest on frames in increasing order");
    previous = s.frame;
  }
  if (end_.frame <= previous) row.refuse("end", "must come after the last stage");
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    const int next = i + 1 < stages_.size() ? stages_[i + 1].frame : end_.frame;
    // The lock frame must fall strictly between two resting frames: with stages at 1 and 20, 2 to
    // 19 pass, while 1 and 20 are refused. On a resting frame it would have no effect, since
    // frameEntered returns before it looks at lock frames.
    if (stages_[i].lockFrom != 0 && (stages_[i].lockFrom <= stages_[i].frame || stages_[i].lockFrom >= next)) {
      row.refuse("lockFrom", "must lie inside the stage's animation");
    }
  }
  if (!row.ok()) return;
  for (const HotspotStage& s : stages_) {
    bindFrame(s.frame);
    if (s.lockFrom != 0) bindFrame(s.lockFrom);
  }
  bindFrame(end_.frame);
  if (end_.hintAtStart) bindFrame(stages_.back().frame + 1);
  presses_.assign(stages_.size(), 0);
}

void StagedHotspot::frameEntered(int frame) {
  if (frame == end_.frame) {
    endReached();
    return;
  }
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    if (stages_[i].frame == frame) {
      stageReached(i);
      return;
    }
  }
  // This loop does not return, as a lock frame can also be the frame after the last resting frame:
  // with the last stage at 10, lockFrom at 11 and hintAtStart set, frame 11 both locks input and
  // hides the hint.
  for (const HotspotStage& s : stages_) {
    if (s.lockFrom == frame) inputOff();
  }
  if (end_.hintAtStart && frame == stages_.back().frame + 1) hideHint(end_.hint);
}

void StagedHotspot::stageReached(std::size_t i) {
  const HotspotStage& s = stages_[i];
  stop();
  // The lock set during the previous stage's animation ends here; without this the new stage would
  // be reached with level input still off. The first stage has no animation before it.
  if (i > 0 && stages_[i - 1].lockFrom != 0) inputOn();
  showPointers(s.pointers, tutorial_);
  if (s.kind == HotspotStage::Kind::Wait) {
    if (!tutorialOver(tutorial_) && !flag(s.flag)) return;
    if (s.animate) {
      play();  // the opening plays on to the next stage
    } else {
      advance(i);
    }
    return;
  }
  if (s.kind == HotspotStage::Kind::Sockets) {
    if (allFilled(s)) {
      advance(i);
      return;
    }
    listenSockets(i);
    return;
  }
  if (flag(s.flag)) {
    advance(i);
    return;
  }
  if (!s.marks.empty() && !flag(s.marks)) setFlag(s.marks);
  // A half-done tap stage starts over when it is shown again: the count and the stepped children
  // go back together, so they cannot disagree.
  presses_[i] = 0;
  for (const std::string& name : s.stepping) {
    if (DisplayObject* p = part(name); p != nullptr && p->asMovieClip() != nullptr) p->asMovieClip()->gotoAndStop(1);
  }
  listen(i);
}

bool StagedHotspot::allFilled(const HotspotStage& s) const {
  for (const HotspotSocket& socket : s.sockets) {
    if (!flag(socket.flag)) return false;
  }
  return true;
}

void StagedHotspot::listenSockets(std::size_t i) {
  const HotspotStage& s = stages_[i];
  for (const HotspotSocket& socket : s.sockets) {
    if (auto* clip = dynamic_cast<MovieClip*>(part(socket.child))) clip->gotoAndStop(flag(socket.flag) ? s.filled : 1);
  }
  // The key counts from 1, so stage 0 listens as onHit1. socketTapped rebuilds the same string to
  // remove the listener, so the two forms must stay equal.
  const std::string key = "onHit" + std::to_string(i + 1);
  if (!s.dropOn.empty()) {
    if (DisplayObject* area = part(s.dropOn)) {
      area->addEventListener(EventType::Click, key, [this, i](Event&) { socketTapped(i, nullptr); });
    }
    return;
  }
  for (const HotspotSocket& socket : s.sockets) {
    if (DisplayObject* target = part(socket.child)) {
      // The listener keeps a pointer into stages_, so the list must not be changed once listeners
      // are attached.
      target->addEventListener(EventType::Click, key, [this, i, only = &socket](Event&) { socketTapped(i, only); });
    }
  }
}

// The selected item decides the socket: the first unfilled one that takes it (only `only`, when
// each socket takes its own taps). One tap places one item: the use clears the selection.
void StagedHotspot::socketTapped(std::size_t i, const HotspotSocket* only) {
  if (inert()) return;
  const HotspotStage& s = stages_[i];
  // A listener can outlast its stage when dropListener is false; this test ignores its taps once
  // the clip has left the resting frame.
  if (currentFrame() != s.frame) return;
  for (const HotspotSocket& socket : s.sockets) {
    if (only != nullptr && only != &socket) continue;
    if (flag(socket.flag) || !selected(socket.item)) continue;
    setFlag(socket.flag);
    if (auto* clip = dynamic_cast<MovieClip*>(part(socket.child))) clip->gotoAndStop(s.filled);
    consume(s.consume);
    // With consume None the selection is not cleared here, so the break is what keeps one tap from
    // filling two sockets that take the same item.
    break;
  }
  if (!allFilled(s)) return;
  if (s.dropListener) {
    const std::string key = "onHit" + std::to_string(i + 1);
    if (!s.dropOn.empty()) {
      if (DisplayObject* area = part(s.dropOn)) area->removeEventListener(EventType::Click, key);
    }
    for (const HotspotSocket& socket : s.sockets) {
      if (DisplayObject* target = part(socket.child)) target->removeEventListener(EventType::Click, key);
    }
  }
  play();
}

void StagedHotspot::advance(std::size_t i) {
  gotoAndStop(i + 1 < stages_.size() ? stages_[i + 1].frame : end_.frame);
}

void StagedHotspot::listen(std::size_t i) {
  const HotspotStage& s = stages_[i];
  DisplayObject* target = part(s.target);
  if (target == nullptr) return;
  if (s.hand) target->setHandCursor(true);
  target->addEventListener(EventType::Click, "onHit" + std::to_string(i + 1), [this, i](Event&) { tapped(i); });
}

bool StagedHotspot::selected(std::int32_t item) const {
  // The box is tested as well as the selection: the engine keeps the selection in step with the
  // box's frame on every frame, also while the box is hidden after a use.
  const DisplayObject* box = childAtPath(*engine(), "Invbox");
  return box != nullptr && box->visible() && engine()->data().number("CFrameL") == item;
}

bool StagedHotspot::accepts(const HotspotStage& s) const { return selected(s.item) && !flag(s.flag); }

void StagedHotspot::tapped(std::size_t i) {
  if (inert()) return;
  const HotspotStage& s = stages_[i];
  const std::string key = "onHit" + std::to_string(i + 1);
  if (s.kind == HotspotStage::Kind::Tap) {
    if (flag(s.flag) || currentFrame() != s.frame) return;
    for (const std::string& name : s.stepping) {
      MovieClip* p = part(name) != nullptr ? part(name)->asMovieClip() : nullptr;
      // A child already on its last frame stays there: one with 4 frames goes 1, 2, 3, 4 and then
      // holds.
      if (p != nullptr && p->currentFrame() < p->totalFrames()) p->gotoAndStop(p->currentFrame() + 1);
    }
    // With presses at 3, the first two taps stop here and the third goes on to set the flag.
    if (++presses_[i] < s.presses) return;
    if (DisplayObject* target = part(s.target)) target->removeEventListener(EventType::Click, key);
    setFlag(s.flag);
    if (s.animate) {
      play();
    } else {
      advance(i);
    }
    return;
  }
  if (!accepts(s)) return;
  setFlag(s.flag);
  consume(s.consume);
  if (s.dropListener) {
    if (DisplayObject* target = part(s.target)) target->removeEventListener(EventType::Click, key);
  }
  // The resting frame is the one shown: playing from it runs the acceptance animation.
  gotoAndPlay(s.playFrom != 0 ? s.playFrom : s.frame);
}

void StagedHotspot::consume(HotspotStage::Consume c) {
  if (c == HotspotStage::Consume::Item) engine()->HitFun();
  if (c == HotspotStage::Consume::Unit) engine()->HitFun1();
}

void StagedHotspot::endReached() {
  stop();
  // Earlier locks are released by the stage that follows them; the last stage has only the end
  // frame to do it.
  if (stages_.back().lockFrom != 0) inputOn();
  showPointers(end_.pointers, tutorial_);
  if (!end_.hintAtStart) hideHint(end_.hint);
  offer(end_.reward);
  followUp(end_.then);
}

}  // namespace bc

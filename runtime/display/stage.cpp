/*
 * Drives the display tree: each tick advances the clips and then sends EnterFrame, while window
 * input becomes events on the object under the pointer or on the focused field. Listeners and
 * scripts may remove or free objects during any of this. Targets remembered between calls are
 * therefore kept as weak references and resolved again before use, and targets in use are held
 * alive during dispatch.
 */
#include "runtime/display/stage.h"

#include "runtime/display/hit_test.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"

namespace bc {

StageOptions DefaultStageOptions() { return StageOptions{}; }

// The window starts at the stage's size, so both coordinate mappings change nothing until
// setWindowSize is called.
Stage::Stage(StageOptions options) : options_(options), windowW_(options.width), windowH_(options.height) {
  setName("stage");
}

Stage::~Stage() = default;

void Stage::setWindowSize(double width, double height) {
  // windowToStage divides by these, so a zero or negative size is ignored and the last good one
  // stays.
  if (width > 0 && height > 0) {
    windowW_ = width;
    windowH_ = height;
  }
}

Point Stage::windowToStage(Point w) const {
  // Each axis scales on its own: with a stage 800 wide in a window 1600 wide, window x 400 is
  // stage x 200.
  return {w.x * options_.width / windowW_, w.y * options_.height / windowH_};
}

Point Stage::stageToWindow(Point s) const {
  return {s.x * windowW_ / options_.width, s.y * windowH_ / options_.height};
}

// --- frames -------------------------------------------------------------------------------------

void Stage::advanceTree(DisplayContainer& c) {
  const auto& kids = c.children();
  std::size_t i = 0;
  while (i < kids.size()) {
    DisplayObject* k = kids[i].get();
    DisplayContainer* kc = k->asContainer();
    // Nothing below would advance: a subtree of stopped clips is passed over.
    if (!kc || kc->activeClipsBelow() == 0) {
      ++i;
      continue;
    }
    // Taken before any script runs, so a later difference shows that the list changed and index i
    // can no longer be relied on.
    std::uint64_t version = c.childListVersion();
    if (kc->numChildren() == 0) {
      // A clip without children: advancing it holds it alive itself when it runs anything.
      if (MovieClip* m = k->asMovieClip()) m->advance();
    } else {
      DisplayObjectPtr hold = kids[i];  // scripts below may take it off the tree
      if (MovieClip* m = k->asMovieClip()) m->advance();
      if (k->parent() == &c) advanceTree(*kc);
    }
    if (c.childListVersion() != version) {
      // k may be gone (and freed): find it by address only, without touching it.
      for (std::size_t j = 0; j < kids.size(); ++j)
        if (kids[j].get() == k) {
          i = j + 1;
          break;
        }
      // not found: the next child has slid into place i
    } else {
      ++i;
    }
  }
}

void Stage::collectEnterFrame(DisplayObject& o, std::vector<std::weak_ptr<DisplayObject>>& out) {
  if (o.enterFrameListenersBelow() == 0) return;
  if (o.hasEventListener(EventType::EnterFrame)) out.push_back(o.weak_from_this());
  if (DisplayContainer* c = o.asContainer())
    for (const auto& k : c->children()) collectEnterFrame(*k, out);
}

// Clips move first and listeners are gathered afterwards, so a listener added by a frame script is
// called in this same tick. Gathering finishes before the first dispatch, which keeps tree changes
// made by listeners from disturbing the walk.
void Stage::tickFrame() {
  MovieClip::beginTick();
  ++frames_;
  advanceTree(*this);

  // The list keeps its capacity from frame to frame; a listener that ticks the stage itself gets
  // an empty one of its own.
  std::vector<std::weak_ptr<DisplayObject>> listening;
  listening.swap(listening_);
  listening.clear();
  bool stageListens = hasEventListener(EventType::EnterFrame);
  for (const auto& k : children()) collectEnterFrame(*k, listening);
  if (stageListens) dispatchEvent(EventType::EnterFrame);
  for (auto& w : listening) {
    auto o = w.lock();
    // Objects freed or taken off this stage by an earlier listener are skipped.
    if (o && o->stage() == this) o->dispatchEvent(EventType::EnterFrame);
  }
  listening.clear();
  // A nested tick may have left its own buffer in listening_; the larger of the two is kept.
  if (listening.capacity() > listening_.capacity()) listening_.swap(listening);
}

// --- pointer ------------------------------------------------------------------------------------

Stage::Ref Stage::ref(DisplayObject* o) {
  Ref r;
  r.raw = o;
  // The stage itself is recorded by its raw pointer alone, and resolve has a matching case for it.
  if (o && o != this) r.weak = o->weak_from_this();
  return r;
}

DisplayObject* Stage::resolve(const Ref& r) const {
  if (!r.raw) return nullptr;
  if (r.raw == this) return r.raw;
  auto p = r.weak.lock();
  // The raw pointer is only compared, never followed, unless the weak one proves the object is
  // still alive.
  return p.get() == r.raw ? r.raw : nullptr;
}

DisplayObject* Stage::hitTarget(Point p) {
  DisplayObject* t = pointerTarget(*this, p);
  return t ? t : this;
}

DisplayObject* Stage::topmostAt(const DisplayObject& object) {
  return hitTarget(object.bounds(nullptr).centre());
}

void Stage::sendPointer(EventType type, DisplayObject* target, Point p) {
  Event e;
  e.type = type;
  e.stagePoint = p;
  target->dispatchEvent(e);
}

void Stage::updateOver(DisplayObject* target, Point p) {
  DisplayObject* old = resolve(over_);
  if (old == target) return;
  // Updated before the event goes out, so a listener that causes further pointer input already
  // sees the new target.
  over_ = ref(target);
  if (old && old != this && old->stage() == this) sendPointer(EventType::PointerOut, old, p);
}

void Stage::pointerPress(Point p) {
  pointer_ = p;
  down_ = true;
  application_.noteInput();
  DisplayObject* t = hitTarget(p);
  // PointerOut listeners run before Press is sent and could drop the last reference to t, so it is
  // held here.
  auto hold = t == this ? nullptr : t->weak_from_this().lock();
  updateOver(t, p);
  TextField* field = t->asTextField();
  // Pressing anything other than a text field passes null and so clears the focus.
  setFocus(field);
  pressed_ = ref(t);
  sendPointer(EventType::Press, t, p);
}

void Stage::pointerRelease(Point p) {
  pointer_ = p;
  down_ = false;
  application_.noteInput();
  DisplayObject* t = hitTarget(p);
  auto hold = t == this ? nullptr : t->weak_from_this().lock();
  DisplayObject* pressed = resolve(pressed_);
  // Cleared before Release is sent, so a new press begun by a listener is not wiped out
  // afterwards.
  pressed_ = {};
  sendPointer(EventType::Release, t, p);
  // A click needs the press and the release on one object that is still on the stage.
  if (pressed == t && resolve(ref(t)) && t->stage() == this) sendPointer(EventType::Click, t, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  application_.noteInput();
  DisplayObject* t = hitTarget(p);
  auto hold = t == this ? nullptr : t->weak_from_this().lock();
  updateOver(t, p);
  sendPointer(EventType::PointerMove, t, p);
}

bool Stage::handCursorAtPointer() {
  // Ancestors count too: a child without the flag shows the hand if its parent has it.
  for (const DisplayObject* o = hitTarget(pointer_); o != nullptr && o != this; o = o->parent())
    if (o->handCursor()) return true;
  return false;
}

void Stage::pointerLeave() {
  DisplayObject* old = resolve(over_);
  over_ = {};
  if (old && old != this && old->stage() == this) sendPointer(EventType::PointerOut, old, pointer_);
  Event e;
  e.type = EventType::PointerLeave;
  e.stagePoint = pointer_;
  dispatchEvent(e);
}

// --- keyboard -----------------------------------------------------------------------------------

TextField* Stage::focus() const {
  DisplayObject* f = resolve(focus_);
  // A focused field that leaves the stage reads as no focus, but focus_ is kept, so the same field
  // regains it if it comes back.
  return f && f->stage() == this ? f->asTextField() : nullptr;
}

void Stage::setFocus(TextField* field) {
  // A field that fails any of these conditions also takes the focus from the current one.
  if (field && field->type() == TextFieldType::Input && field->stage() == this && field->canTakeFocus())
    focus_ = ref(field);
  else
    focus_ = {};
}

void Stage::textInput(std::string_view utf8) {
  application_.noteInput();
  if (TextField* f = focus()) f->typeText(utf8);
}

void Stage::keyBackspace() {
  application_.noteInput();
  if (TextField* f = focus()) f->typeBackspace();
}

void Stage::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
  application_.noteInput();
  Event e;
  e.type = EventType::KeyUp;
  e.keyCode = keyCode;
  e.charCode = charCode;
  e.stagePoint = pointer_;
  // Without a focused field the key goes to the stage, whereas typed text is dropped.
  if (TextField* f = focus()) f->dispatchEvent(e);
  else dispatchEvent(e);
}

}  // namespace bc

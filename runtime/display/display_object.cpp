/*
 * Works out positions, boxes and hits by combining local matrices along the parent_ chain, and
 * delivers events along that same chain. Nothing is cached: globalMatrix, root and stage climb to
 * the top on each call. The exceptions are the two subtree counts, which are pushed up to every
 * ancestor when they change, so that reading them costs nothing. Listener changes therefore have
 * to pass through the methods here, which keep the EnterFrame count and the drawing's change count
 * in step.
 */
#include "runtime/display/display_object.h"

#include <cmath>

#include "runtime/display/display_container.h"
#include "runtime/display/stage.h"

namespace bc {
namespace {

// One shared instance, so look() can return a reference even when no look is set.
const Look& emptyLook() {
  static const Look none;
  return none;
}

}  // namespace

DisplayObject::~DisplayObject() = default;

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
// becomes -90, 540 becomes 180, and -180 stays as it is. NaN and infinity become 0.
double DisplayObject::normaliseRotation(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

Matrix DisplayObject::globalMatrix() const {
  Matrix m = localMatrix();
  // Each parent is multiplied in from the left, so a point passes through the object's own
  // transform first and the root's last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point local) const { return globalMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point stagePoint) const { return globalMatrix().inverted().apply(stagePoint); }

Point DisplayObject::pointerPosition() const {
  const Stage* s = stage();
  return globalToLocal(s ? s->pointer() : Point{});
}

void DisplayObject::collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
  if (auto b = look().bounds()) uniteInto(acc, toSpace.mapRect(*b));
}

bool DisplayObject::ownHit(Point local) const { return look().contains(local); }

Rect DisplayObject::bounds(const DisplayObject* space) const {
  Matrix toSpace = globalMatrix();
  // Goes up to the root and down again into `space`, so the two objects need not be related, only
  // share a root.
  if (space) toSpace = space->globalMatrix().inverted() * toSpace;
  std::optional<Rect> acc;
  collectBounds(toSpace, acc);
  if (acc) return *acc;
  Point o = toSpace.apply({0, 0});
  return {o.x, o.y, 0, 0};
}

double DisplayObject::width() const {
  std::optional<Rect> acc;
  // Starting from localMatrix() measures in the parent's coordinates; scales further up do not
  // count.
  collectBounds(localMatrix(), acc);
  return acc ? acc->width : 0;
}

double DisplayObject::height() const {
  std::optional<Rect> acc;
  collectBounds(localMatrix(), acc);
  return acc ? acc->height : 0;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return bounds(nullptr).intersects(other.bounds(nullptr));
}

bool DisplayObject::hitTestPoint(Point stagePoint) const {
  // A hidden object rules out its whole subtree, but hidden ancestors above the starting object
  // are not checked.
  if (!visible_) return false;
  if (ownHit(globalToLocal(stagePoint))) return true;
  if (const DisplayContainer* c = asContainer()) {
    for (const auto& child : c->children())
      if (child->hitTestPoint(stagePoint)) return true;
  }
  return false;
}

const Look& DisplayObject::look() const { return look_ ? *look_ : emptyLook(); }

bool DisplayObject::canTakeFocus() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->focusEnabled_) return false;
  return true;
}

const RecordPtr& DisplayObject::props() {
  if (!props_) props_ = makeRecord();
  return props_;
}

void DisplayObject::removeFromParent() {
  // The parent may hold the last reference, in which case the object is gone after this statement;
  // nothing may touch it afterwards.
  if (parent_) parent_->removeChild(this);
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* r = root();
  // Null when the topmost object is not a Stage, which is how an object off the stage is
  // recognised.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(r));
}

bool DisplayObject::contains(const DisplayObject* other) const {
  for (const DisplayObject* o = other; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

namespace {

// The pointer listeners that make an object count as tappable (the drawing marks such an object).
bool pointerListener(EventType type) {
  return type == EventType::Press || type == EventType::Click || type == EventType::Release;
}

}  // namespace

bool DisplayObject::addEventListener(EventType type, std::string key, Listener fn) {
  const bool added = listeners_.add(type, std::move(key), std::move(fn));
  if (added && pointerListener(type)) changed();
  if (added && type == EventType::EnterFrame) noteEnterFrameListener();
  return added;
}

bool DisplayObject::removeEventListener(EventType type, std::string_view key) {
  const bool removed = listeners_.remove(type, key);
  if (removed && pointerListener(type)) changed();
  if (removed && type == EventType::EnterFrame) noteEnterFrameListener();
  return removed;
}

void DisplayObject::removeAllEventListeners() {
  listeners_.clear();
  noteEnterFrameListener();
  changed();
}

void DisplayObject::noteEnterFrameListener() {
  const bool listens = listeners_.has(EventType::EnterFrame);
  // The count is of objects, not listeners: a second EnterFrame listener on the same object
  // changes nothing, and only removing the last one takes the 1 away again.
  if (listens == listensEnterFrame_) return;
  listensEnterFrame_ = listens;
  addEnterFrameBelow(listens ? 1 : -1);
}

void DisplayObject::addEnterFrameBelow(std::ptrdiff_t n) {
  // The sum is done signed, so that a negative `n` lowers the unsigned count.
  for (DisplayObject* o = this; o != nullptr; o = o->parent_)
    o->enterFrameBelow_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(o->enterFrameBelow_) + n);
}

void DisplayObject::addActiveClipsBelow(std::ptrdiff_t n) {
  for (DisplayObject* o = this; o != nullptr; o = o->parent_)
    o->activeClipsBelow_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(o->activeClipsBelow_) + n);
}

void DisplayObject::callListeners(Event& e) {
  e.currentTarget = this;
  listeners_.call(e.type, e);
}

void DisplayObject::dispatchEvent(Event& e) {
  e.target = this;
  // Cleared so that an event stopped in an earlier dispatch can be sent again.
  e.propagationStopped = false;
  // The path is fixed when the dispatch starts and held alive: a listener that takes an object off
  // the tree (or lets it go) must not pull it out from under the dispatch.
  std::vector<DisplayObjectPtr> path;
  std::vector<DisplayObject*> raw;
  for (DisplayObject* o = this; o; o = o->parent_) {
    // An object not owned by a shared_ptr gives no lock; it is still called through `raw`, but is
    // not kept alive here.
    if (auto p = o->weak_from_this().lock()) path.push_back(std::move(p));
    raw.push_back(o);
    if (!eventBubbles(e.type)) break;
  }
  for (DisplayObject* o : raw) {
    o->callListeners(e);
    // Checked between objects, so the current object's other listeners have all had their call.
    if (e.propagationStopped) break;
  }
}

void DisplayObject::dispatchEvent(EventType type) {
  Event e;
  e.type = type;
  dispatchEvent(e);
}

void DisplayObject::endLifetime() {
  // Ends the owner that timers and tweens hold, then drops the listeners. The object keeps its
  // place in the tree.
  lifetime_.end();
  removeAllEventListeners();
}

void setShown(DisplayObject* object, bool shown) {
  if (object != nullptr) object->setVisible(shown);
}

}  // namespace bc

// A node of the display tree: instance name, transform, alpha, visibility, pointer flags, its
// placeholder look, a glow, a record of dynamic properties and its listeners.
//
// Ownership: a container holds its children by shared_ptr; a child knows its parent by a plain
// pointer that the container clears when it lets the child go. Listeners are owned by the object
// they are registered on, so a listener on an object must capture that object weakly or as a raw
// `this`, never as a shared_ptr (that would keep the object alive forever).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/events.h"
#include "runtime/display/geometry.h"
#include "runtime/display/keyed_listeners.h"
#include "runtime/display/look.h"
#include "runtime/lifetime.h"
#include "runtime/value.h"

namespace bc {

class DisplayContainer;
class MovieClip;
class TextField;
class Stage;

using Listener = std::function<void(Event&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // --- identity -------------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n) {
    if (n != name_) changed();  // a tappable object without art shows its name
    name_ = std::move(n);
  }
  // The class the object was made as ("" for plain runtime objects) and the library symbol it shows
  // ("" when made by code without a symbol).
  const std::string& className() const { return className_; }
  void setClassName(std::string n) { className_ = std::move(n); }
  const std::string& symbolName() const { return symbolName_; }

  // --- transform ------------------------------------------------------------------------------
  double x() const { return x_; }
  void setX(double v) { changeTo(x_, v); }
  double y() const { return y_; }
  void setY(double v) { changeTo(y_, v); }
  double scaleX() const { return scaleX_; }
  void setScaleX(double v) { changeTo(scaleX_, v); }
  double scaleY() const { return scaleY_; }
  void setScaleY(double v) { changeTo(scaleY_, v); }
  // Values above 1 are kept as given (a tween may pass through them) but draw as 1; below 0 as 0.
  double alpha() const { return alpha_; }
  void setAlpha(double v) { changeTo(alpha_, v); }
  double effectiveAlpha() const { return alpha_ < 0 ? 0 : (alpha_ > 1 ? 1 : alpha_); }
  // Degrees; kept between -180 and 180 (270 reads -90, -270 reads 90).
  double rotation() const { return rotation_; }
  void setRotation(double v) { changeTo(rotation_, normaliseRotation(v)); }
  bool visible() const { return visible_; }
  void setVisible(bool v) { changeTo(visible_, v); }

  static double normaliseRotation(double degrees);

  // Scale, rotation and position relative to the parent.
  Matrix localMatrix() const { return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_); }
  // Local to stage (to the root of the tree when the object is not on the stage).
  Matrix globalMatrix() const;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point stagePoint) const;
  // Where the pointer is now, in this object's coordinates (the stage's last pointer position; the
  // origin of the stage when not on the stage).
  Point pointerPosition() const;

  // The box around the object's drawing and its descendants, in the coordinates of `space` (null:
  // the stage). An object with nothing to draw gives a box of size 0 at its origin.
  Rect bounds(const DisplayObject* space = nullptr) const;
  // The size of that box in the parent's coordinates (so scale and rotation count).
  double width() const;
  double height() const;
  // Whether the two objects' boxes on the stage overlap (touching edges count).
  bool hitTestObject(const DisplayObject& other) const;
  // Whether a stage point lies on the object's drawing or a descendant's (visible ones only).
  bool hitTestPoint(Point stagePoint) const;

  // --- look and glow --------------------------------------------------------------------------
  // The placeholder art drawn below the children. A clip made from a symbol shows the look of its
  // current frame; code may set one on any object.
  const Look& look() const;
  void setLook(std::shared_ptr<const Look> look) {
    if (look != look_) changed();
    look_ = std::move(look);
  }
  // The glow filters on the object, drawn in order; empty for none.
  const std::vector<GlowFilter>& filters() const { return filters_; }
  void setFilters(std::vector<GlowFilter> f) {
    if (f != filters_) changed();
    filters_ = std::move(f);
  }
  void clearFilters() { setFilters({}); }

  // --- pointer and keyboard flags ---------------------------------------------------------------
  // False: the object is never the target of a pointer event itself (its children still can be,
  // and a hit on it goes to what lies below or to its parent; see docs/runtime-display.md).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { changeTo(mouseEnabled_, v); }
  // Whether the pointer shows a hand over the object (false by default).
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }
  // False: neither the object nor anything inside it takes keyboard focus (true by default).
  bool focusEnabled() const { return focusEnabled_; }
  void setFocusEnabled(bool v) { focusEnabled_ = v; }
  // The object and all its ancestors allow keyboard focus.
  bool canTakeFocus() const;

  // --- dynamic properties ---------------------------------------------------------------------
  // A record of the object's own, made on first use; shared by reference like every record.
  const RecordPtr& props();
  Value prop(std::string_view key) const { return props_ ? props_->get(key) : Value(); }
  void setProp(std::string_view key, Value v) { props()->set(key, std::move(v)); }

  // --- tree -----------------------------------------------------------------------------------
  DisplayContainer* parent() const { return parent_; }
  // Removes the object from its parent (nothing when it has none).
  void removeFromParent();
  // The stage the object is on, or null.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // The topmost ancestor (the object itself when it has no parent).
  const DisplayObject* root() const;
  // Whether `other` is this object or one of its descendants.
  bool contains(const DisplayObject* other) const;

  virtual DisplayContainer* asContainer() { return nullptr; }
  virtual const DisplayContainer* asContainer() const { return nullptr; }
  virtual MovieClip* asMovieClip() { return nullptr; }
  virtual const MovieClip* asMovieClip() const { return nullptr; }
  virtual TextField* asTextField() { return nullptr; }
  virtual const TextField* asTextField() const { return nullptr; }

  // --- events ---------------------------------------------------------------------------------
  // A listener is known by (type, key): adding the same pair again keeps the first registration and
  // returns false. Listeners are dropped when the object ends.
  bool addEventListener(EventType type, std::string key, Listener fn);
  bool removeEventListener(EventType type, std::string_view key);
  bool hasEventListener(EventType type) const { return listeners_.has(type); }
  bool hasEventListener(EventType type, std::string_view key) const { return listeners_.has(type, key); }
  void removeAllEventListeners();
  // How many objects of this subtree (the object itself included) listen for EnterFrame: the frame
  // walk passes over subtrees where none does.
  std::size_t enterFrameListenersBelow() const { return enterFrameBelow_; }
  // How many clips of this subtree (the object itself included) would do anything when the frame
  // walk advances them (playing with more than one frame, or with their first frame still to run):
  // the walk passes over subtrees where none would.
  std::size_t activeClipsBelow() const { return activeClipsBelow_; }
  // Sends an event to this object and, if the type bubbles, to its ancestors in turn; `target` and
  // `currentTarget` are filled in. The objects on the path stay alive until the dispatch ends.
  void dispatchEvent(Event& e);
  void dispatchEvent(EventType type);

  // --- drawing ---------------------------------------------------------------------------------
  // Goes up whenever something that a drawing of a display tree shows changes, on any object (on
  // a stage or not): position, scale, rotation, alpha, visibility, look, glow, the child lists,
  // a text field's text and box, and what marks a tappable object without art. The window draws
  // a new frame only when it has moved since the last one.
  static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }

  // --- lifetime -------------------------------------------------------------------------------
  // Everything scheduled on behalf of this object (timers, tweens, listeners) holds this owner
  // and is dropped when the object ends.
  Owner owner() const { return lifetime_.owner(); }
  Lifetime& lifetime() { return lifetime_; }
  // Ends the lifetime of the object and of everything inside it, and drops their listeners: used
  // when a timeline takes an instance away for good.
  virtual void endLifetime();

  // Bookkeeping of the frame walk and the timeline (not for game code): the tick in which the
  // object last advanced, and the index of the symbol placement that made it (-1: made by code).
  std::uint64_t lastTick = 0;
  int timelineSlot = -1;

 protected:
  static void changed() { changes_.fetch_add(1, std::memory_order_relaxed); }
  template <typename T>
  static void changeTo(T& field, T value) {
    if (field == value) return;
    field = value;
    changed();
  }
  // The local box of the object's own drawing (its look) and of its descendants.
  virtual void collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const;
  // Whether a local point lies on the object's own drawing (not its children).
  virtual bool ownHit(Point local) const;
  void setSymbolName(std::string n) { symbolName_ = std::move(n); }
  // Adds `n` (which may be negative) to the active-clip count of the object and of its ancestors.
  void addActiveClipsBelow(std::ptrdiff_t n);
  // Called by the container after it has changed the parent pointer (added, or taken away).
  virtual void parentChanged() {}

 private:
  friend class DisplayContainer;
  friend class HitTester;
  void callListeners(Event& e);
  // Keeps the EnterFrame counts of the object and its ancestors up to date after its listeners changed.
  void noteEnterFrameListener();
  // Adds `n` (which may be negative) to the EnterFrame count of the object and of its ancestors.
  void addEnterFrameBelow(std::ptrdiff_t n);

  static inline std::atomic<std::uint64_t> changes_{0};

  std::string name_;
  std::string className_;
  std::string symbolName_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1, rotation_ = 0;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool handCursor_ = false;
  bool focusEnabled_ = true;
  bool listensEnterFrame_ = false;
  std::size_t enterFrameBelow_ = 0;
  std::size_t activeClipsBelow_ = 0;
  DisplayContainer* parent_ = nullptr;
  std::shared_ptr<const Look> look_;
  std::vector<GlowFilter> filters_;
  RecordPtr props_;
  KeyedListeners<EventType, Event> listeners_;
  Lifetime lifetime_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Shows or hides the object, when there is one (editor content may lack a child on some frame).
void setShown(DisplayObject* object, bool shown);

}  // namespace bc

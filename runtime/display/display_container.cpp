/*
 * Keeps the ordered child list together with the links, counts and notifications that depend on
 * it. Children come in through addChildAt and leave through detach; both relink parent_, pass the
 * child's subtree counts up the ancestors and raise version_. Added goes out once the child is
 * linked, Removed while it still is. Those listeners may edit the same list, so the child's place
 * is checked again after they have run.
 */
#include "runtime/display/display_container.h"

#include <algorithm>
#include <string>

#include "runtime/display/movie_clip.h"
#include "runtime/log.h"

namespace bc {

DisplayContainer::~DisplayContainer() {
  // Children that outlive their container (someone else holds them) must not point back at it.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayContainer::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), children_.size());
}

DisplayObject* DisplayContainer::addChildAt(DisplayObjectPtr child, std::size_t index) {
  if (!child) {
    log::warn("addChild: no object given to '" + name() + "'");
    return nullptr;
  }
  // contains() climbs from this container, so it catches the container itself as well as its
  // ancestors. Without the check parent_ could form a loop, and the walks up to the root would
  // never end.
  if (child->contains(this)) {
    log::error("addChild: '" + child->name() + "' cannot be added inside itself");
    return nullptr;
  }
  DisplayObject* raw = child.get();
  // A child already here is only reordered: no Added or Removed is sent, and the ancestors' counts
  // already include it.
  if (raw->parent_ == this) {
    setChildIndex(raw, index);
    return raw;
  }
  // The old parent lets go, but `child` still holds the object. Removed listeners run here and may
  // change this list, so the index is clamped only afterwards.
  if (raw->parent_) raw->parent_->removeChild(raw);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  raw->parent_ = this;
  if (raw->enterFrameBelow_ != 0) addEnterFrameBelow(static_cast<std::ptrdiff_t>(raw->enterFrameBelow_));
  if (raw->activeClipsBelow_ != 0) addActiveClipsBelow(static_cast<std::ptrdiff_t>(raw->activeClipsBelow_));
  ++version_;
  changed();
  raw->parentChanged();
  raw->dispatchEvent(EventType::Added);
  // An Added listener may have moved the child elsewhere; the hook then does not run for this
  // container.
  if (raw->parent_ == this) childAdded(*raw);
  return raw;
}

void DisplayContainer::childAdded(DisplayObject& child) {
  if (MovieClip* clip = child.asMovieClip()) clip->runFirstFrame();
}

DisplayObjectPtr DisplayContainer::detach(std::size_t index) {
  // Holds the child through the erase, which may drop the last other reference to it.
  DisplayObjectPtr keep = children_[index];
  keep->dispatchEvent(EventType::Removed);
  // The Removed listener may have moved the child itself.
  auto it = std::find(children_.begin(), children_.end(), keep);
  if (it == children_.end()) return nullptr;
  children_.erase(it);
  if (keep->enterFrameBelow_ != 0) addEnterFrameBelow(-static_cast<std::ptrdiff_t>(keep->enterFrameBelow_));
  if (keep->activeClipsBelow_ != 0) addActiveClipsBelow(-static_cast<std::ptrdiff_t>(keep->activeClipsBelow_));
  keep->parent_ = nullptr;
  ++version_;
  changed();
  keep->parentChanged();
  childRemoved(*keep);
  return keep;
}

DisplayObjectPtr DisplayContainer::removeChild(DisplayObject* child) {
  int i = childIndex(child);
  if (i < 0) return nullptr;
  return detach(static_cast<std::size_t>(i));
}

DisplayObjectPtr DisplayContainer::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  return detach(index);
}

void DisplayContainer::removeAllChildren() {
  while (!children_.empty()) {
    std::size_t before = children_.size();
    detach(children_.size() - 1);
    if (children_.size() >= before) break;  // a Removed listener put something back
  }
}

DisplayObject* DisplayContainer::childAt(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

DisplayObject* DisplayContainer::childByName(std::string_view n) const {
  for (const auto& c : children_)
    if (c->name() == n) return c.get();
  return nullptr;
}

DisplayObjectPtr DisplayContainer::childPtrByName(std::string_view n) const {
  for (const auto& c : children_)
    if (c->name() == n) return c;
  return nullptr;
}

int DisplayContainer::childIndex(const DisplayObject* child) const {
  if (!child || child->parent_ != this) return -1;
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool DisplayContainer::setChildIndex(const DisplayObject* child, std::size_t index) {
  int from = childIndex(child);
  if (from < 0) return false;
  // The child was found, so the list is not empty and size - 1 cannot wrap. With 3 children,
  // moving index 0 to 3 is clamped to 2: the erase leaves two, and inserting at 2 puts the child
  // last.
  index = std::min(index, children_.size() - 1);
  if (index == static_cast<std::size_t>(from)) return true;
  auto keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
  ++version_;
  changed();
  return true;
}

bool DisplayContainer::raiseToTop(const DisplayObject* child) { return setChildIndex(child, children_.size()); }

void DisplayContainer::endLifetime() {
  DisplayObject::endLifetime();
  for (auto& c : children_) c->endLifetime();
}

void DisplayContainer::collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
  DisplayObject::collectBounds(toSpace, acc);
  for (const auto& c : children_) {
    // Hidden children count too, since visibility is not looked at.
    c->collectBounds(toSpace * c->localMatrix(), acc);
  }
}

}  // namespace bc

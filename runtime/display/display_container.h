// A display object with children, drawn in order (the last child on top).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/display_object.h"

namespace bc {

class DisplayContainer : public DisplayObject {
 public:
  DisplayContainer() = default;
  ~DisplayContainer() override;

  DisplayContainer* asContainer() override { return this; }
  const DisplayContainer* asContainer() const override { return this; }

  // Adds on top (or at `index`, clamped to 0..count). A child that has another parent is taken
  // from it first; adding a child already here moves it. Adding null, the container itself or one
  // of its ancestors is refused (logged) and returns null.
  DisplayObject* addChild(DisplayObjectPtr child);
  DisplayObject* addChildAt(DisplayObjectPtr child, std::size_t index);
  // Returns the child (now without a parent), or null when it was not a child here.
  DisplayObjectPtr removeChild(DisplayObject* child);
  DisplayObjectPtr removeChildAt(std::size_t index);
  void removeAllChildren();

  std::size_t numChildren() const { return children_.size(); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  // Null when out of range.
  DisplayObject* childAt(std::size_t index) const;
  // The first child with that instance name (bottom to top), or null.
  DisplayObject* childByName(std::string_view name) const;
  DisplayObjectPtr childPtrByName(std::string_view name) const;
  // Typed lookup: null when there is no such child or it is not a T.
  template <typename T>
  T* child(std::string_view name) const {
    return dynamic_cast<T*>(childByName(name));
  }
  // -1 when not a child here.
  int childIndex(const DisplayObject* child) const;
  // Moves a child to `index` (clamped); false when not a child here.
  bool setChildIndex(const DisplayObject* child, std::size_t index);
  // Moves a child on top of its siblings.
  bool raiseToTop(const DisplayObject* child);

  // False: every pointer hit on a descendant is taken as a hit on this container itself.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  void endLifetime() override;

  // Counts changes of the child list; the frame walk uses it to notice scripts that edit the tree.
  std::uint64_t childListVersion() const { return version_; }

 protected:
  void collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const override;
  // Called after a child was added (the timeline uses it to run a new clip's first frame).
  virtual void childAdded(DisplayObject& child);
  // Called after a child was taken away (the timeline remembers that code removed one of its own).
  virtual void childRemoved(DisplayObject& /*child*/) {}

 private:
  DisplayObjectPtr detach(std::size_t index);

  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
  std::uint64_t version_ = 0;
};

using DisplayContainerPtr = std::shared_ptr<DisplayContainer>;

}  // namespace bc

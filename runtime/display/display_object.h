// A node of the display tree.
//
// (Seed of the display tree: the properties below are the ones tweens and the scroller drive.
// The display tree extends this class; these accessors keep their signatures.)
#pragma once

#include <memory>
#include <string>

#include "runtime/lifetime.h"

namespace bc {

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  void setX(double v) { x_ = v; }
  double y() const { return y_; }
  void setY(double v) { y_ = v; }
  double scaleX() const { return scaleX_; }
  void setScaleX(double v) { scaleX_ = v; }
  double scaleY() const { return scaleY_; }
  void setScaleY(double v) { scaleY_ = v; }
  double alpha() const { return alpha_; }
  void setAlpha(double v) { alpha_ = v; }
  double rotation() const { return rotation_; }
  void setRotation(double v) { rotation_ = v; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  // Everything scheduled on behalf of this object (timers, tweens, listeners) holds this owner
  // and is dropped when the object ends.
  Owner owner() const { return lifetime_.owner(); }
  Lifetime& lifetime() { return lifetime_; }

 private:
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1, rotation_ = 0;
  bool visible_ = true;
  Lifetime lifetime_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace bc

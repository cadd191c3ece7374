// What a tween moves, and the handle that reaches a running tween.
#pragma once

#include <memory>
#include <vector>

namespace bc {

// The properties a tween can drive, through the display object's own accessors.
enum class Prop {
  X,
  Y,
  ScaleX,
  ScaleY,
  Alpha,
  Rotation,   // degrees, in the plane of the screen
  RotationY,  // degrees about the vertical axis, shown as scaleX = cos(angle)
  Visible,    // nonzero: shown when the tween starts; zero: hidden when it ends
};

struct PropValue {
  Prop prop;
  double value;  // the end value
};

// The target values of one tween, in any order; a property named twice takes the last value.
using TweenProps = std::vector<PropValue>;

namespace detail {
struct Tween;
}

// Reaches a tween or a count-up while it runs; goes stale safely when it ends or is killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::Tween> t) : tween_(std::move(t)) {}

  // Stops the tween where it is: no further change, no completion. Harmless when stale.
  void kill();
  // True until the tween has completed, been killed or lost its target or owner.
  bool active() const;

 private:
  std::weak_ptr<detail::Tween> tween_;
};

}  // namespace bc

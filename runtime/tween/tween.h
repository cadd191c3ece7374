// What a tween moves, and the handle that reaches a running tween.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/value.h"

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

// The property of a script name: "x", "y", "scaleX", "scaleY", "alpha", "rotation",
// "rotationY", "visible".
std::optional<Prop> propByName(std::string_view name);

// A bag of target values kept as a record (the script names above as keys), as the game fills it
// just before a tween. Keys that are no tweenable property, and values that are not numbers or
// booleans, are logged and left out.
TweenProps propsFromRecord(const Record& bag);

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

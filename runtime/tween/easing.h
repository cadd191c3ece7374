// Easing curves of tweens: each maps the elapsed share of a tween (0..1) to the share of the way
// its values have gone (0 at the start, 1 at the end; back ease-out passes 1 before settling).
#pragma once

#include <string_view>

namespace bc {

enum class Ease {
  Default,      // quadratic ease-out, what a tween gets when it names no curve
  QuadOut,      // 1 - (1 - t)^2
  StrongInOut,  // quintic ease-in-out: slow start, fast middle, slow end
  BackOut,      // overshoots about 10 % past the end, then settles (the "pop")
  ExpoOut,      // exponential ease-out: most of the way at once, then a long tail
  Linear,
};

// `t` outside 0..1 is taken as the nearest end.
double applyEase(Ease ease, double t);

std::string_view easeName(Ease ease);

}  // namespace bc

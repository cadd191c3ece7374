/*
 * Finds a curve's row in a table and evaluates its formula. applyEase() settles both ends first,
 * so the formulas see only shares strictly between 0 and 1.
 */
#include "runtime/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bc {

namespace {

double quadOut(double t) { return t * (2 - t); }

// The halves meet in the middle: at 0.5 the first formula would give 16 * 0.03125 = 0.5, and the
// second gives 1 - 1 / 2 = 0.5.
double strongInOut(double t) {
  if (t < 0.5) return 16 * std::pow(t, 5);
  return 1 - std::pow(-2 * t + 2, 5) / 2;
}

double backOut(double t) {
  // The customary overshoot constant: about 10 % past the end at the turn.
  constexpr double s = 1.70158;
  double u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}

double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }

double linear(double t) { return t; }

struct Curve {
  Ease ease;
  std::string_view name;
  double (*fn)(double);
};

constexpr std::array<Curve, 6> kCurves{{
    {Ease::Default, "default", quadOut},
    {Ease::QuadOut, "quadOut", quadOut},
    {Ease::StrongInOut, "strongInOut", strongInOut},
    {Ease::BackOut, "backOut", backOut},
    {Ease::ExpoOut, "expoOut", expoOut},
    {Ease::Linear, "linear", linear},
}};

const Curve& curve(Ease ease) {
  for (const auto& c : kCurves)
    if (c.ease == ease) return c;
  // A value without a row gets the first one, so the default curve must stay at the front.
  return kCurves[0];
}

}  // namespace

double applyEase(Ease ease, double t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return curve(ease).fn(t);
}

std::string_view easeName(Ease ease) { return curve(ease).name; }

}  // namespace bc

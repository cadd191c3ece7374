/*
 * Checks applyEase at chosen times, then the end values and clamping the curves share, and how far
 * BackOut overshoots.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/tween/easing.h"

namespace bc {
namespace {

struct EaseCase {
  Ease ease;
  double t;
  double expected;
};

TEST(Easing, ValuesAtChosenTimes) {
  // QuadOut at 0.25 is 1 - 0.75^2 = 0.4375; StrongInOut at 0.25 is 16 * 0.25^5 = 0.015625; ExpoOut
  // at 0.1 is 1 - 2^-1 = 0.5.
  const EaseCase cases[] = {
      {Ease::Default, 0.5, 0.75},       {Ease::QuadOut, 0.25, 0.4375},
      {Ease::Linear, 0.3, 0.3},         {Ease::StrongInOut, 0.25, 0.015625},
      {Ease::StrongInOut, 0.5, 0.5},    {Ease::StrongInOut, 0.75, 0.984375},
      {Ease::BackOut, 0.5, 1.0876975},  {Ease::ExpoOut, 0.5, 0.96875},
      {Ease::ExpoOut, 0.1, 0.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-6) << easeName(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (Ease e : {Ease::Default, Ease::QuadOut, Ease::StrongInOut, Ease::BackOut, Ease::ExpoOut, Ease::Linear}) {
    EXPECT_EQ(applyEase(e, 0), 0) << easeName(e);
    // Exact on purpose: 1 - 2^(-10t) alone would leave ExpoOut at about 0.999.
    EXPECT_EQ(applyEase(e, 1), 1) << easeName(e);
    EXPECT_EQ(applyEase(e, -3), 0) << easeName(e);
    EXPECT_EQ(applyEase(e, 7), 1) << easeName(e);
    EXPECT_EQ(applyEase(e, std::nan("")), 0) << easeName(e);
  }
}

TEST(Easing, BackOutOvershootsOnceThenSettles) {
  double peak = 0;
  // Samples every 0.01, both ends included.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(Ease::BackOut, i / 100.0));
  EXPECT_NEAR(peak, 1.1, 0.01);
}

}  // namespace
}  // namespace bc

// Tweens driven by the loop's frames on virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/loop/loop.h"
#include "runtime/tween/tween_engine.h"

namespace bc {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Moves the loop to `ms` since start (frames fall at multiples of 33.3 ms).
  void at(double ms) {
    ASSERT_GE(ms, loop.now()) << "a test must not go back in time";
    loop.advance(ms - loop.now());
  }

  Loop loop;
  TweenEngine& tweens = loop.tweens();
  DisplayObjectPtr clip = std::make_shared<DisplayObject>();
};

struct MidCase {
  Ease ease;
  double valueAtHalf;  // x of a 0 -> 100 tween over 0.6 s, at the frame of 300 ms
};

TEST_F(TweenTest, EachEasingGivesItsValueHalfWay) {
  const MidCase cases[] = {
      {Ease::Default, 75}, {Ease::Linear, 50}, {Ease::StrongInOut, 50},
      {Ease::BackOut, 108.76975}, {Ease::ExpoOut, 96.875},
  };
  for (const auto& c : cases) {
    clip->setX(0);
    double start = loop.now();
    tweens.to(clip, 0.6, {{Prop::X, 100}}, c.ease);
    at(start + 300);
    EXPECT_NEAR(clip->x(), c.valueAtHalf, 1e-6) << easeName(c.ease);
    at(start + 600);
    EXPECT_DOUBLE_EQ(clip->x(), 100) << easeName(c.ease);
  }
}

TEST_F(TweenTest, AllPropertiesMoveTogetherAndCompleteOnceOnTheFirstFrameAtTheEnd) {
  clip->setRotation(10);
  std::vector<double> completedAt;
  tweens.to(clip, 0.5,
            {{Prop::X, 10}, {Prop::Y, 20}, {Prop::ScaleX, 2}, {Prop::ScaleY, 3}, {Prop::Alpha, 0}, {Prop::Rotation, 90}},
            Ease::Linear, [&] { completedAt.push_back(loop.now()); });
  at(250);  // a frame falls right at 233.3 and 266.7; 250 is between them
  EXPECT_NEAR(clip->x(), 10 * 233.333 / 500, 1e-2);
  at(510);
  EXPECT_EQ(clip->x(), 10);
  EXPECT_EQ(clip->y(), 20);
  EXPECT_EQ(clip->scaleX(), 2);
  EXPECT_EQ(clip->scaleY(), 3);
  EXPECT_EQ(clip->alpha(), 0);
  EXPECT_EQ(clip->rotation(), 90);
  at(2000);
  ASSERT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(completedAt[0], 500, 1e-6);  // frame 15 falls exactly at 500 ms
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, PopFromOnePointTwoDipsBelowOneAndSettlesAtOne) {
  clip->setScaleX(1.2);
  clip->setScaleY(1.2);
  tweens.to(clip, 1, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, Ease::BackOut);
  double lowest = 2;
  for (int ms = 0; ms <= 1000; ms += 10) {
    at(ms);
    lowest = std::min(lowest, clip->scaleX());
  }
  EXPECT_LT(lowest, 1);
  EXPECT_GT(lowest, 0.97);
  EXPECT_EQ(clip->scaleX(), 1);
  EXPECT_EQ(clip->scaleY(), 1);
}

TEST_F(TweenTest, VisibleTrueShowsAtOnceVisibleFalseHidesAtTheEnd) {
  clip->setVisible(false);
  tweens.to(clip, 0.5, {{Prop::X, 100}, {Prop::Visible, 1}});
  EXPECT_TRUE(clip->visible());
  at(600);
  auto other = std::make_shared<DisplayObject>();
  tweens.to(other, 0.5, {{Prop::Alpha, 0}, {Prop::Visible, 0}});
  at(900);
  EXPECT_TRUE(other->visible());
  at(1200);
  EXPECT_FALSE(other->visible());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletionAndIsHarmlessTwice) {
  int done = 0;
  auto h = tweens.to(clip, 1, {{Prop::X, 100}}, Ease::Linear, [&] { ++done; });
  auto other = tweens.to(clip, 1, {{Prop::Y, 100}}, Ease::Linear, [&] { ++done; });
  at(500);
  EXPECT_TRUE(h.active());
  h.kill();
  h.kill();
  double x = clip->x();
  tweens.killTweensOf(clip);
  at(2000);
  EXPECT_EQ(clip->x(), x);
  EXPECT_LT(clip->y(), 100);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.active());
  EXPECT_FALSE(other.active());
  TweenHandle().kill();
}

TEST_F(TweenTest, NewerTweenTakesOverSharedPropertiesOlderOneStillCompletes) {
  std::vector<int> done;
  tweens.to(clip, 1, {{Prop::X, 100}, {Prop::Y, 100}}, Ease::Linear, [&] { done.push_back(1); });
  at(500);
  tweens.to(clip, 0.2, {{Prop::X, -50}}, Ease::Linear, [&] { done.push_back(2); });
  at(1100);
  EXPECT_EQ(clip->x(), -50);  // the older tween no longer drags x back
  EXPECT_EQ(clip->y(), 100);
  EXPECT_EQ(done, (std::vector<int>{2, 1}));
}

TEST_F(TweenTest, TargetGoneOrZeroDurationOrBadValues) {
  int done = 0;
  {
    auto temp = std::make_shared<DisplayObject>();
    tweens.to(temp, 0.5, {{Prop::X, 100}}, Ease::Default, [&] { ++done; });
  }
  tweens.to(nullptr, 0.5, {{Prop::X, 1}}, Ease::Default, [&] { ++done; });
  // Zero, negative and NaN durations end at the next frame, with their completion.
  for (double s : {0.0, -1.0, std::nan("")}) tweens.to(clip, s, {{Prop::Y, 7}}, Ease::Default, [&] { done += 10; });
  tweens.to(clip, 0.1, {{Prop::Alpha, std::nan("")}, {Prop::ScaleY, INFINITY}});
  at(40);
  EXPECT_EQ(clip->y(), 7);
  at(1000);
  EXPECT_EQ(done, 30);
  EXPECT_EQ(clip->alpha(), 1);
  EXPECT_EQ(clip->scaleY(), 1);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOfTheSameTarget) {
  // A fade out then back in, as the dial columns do.
  tweens.to(clip, 0.4, {{Prop::Alpha, 0}}, Ease::Linear, [&] { tweens.to(clip, 0.4, {{Prop::Alpha, 1}}, Ease::Linear); });
  at(400);
  EXPECT_EQ(clip->alpha(), 0);
  at(600);
  EXPECT_NEAR(clip->alpha(), 0.5, 1e-6);
  at(800);
  EXPECT_EQ(clip->alpha(), 1);
}

TEST_F(TweenTest, VerticalAxisTurnShowsAsCosineOfScaleX) {
  tweens.to(clip, 0.4, {{Prop::RotationY, 360}, {Prop::Alpha, 0}}, Ease::Linear);
  at(200);
  EXPECT_NEAR(clip->scaleX(), -1, 1e-9);  // half a turn: seen from behind
  EXPECT_NEAR(tweens.rotationY(clip), 180, 1e-9);
  at(400);
  EXPECT_NEAR(clip->scaleX(), 1, 1e-9);
  EXPECT_EQ(tweens.rotationY(clip), 360);
  // A second turn starts from where the first ended, unless the angle is set back first.
  tweens.setRotationY(clip, 0);
  tweens.to(clip, 0.4, {{Prop::RotationY, 90}}, Ease::Linear);
  at(800);
  EXPECT_NEAR(clip->scaleX(), 0, 1e-9);
  EXPECT_EQ(tweens.rotationY(std::make_shared<DisplayObject>()), 0);
}

TEST_F(TweenTest, StoredBagOfTargetValues) {
  // The game fills a record of target values, then tweens a clip to them.
  Record bag;
  bag.set("x", Value(120));
  bag.set("y", Value(-4.5));
  bag.set("visible", Value(true));
  bag.set("colour", Value(3));       // no such property
  bag.set("alpha", Value("half"));   // not a number
  TweenProps props = propsFromRecord(bag);
  ASSERT_EQ(props.size(), 3u);
  clip->setVisible(false);
  tweens.to(clip, 0.5, props);
  EXPECT_TRUE(clip->visible());
  at(500);
  EXPECT_EQ(clip->x(), 120);
  EXPECT_EQ(clip->y(), -4.5);
  EXPECT_EQ(clip->alpha(), 1);
}

TEST_F(TweenTest, CountUpStepsEveryFrameAndEndsOnTheTarget) {
  std::vector<int> steps;
  bool done = false;
  tweens.countUp(3, 13, 1, [&](int v) { steps.push_back(v); }, [&] {
    done = true;
    EXPECT_EQ(steps.back(), 13);
  }, {});
  at(100 * 10.0 / 3 + 1);  // frame 10 at 333.3 ms
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps.front(), 3);  // 3.33: the fraction is cut
  EXPECT_EQ(steps.back(), 6);
  at(2000);
  EXPECT_EQ(steps.size(), 30u);
  EXPECT_TRUE(done);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1], steps[i]);
}

TEST_F(TweenTest, CountDownAndKilledCountUp) {
  std::vector<int> down;
  tweens.countUp(10, 0, 1, [&](int v) { down.push_back(v); }, {}, {});
  int upSteps = 0;
  bool upDone = false;
  TweenHandle up;
  up = tweens.countUp(0, 100, 1, [&](int) {
    if (++upSteps == 3) up.kill();  // killed from its own step
  }, [&] { upDone = true; }, {});
  at(1000);
  EXPECT_EQ(down.front(), 9);
  EXPECT_EQ(down.back(), 0);
  EXPECT_EQ(upSteps, 3);
  EXPECT_FALSE(upDone);
}

}  // namespace
}  // namespace bc

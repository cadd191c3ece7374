// The loop on virtual time: frames and timers in time order, cancelling, intervals, lifetimes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/lifetime.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"

namespace bc {
namespace {

// Records what ran, with the loop time it ran at.
struct Trace {
  explicit Trace(Loop& l) : loop(l) {}
  Loop& loop;
  std::vector<std::string> events;
  // The cast drops the fraction, so frame 1 at 1000/30 = 33.33 ms is noted as "@33" and frame 2 at
  // 66.67 ms as "@66".
  void note(const std::string& what) { events.push_back(what + "@" + std::to_string(static_cast<int>(loop.now()))); }
  // The callback copies the text but keeps a pointer to this Trace, so the Trace must still exist
  // whenever the loop may run it.
  auto noter(std::string what) {
    return [this, what] { note(what); };
  }
};

TEST(Loop, FramesTickAtTheFrameRateAndTimersFireInTimeOrder) {
  Loop loop;
  Trace trace{loop};
  loop.addFrameHook(trace.noter("frame"), {});
  loop.setTimeout(50, trace.noter("b"), {});
  loop.setTimeout(10, trace.noter("a"), {});
  loop.setTimeout(50, trace.noter("c"), {});  // same instant as b: set later, fires later
  // At 30 frames a second, 70 ms takes in the frames at 33.3 and 66.7 ms but not the third, due at
  // 100.
  loop.advance(70);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"a@10", "frame@33", "b@50", "c@50", "frame@66"}));
  EXPECT_EQ(loop.frameCount(), 2u);
  EXPECT_DOUBLE_EQ(loop.now(), 70);
}

TEST(Loop, TimerDueAtAFrameInstantFiresBeforeThatFrame) {
  Loop loop;
  Trace trace{loop};
  loop.addFrameHook(trace.noter("frame"), {});
  loop.setTimeout(1000, trace.noter("timer"), {});
  // Stops 1 ms short, after frame 29 (966.7 ms), so that clearing the events leaves just what the
  // next step runs.
  loop.advance(999);
  trace.events.clear();
  loop.advance(1);  // frame 30 and the timer are both due at 1000 ms
  EXPECT_EQ(trace.events, (std::vector<std::string>{"timer@1000", "frame@1000"}));
  EXPECT_EQ(loop.frameCount(), 30u);
}

TEST(Loop, AdvanceInSmallOrLargeStepsRunsTheSameThings) {
  auto run = [](std::vector<double> steps) {
    Loop loop;
    Trace trace{loop};
    loop.addFrameHook(trace.noter("f"), {});
    loop.setInterval(40, trace.noter("i"), {});
    loop.setTimeout(100, trace.noter("t"), {});
    for (double s : steps) loop.advance(s);
    return trace.events;
  };
  auto whole = run({200});
  // These steps also add up to 200. The first five end exactly at 100 ms, where the timeout and
  // frame 3 fall together, so work due at the very end of a step must run once, neither skipped
  // nor repeated.
  EXPECT_EQ(whole, run({1, 2, 3, 50, 44, 100}));
  EXPECT_EQ(whole, run(std::vector<double>(200, 1.0)));
}

TEST(Loop, CancelIsHarmlessTwiceAfterFiringAndForEmptyIds) {
  Loop loop;
  int fired = 0;
  auto a = loop.setTimeout(10, [&] { ++fired; }, {});
  auto b = loop.setTimeout(20, [&] { ++fired; }, {});
  loop.cancel(b);
  loop.cancel(b);
  loop.cancel(TimerId{});
  loop.advance(30);
  loop.cancel(a);  // already fired
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(loop.clock().pending(a));
  // The count must come out at zero after three cancels that had nothing left to remove, so such a
  // cancel must not change it.
  EXPECT_EQ(loop.clock().pendingCount(), 0u);
}

TEST(Loop, IntervalRepeatsWithoutDriftAndCanCancelItselfWhileFiring) {
  Loop loop;
  std::vector<double> at;
  TimerId id;
  // The callback captures `id` by reference because it is assigned only once setInterval returns;
  // a copy would hold the empty id, and the cancel would do nothing.
  id = loop.setInterval(1000, [&] {
    at.push_back(loop.now());
    if (at.size() == 3) loop.cancel(id);
  }, {});
  // An uneven first step puts the ends of the advances at 333 and 5333 ms. The firings must still
  // fall on whole multiples of 1000, counted from when the interval was set.
  loop.advance(333);
  loop.advance(5000);
  EXPECT_EQ(at, (std::vector<double>{1000, 2000, 3000}));
  EXPECT_FALSE(loop.clock().pending(id));
}

TEST(Loop, TimerCanCancelOthersAndSetNewOnesWhileFiring) {
  Loop loop;
  Trace trace{loop};
  TimerId later = loop.setTimeout(30, trace.noter("cancelled"), {});
  loop.setTimeout(10, [&] {
    trace.note("first");
    loop.cancel(later);
    // The delay counts from the time of the firing timer, 10 + 5 = 15, and not from the 50 ms the
    // running advance is heading for.
    loop.setTimeout(5, trace.noter("added"), {});   // due at 15, within this advance
    loop.setTimeout(100, trace.noter("next"), {});  // due at 110, after it
  }, {});
  loop.advance(50);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"first@10", "added@15"}));
  loop.advance(60);
  EXPECT_EQ(trace.events.back(), "next@110");
}

TEST(Loop, ZeroNegativeAndNanDelaysRunAfterOneMillisecond) {
  Loop loop;
  std::vector<double> at;
  // NaN compares false with every number, so a plain "less than 1" test would let it through; it
  // needs handling of its own.
  for (double d : {0.0, -5.0, std::nan("")}) loop.setTimeout(d, [&] { at.push_back(loop.now()); }, {});
  // An interval of 0 would otherwise fire for ever within one instant.
  int ticks = 0;
  loop.setInterval(0, [&] { ++ticks; }, {});
  loop.advance(10);
  EXPECT_EQ(at, (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(ticks, 10);
}

TEST(Loop, FrameHooksRunByOrderThenRegistrationAndMayRemoveThemselves) {
  Loop loop;
  std::vector<std::string> ran;
  FrameHookId self;
  // Registered first but with order 50, so it runs after the hooks that keep the default order.
  loop.addFrameHook([&] { ran.push_back("late"); }, {}, 50);
  self = loop.addFrameHook([&] {
    ran.push_back("once");
    loop.removeFrameHook(self);
  }, {});
  FrameHookId victim;
  loop.addFrameHook([&] {
    ran.push_back("remover");
    loop.removeFrameHook(victim);
    // A hook added during a frame first runs in the next one. The remover runs again in frame 2
    // and adds another, which is why "added" appears just once there.
    loop.addFrameHook([&] { ran.push_back("added"); }, {});
  }, {});
  // Registered after the remover, so in frame 1 it is taken out before its turn comes and never
  // runs.
  victim = loop.addFrameHook([&] { ran.push_back("victim"); }, {});
  loop.advance(34);
  EXPECT_EQ(ran, (std::vector<std::string>{"once", "remover", "late"}));
  ran.clear();
  loop.advance(33);
  EXPECT_EQ(ran, (std::vector<std::string>{"remover", "added", "late"}));
}

TEST(Loop, BackgroundCompletionsArriveBetweenFrames) {
  Loop loop;
  Trace trace{loop};
  loop.addFrameHook([&] {
    trace.note("frame");
    // Posted from within frame 1, the completion runs once that frame's hooks are through, still
    // at 33 ms, without waiting for frame 2.
    if (loop.frameCount() == 1) loop.tasks().post(trace.noter("done"), {});
  }, {});
  loop.advance(70);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"frame@33", "done@33", "frame@66"}));
}

TEST(Loop, OwnerRemovedWithTimersTweensAndHooksPendingLeavesNothingToFire) {
  Loop loop;
  int ran = 0;
  {
    // A clip made for a pickup: its timers, tween and hook capture the clip itself.
    auto clip = std::make_shared<DisplayObject>();
    Owner owner = clip->owner();
    // The callbacks hold a raw pointer so that they don't keep the clip alive; a captured
    // shared_ptr would stop it from being destroyed at the end of the block.
    DisplayObject* raw = clip.get();
    loop.setTimeout(500, [&ran, raw] { raw->setX(1); ++ran; }, owner);
    loop.setInterval(100, [&ran, raw] { raw->setY(1); ++ran; }, owner);
    loop.addFrameHook([&ran, raw] { raw->setAlpha(0.5); ++ran; }, owner);
    // No owner is passed here: the tween has to end with its target clip.
    loop.tweens().to(clip, 0.5, {{Prop::X, 100}}, Ease::Default, [&ran, raw] { raw->setVisible(false); ++ran; });
    loop.tweens().countUp(0, 10, 1, [&ran, raw](int) { raw->setScaleY(2); ++ran; }, {}, owner);
  }  // the clip is destroyed here, everything it started still pending
  loop.advance(2000);
  EXPECT_EQ(ran, 0);
  // Zero counts show that the entries were dropped, not just passed over when they came due.
  EXPECT_EQ(loop.clock().pendingCount(), 0u);
  EXPECT_EQ(loop.tweens().activeCount(), 0u);
}

TEST(Loop, EndedLifetimeDropsWorkEvenWhileItsObjectStillExists) {
  Loop loop;
  Lifetime level;
  auto clip = std::make_shared<DisplayObject>();
  int ran = 0;
  loop.setTimeout(100, [&] { ++ran; }, level.owner());
  // The lifetime is named as owner because the clip itself lives on to the end of the test and
  // would not stop the tween.
  loop.tweens().to(clip, 1, {{Prop::Y, 50}}, Ease::Linear, [&] { ++ran; }, level.owner());
  loop.advance(50);
  level.end();
  loop.advance(2000);
  EXPECT_EQ(ran, 0);
  EXPECT_LT(clip->y(), 50);  // stopped where it was
}

TEST(Loop, AdvanceFromInsideTheLoopIsRefused) {
  Loop loop;
  int frames = 0;
  loop.addFrameHook([&] { ++frames; }, {});
  loop.setTimeout(10, [&] { loop.advance(1000); }, {});
  loop.advance(40);
  // Had the inner advance run, the loop would have passed 1000 ms and counted some 30 frames; one
  // frame and a time of 40 show that it did nothing.
  EXPECT_EQ(frames, 1);
  EXPECT_DOUBLE_EQ(loop.now(), 40);
}

TEST(Loop, FrameRateIsASetting) {
  LoopSettings s = DefaultLoopSettings();
  EXPECT_EQ(s.frameRate, 30);
  s.frameRate = 60;
  Loop loop(s);
  loop.advance(1000);
  EXPECT_EQ(loop.frameCount(), 60u);
  loop.setFrameRate(-1);  // refused
  loop.setFrameRate(10);
  loop.advance(1000);
  // The count carries on across a change of rate: 60 frames from the first second and 10 from the
  // next.
  EXPECT_EQ(loop.frameCount(), 70u);
}

TEST(Loop, RealTimePumpCutsLongGaps) {
  Loop loop;
  // pump takes a clock reading, not a duration, so the first call has nothing to measure from.
  loop.pump(5000);  // sets the base only
  EXPECT_EQ(loop.now(), 0);
  loop.pump(5100);
  EXPECT_DOUBLE_EQ(loop.now(), 100);
  loop.pump(60000);  // a long stall
  EXPECT_DOUBLE_EQ(loop.now(), 100 + DefaultLoopSettings().maxRealtimeStepMs);
  loop.pump(59000);  // a clock going back moves nothing
  // 350 is 100 plus a largest step of 250, so this number depends on the default setting, while
  // the check after the stall follows it.
  EXPECT_DOUBLE_EQ(loop.now(), 350);
  EXPECT_GT(loop.msUntilNextEvent(), 0);
}

TEST(WallClock, SetDateFollowsLoopTimeAndBadDatesAreRefused) {
  Loop loop;
  EXPECT_GT(loop.wallMs(), 1.5e12);  // system time: some date after 2017
  loop.setWallMs(1'000'000);
  loop.advance(2500);
  EXPECT_DOUBLE_EQ(loop.wallMs(), 1'002'500);
  loop.setWallMs(std::nan(""));
  EXPECT_DOUBLE_EQ(loop.wallMs(), 1'002'500);
  loop.clock().wall().useSystemTime();
  EXPECT_GT(loop.wallMs(), 1.5e12);
}

// ---- virtual time paced by local background work (the headless driver) ----

LoopSettings pacedSettings() {
  LoopSettings s = DefaultLoopSettings();
  s.paceLocalWork = true;
  return s;
}

// Local work on a thread of its own that takes `ms` of real time, then posts a step and finishes.
std::thread slowLocalWork(TaskQueue& q, Trace& trace, const std::string& name, int ms) {
  // The ticket is taken on the calling thread, so the order of work follows the order of these
  // calls and not which thread starts first.
  WorkTicket ticket = q.beginWork(WorkKind::Local);
  // The queue and trace are captured by reference, so the caller must join the thread before
  // either is destroyed; the name and time are copied because the thread outlives this call.
  return std::thread([&q, &trace, name, ms, ticket] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    q.post(ticket, trace.noter(name + " step"));
    q.finishWork(ticket, trace.noter(name + " done"));
  });
}

TEST(PacedLoop, LocalWorkCompletesJustBeforeTheNextFrameHoweverLongItTakes) {
  Loop loop(pacedSettings());
  Trace trace{loop};
  std::vector<std::thread> workers;
  loop.addFrameHook([&] {
    trace.note("frame");
    // Begun inside frame 1 and finished at once: still held until frame 2, past the timer at 40.
    if (loop.frameCount() == 1) workers.push_back(slowLocalWork(loop.tasks(), trace, "quick", 0));
  }, {});
  loop.setTimeout(10, trace.noter("timer"), {});
  loop.setTimeout(40, trace.noter("timer"), {});
  workers.push_back(slowLocalWork(loop.tasks(), trace, "slow", 60));
  loop.advance(20);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"timer@10"})) << "no frame yet: nothing waits";
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Loop time reaches the frame at 33 ms long before the 60 ms of real work are over, so the
  // advance has to wait there for "slow" to finish.
  loop.advance(50);
  for (auto& w : workers) w.join();
  EXPECT_EQ(trace.events, (std::vector<std::string>{"timer@10", "slow step@33", "slow done@33", "frame@33", "timer@40",
                                                    "quick step@66", "quick done@66", "frame@66"}));
}

TEST(PacedLoop, LocalWorkRunsInTheOrderItWasBegunAndNetworkWorkAsItArrives) {
  Loop loop(pacedSettings());
  Trace trace{loop};
  loop.setTimeout(5, trace.noter("timer"), {});
  std::thread first = slowLocalWork(loop.tasks(), trace, "first", 40);
  // Finishes first in real time but was begun second, so its results are held until those of
  // "first" have run.
  std::thread second = slowLocalWork(loop.tasks(), trace, "second", 0);
  WorkTicket request = loop.tasks().beginWork(WorkKind::Network);
  loop.tasks().finishWork(request, trace.noter("answer"));
  loop.advance(34);
  first.join();
  second.join();
  EXPECT_EQ(trace.events, (std::vector<std::string>{"answer@0", "timer@5", "first step@33", "first done@33",
                                                    "second step@33", "second done@33"}));
}

TEST(PacedLoop, SyncRunsHeldWorkAtOnceAndAFrameGivesUpWaitingAfterTheTimeout) {
  LoopSettings settings = pacedSettings();
  settings.localWorkTimeoutMs = 20;
  Loop loop(settings);
  Trace trace{loop};
  std::thread quick = slowLocalWork(loop.tasks(), trace, "quick", 0);
  // The wait runs the held results at loop time 0, with no frame involved; 30 seconds is just an
  // upper limit.
  EXPECT_TRUE(loop.tasks().waitIdle(std::chrono::seconds(30)));
  quick.join();
  EXPECT_EQ(trace.events, (std::vector<std::string>{"quick step@0", "quick done@0"}));

  trace.events.clear();
  std::promise<void> release;
  WorkTicket stuck = loop.tasks().beginWork(WorkKind::Local);
  // The worker blocks until the promise is set, so its work is sure to outlast the 20 ms timeout
  // on any machine.
  std::thread worker([&, f = release.get_future()]() mutable {
    f.wait();
    loop.tasks().finishWork(stuck, trace.noter("stuck done"));
  });
  std::vector<std::string> warnings;
  {
    log::ScopedSink sink([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
    loop.addFrameHook(trace.noter("frame"), {});
    loop.advance(34);
  }
  EXPECT_EQ(trace.events, (std::vector<std::string>{"frame@33"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("still running"), std::string::npos) << warnings[0];
  release.set_value();
  // Joining first makes sure the result is posted before the loop moves on; frame 2 at 66.7 ms
  // then finds it ready and runs it ahead of its hooks.
  worker.join();
  loop.advance(33);
  EXPECT_EQ(trace.events, (std::vector<std::string>{"frame@33", "stuck done@66", "frame@66"}));
}

}  // namespace
}  // namespace bc

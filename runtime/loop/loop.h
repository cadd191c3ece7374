// The one loop of the game: frames, timers and the completions of background work all run here,
// on one thread, one after another.
//
// The loop owns the clock, the task queue that background work posts its completions to, the
// frame hooks and the tween engine. Time is virtual in tests and in the headless driver (`advance`
// runs everything that falls due, in order, with no waiting) and follows the real time in the
// window (`pump`). The rules of a step are in docs/runtime-clock.md.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/clock/clock.h"
#include "runtime/lifetime.h"
#include "runtime/loop/frame_hooks.h"
#include "runtime/task_queue.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

struct LoopSettings {
  double frameRate = 30;              // frames per second of the stage
  double maxRealtimeStepMs = 250;     // `pump` never advances further than this at once
  // Virtual time (the headless driver): a frame first waits in real time for the local background
  // work begun before it, and its completions run just before the frame (docs/runtime-clock.md).
  bool paceLocalWork = false;
  double localWorkTimeoutMs = 30000;  // a frame waits at most this long for local work
};
LoopSettings DefaultLoopSettings();

class Loop {
 public:
  explicit Loop(LoopSettings settings = DefaultLoopSettings());
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  ~Loop();

  Clock& clock() { return clock_; }
  TaskQueue& tasks() { return tasks_; }
  TweenEngine& tweens() { return tweens_; }

  // Milliseconds since the loop started.
  double now() const { return clock_.now(); }
  double wallMs() const { return clock_.wallMs(); }
  void setWallMs(double ms) { clock_.setWallMs(ms); }

  TimerId setTimeout(double ms, std::function<void()> fn, Owner owner) {
    return clock_.setTimeout(ms, std::move(fn), std::move(owner));
  }
  TimerId setInterval(double ms, std::function<void()> fn, Owner owner) {
    return clock_.setInterval(ms, std::move(fn), std::move(owner));
  }
  void cancel(TimerId id) { clock_.cancel(id); }

  // Called once per frame; see FrameHooks for the order.
  FrameHookId addFrameHook(std::function<void()> fn, Owner owner, int order = FrameOrder::kStage) {
    return hooks_.add(std::move(fn), std::move(owner), order);
  }
  void removeFrameHook(FrameHookId id) { hooks_.remove(id); }

  double frameRate() const { return frameRate_; }
  // Takes effect from the next frame; a rate that is not a positive number is refused (the old
  // rate stays).
  void setFrameRate(double fps);
  // Frames run since the loop started.
  std::uint64_t frameCount() const { return frames_; }
  // When the next frame is due, in loop time.
  double nextFrameAt() const;

  // Virtual time: moves the clock `ms` forward, running every timer and frame that falls due on
  // the way, in time order, and the posted completions of background work at each step. Called
  // from inside a timer, hook or task it does nothing (and logs).
  void advance(double ms);

  // Real time: moves the clock to `realNowMs` (milliseconds on any steady scale; the first call
  // only sets the base). A gap longer than `maxRealtimeStepMs` (the machine slept, the window was
  // dragged) is cut to that length: the game slows down rather than running a burst of frames.
  void pump(double realNowMs);
  // `pump` with the steady clock of the machine.
  void runRealtimeStep();
  // How long the window may sleep before something falls due (0 when something is due now).
  double msUntilNextEvent() const;

 private:
  void runFrame();
  void settleLocalWork();

  LoopSettings settings_;
  Clock clock_;
  TaskQueue tasks_;
  FrameHooks hooks_;
  TweenEngine tweens_;
  double frameRate_;
  // Frames are due at frameBase_ + k * 1000 / frameRate_; computed from k so they never drift.
  double frameBase_ = 0;
  std::uint64_t framesSinceBase_ = 0;
  std::uint64_t frames_ = 0;
  std::optional<double> lastReal_;
  bool advancing_ = false;
};

}  // namespace bc

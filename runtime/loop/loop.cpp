#include "runtime/loop/loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/log.h"

namespace bc {

namespace {

// Frame times are sums of thirds of milliseconds; this much slack keeps a frame due "at 1000 ms"
// from slipping past an advance to 1000 ms by a rounding error.
constexpr double kTimeSlackMs = 1e-6;

}  // namespace

LoopSettings DefaultLoopSettings() { return LoopSettings{}; }

Loop::Loop(LoopSettings settings)
    : settings_(settings), tweens_(clock_), frameRate_(30) {
  if (settings.frameRate > 0 && std::isfinite(settings.frameRate)) {
    frameRate_ = settings.frameRate;
  } else {
    log::warn("loop: frame rate must be a positive number; using 30");
  }
  hooks_.add([this] { tweens_.step(); }, Owner{}, FrameOrder::kTweens);
  tasks_.setHoldLocalWork(settings_.paceLocalWork);
}

Loop::~Loop() = default;

void Loop::setFrameRate(double fps) {
  if (!(fps > 0) || !std::isfinite(fps)) {
    log::warn("loop: frame rate must be a positive number; keeping " + std::to_string(frameRate_));
    return;
  }
  // The next frame keeps its due time under the old rate; the new rate counts from there.
  double next = nextFrameAt();
  frameRate_ = fps;
  frameBase_ = next - 1000.0 / fps;
  framesSinceBase_ = 0;
}

double Loop::nextFrameAt() const {
  return frameBase_ + static_cast<double>(framesSinceBase_ + 1) * 1000.0 / frameRate_;
}

void Loop::runFrame() {
  ++framesSinceBase_;
  ++frames_;
  hooks_.run();
}

void Loop::advance(double ms) {
  // A timer or hook that advanced the loop itself would run frames inside a frame.
  if (advancing_) {
    log::warn("loop: advance called from inside the loop; ignored");
    return;
  }
  advancing_ = true;
  if (!(ms >= 0)) ms = 0;
  const double target = clock_.now() + ms;
  for (;;) {
    tasks_.runPending();
    double frameAt = nextFrameAt();
    bool frameDue = frameAt <= target + kTimeSlackMs;
    double stepTo = frameDue ? std::max(frameAt, clock_.now()) : target;
    // Timers due at the frame's instant fire before the frame runs (docs/runtime-clock.md).
    clock_.runUntil(stepTo);
    if (!frameDue) break;
    tasks_.runPending();
    if (settings_.paceLocalWork) settleLocalWork();
    runFrame();
  }
  tasks_.runPending();
  advancing_ = false;
}

void Loop::settleLocalWork() {
  const auto timeout = std::chrono::milliseconds(static_cast<long long>(std::max(0.0, settings_.localWorkTimeoutMs)));
  if (!tasks_.settleLocalWork(timeout)) {
    log::warn("loop: local background work still running after " + std::to_string(timeout.count()) +
              " ms; the frame goes on without it");
  }
}

void Loop::pump(double realNowMs) {
  if (!std::isfinite(realNowMs)) return;
  if (!lastReal_) {
    lastReal_ = realNowMs;
    return;
  }
  double gap = realNowMs - *lastReal_;
  lastReal_ = realNowMs;
  advance(std::clamp(gap, 0.0, settings_.maxRealtimeStepMs));
}

void Loop::runRealtimeStep() {
  using namespace std::chrono;
  auto t = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
  pump(t);
}

double Loop::msUntilNextEvent() const {
  double next = nextFrameAt();
  if (auto due = clock_.nextDue()) next = std::min(next, *due);
  return std::max(0.0, next - clock_.now());
}

}  // namespace bc

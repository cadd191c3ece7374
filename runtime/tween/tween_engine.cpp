/*
 * Keeps the running tweens in one list and advances them from step(). Both to() and countUp()
 * build a shared Tween out of channels, each a start and an end value, and hand back only a weak
 * handle. For each tween, update() derives the elapsed share from the clock, writes the channels
 * or calls onStep, and completes it at the end. A tween ends by having done set; step() takes such
 * tweens off the list once its pass is over.
 */
#include "runtime/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/log.h"

namespace bc {

// Only marks the tween, which leaves the list at the end of a later or the current step().
// Dropping the callbacks here releases what they captured without waiting for that.
void TweenHandle::kill() {
  if (auto t = tween_.lock()) {
    t->done = true;
    t->onComplete = nullptr;
    t->onStep = nullptr;
  }
}

bool TweenHandle::active() const {
  auto t = tween_.lock();
  return t && !t->done;
}

namespace {

// Zero tells update() to finish at the next step. The negated comparison also catches NaN, and an
// infinite length is treated the same way.
double durationMs(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
  return seconds * 1000;
}

int truncToInt(double v) {
  // A count-up beyond the range of int shows the nearest end rather than wrapping.
  if (std::isnan(v)) return 0;
  // The clamp must come before the cast, because converting a double outside the range of int is
  // undefined behaviour.
  v = std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(std::trunc(v));
}

bool conflicts(Prop a, Prop b) {
  // The vertical-axis angle is shown through scaleX, so the two cannot run at once.
  auto norm = [](Prop p) { return p == Prop::RotationY ? Prop::ScaleX : p; };
  return norm(a) == norm(b);
}

bool alive(const detail::Tween& t) {
  if (!ownerAlive(t.owner)) return false;
  // A count-up depends on its owner alone. The flag is needed because an empty weak pointer
  // reports expired() just as a lost target does.
  if (!t.hasTarget) return true;
  return !t.target.expired() && ownerAlive(t.targetOwner);
}

}  // namespace

TweenEngine::TweenEngine(const Clock& clock) : clock_(clock) {}

double TweenEngine::read(DisplayObject& target, Prop prop) const {
  switch (prop) {
    case Prop::X: return target.x();
    case Prop::Y: return target.y();
    case Prop::ScaleX: return target.scaleX();
    case Prop::ScaleY: return target.scaleY();
    case Prop::Alpha: return target.alpha();
    case Prop::Rotation: return target.rotation();
    // The angle cannot be recovered from scaleX, since 60 and -60 degrees both give 0.5, so the
    // last one written is looked up instead.
    case Prop::RotationY: {
      auto it = angles_.find(target.weak_from_this());
      return it == angles_.end() ? 0.0 : it->second;
    }
    case Prop::Visible: return target.visible() ? 1 : 0;
  }
  return 0;
}

void TweenEngine::write(DisplayObject& target, Prop prop, double value) {
  switch (prop) {
    case Prop::X: target.setX(value); break;
    case Prop::Y: target.setY(value); break;
    case Prop::ScaleX: target.setScaleX(value); break;
    case Prop::ScaleY: target.setScaleY(value); break;
    case Prop::Alpha: target.setAlpha(value); break;
    case Prop::Rotation: target.setRotation(value); break;
    case Prop::RotationY:
      angles_[target.weak_from_this()] = value;
      target.setScaleX(std::cos(value * std::numbers::pi / 180));
      break;
    case Prop::Visible: target.setVisible(value != 0); break;
  }
}

// Strips the conflicting channels from older tweens of the target: a new x tween leaves an older x
// and y tween moving only y. A tween left with no channels stays listed, so its completion still
// comes on time.
void TweenEngine::takeOver(const DisplayObjectPtr& target, const std::vector<detail::Channel>& channels,
                           bool setsVisible) {
  for (auto& t : tweens_) {
    if (t->done || !t->hasTarget || t->target.lock() != target) continue;
    std::erase_if(t->channels, [&](const detail::Channel& old) {
      return std::any_of(channels.begin(), channels.end(),
                         [&](const detail::Channel& c) { return conflicts(c.prop, old.prop); });
    });
    // Otherwise the older tween would hide, at its own end, an object whose visibility the new
    // tween now decides.
    if (setsVisible) t->hideAtEnd = false;
  }
}

TweenHandle TweenEngine::to(const DisplayObjectPtr& target, double seconds, const TweenProps& props,
                            Ease ease, std::function<void()> onComplete, Owner owner) {
  if (!target) {
    log::warn("tween: no target; nothing moves and no completion follows");
    return {};
  }
  auto t = std::make_shared<detail::Tween>();
  t->target = target;
  t->hasTarget = true;
  t->targetOwner = target->owner();
  t->owner = std::move(owner);
  t->startMs = clock_.now();
  t->durationMs = durationMs(seconds);
  t->ease = ease;
  t->onComplete = std::move(onComplete);

  bool setsVisible = false;
  bool showNow = false;
  for (const auto& pv : props) {
    if (!std::isfinite(pv.value)) {
      log::warn("tween: a target value is not a number; that property stays as it is");
      continue;
    }
    if (pv.prop == Prop::Visible) {
      setsVisible = true;
      showNow = pv.value != 0;
      t->hideAtEnd = pv.value == 0;
      continue;
    }
    // With x given as 10 and then as 20, one channel remains and it ends at 20.
    std::erase_if(t->channels, [&](const detail::Channel& c) { return c.prop == pv.prop; });
    // The start is the value at this moment, so a tween that replaces a running one carries on
    // from where that one had got to.
    t->channels.push_back({pv.prop, read(*target, pv.prop), pv.value});
  }
  // Must run before the new tween joins the list, or it would strip its own channels.
  takeOver(target, t->channels, setsVisible);
  if (showNow) target->setVisible(true);
  tweens_.push_back(t);
  return TweenHandle(t);
}

TweenHandle TweenEngine::countUp(double from, double to, double seconds, std::function<void(int)> onStep,
                                 std::function<void()> onDone, Owner owner) {
  auto t = std::make_shared<detail::Tween>();
  t->owner = std::move(owner);
  t->startMs = clock_.now();
  t->durationMs = durationMs(seconds);
  t->ease = Ease::Linear;
  // The start is repaired first because the end may copy it: from 5 to infinity becomes a count
  // that stays at 5.
  if (!std::isfinite(from)) from = 0;
  if (!std::isfinite(to)) to = from;
  t->channels.push_back({Prop::X, from, to});  // the prop is unused: a count-up has no target
  t->onStep = std::move(onStep);
  t->onComplete = std::move(onDone);
  tweens_.push_back(t);
  return TweenHandle(t);
}

void TweenEngine::killTweensOf(const DisplayObjectPtr& target) {
  if (!target) return;
  // Tweens are marked and not erased, so a callback can call this while step() is running.
  for (auto& t : tweens_) {
    if (t->hasTarget && t->target.lock() == target) TweenHandle(t).kill();
  }
}

std::size_t TweenEngine::activeCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                [](const auto& t) { return !t->done && alive(*t); }));
}

double TweenEngine::rotationY(const DisplayObjectPtr& target) const {
  if (!target) return 0;
  return read(*target, Prop::RotationY);
}

void TweenEngine::setRotationY(const DisplayObjectPtr& target, double degrees) {
  if (!target || !std::isfinite(degrees)) return;
  write(*target, Prop::RotationY, degrees);
}

void TweenEngine::update(detail::Tween& t, double now) {
  if (!alive(t)) {
    t.done = true;  // ends silently: whatever it would have reached is gone
    return;
  }
  // For a tween made at 1000 ms and lasting 500 ms, the share is 0.5 at 1250 ms; at 1510 ms it is
  // 1.02, which counts as finished and lands on the end value. A zero length skips the division.
  double share = t.durationMs > 0 ? (now - t.startMs) / t.durationMs : 1;
  bool finished = share >= 1;
  double e = finished ? 1 : applyEase(t.ease, share);

  if (t.hasTarget) {
    auto target = t.target.lock();
    if (!target) {
      t.done = true;
      return;
    }
    for (const auto& c : t.channels) write(*target, c.prop, c.from + (c.to - c.from) * e);
    if (finished && t.hideAtEnd) target->setVisible(false);
  } else if (t.onStep) {
    const auto& c = t.channels.front();
    // Copied first: the step may kill this count-up, which clears the callback.
    auto onStep = t.onStep;
    // The last step passes the end value itself, because a sum rounded to just under a whole
    // number would lose one when truncated.
    onStep(truncToInt(finished ? c.to : c.from + (c.to - c.from) * e));
  }
  // The step callback may have killed the count-up, in which case no completion may follow.
  if (!finished || t.done) return;
  // Marked done before the completion runs, so its handle already reads as inactive there. Owner
  // and target are checked once more because the writes or the step callback may have ended them.
  t.done = true;
  auto onComplete = std::move(t.onComplete);
  t.onComplete = nullptr;
  if (onComplete && alive(t)) onComplete();
}

void TweenEngine::step() {
  // Angles of objects that are gone are forgotten here, once per frame.
  std::erase_if(angles_, [](const auto& kv) { return kv.first.expired(); });
  // One reading serves the whole pass, so tweens with equal start and length stay together.
  double now = clock_.now();
  // Tweens made by a completion start moving at the next frame.
  auto batch = tweens_;
  // Walks the copy, because a callback may add to tweens_ and invalidate its iterators. Testing
  // done for each tween skips those that an earlier callback in this pass has killed.
  for (auto& t : batch) {
    if (!t->done) update(*t, now);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

}  // namespace bc

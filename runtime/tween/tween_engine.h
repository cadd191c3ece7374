// Tweens and count-ups, advanced once per frame by the loop.
//
// A tween moves some properties of one display object from the values they have when it is made
// to the given end values over the given seconds, along an easing curve. Values follow the loop's
// time, not a count of frames, so a tween of 0.5 s ends on the first frame at or after 0.5 s.
// The target is held weakly: a tween whose target is gone, or whose target or owner has ended,
// stops silently (no completion). A new tween of a target takes over the properties it shares
// with older tweens of that target; the older ones keep the rest and still complete.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/clock/clock.h"
#include "runtime/display/display_object.h"
#include "runtime/lifetime.h"
#include "runtime/tween/easing.h"
#include "runtime/tween/tween.h"

namespace bc {

namespace detail {

struct Channel {
  Prop prop;
  double from;
  double to;
};

struct Tween {
  std::weak_ptr<DisplayObject> target;
  bool hasTarget = false;
  Owner targetOwner;  // the target's own lifetime
  Owner owner;        // whoever made the tween
  double startMs = 0;
  double durationMs = 0;
  Ease ease = Ease::Default;
  std::vector<Channel> channels;
  bool hideAtEnd = false;
  std::function<void()> onComplete;
  std::function<void(int)> onStep;  // count-ups only
  bool done = false;
};

}  // namespace detail

class TweenEngine {
 public:
  explicit TweenEngine(const Clock& clock);
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Tweens `target` to `props` over `seconds` (0, negative or NaN: ends at the next frame).
  // `onComplete` runs once, on the frame the end values are reached, unless the tween was killed
  // or its target or `owner` ended. The target's own owner always applies as well.
  TweenHandle to(const DisplayObjectPtr& target, double seconds, const TweenProps& props,
                 Ease ease = Ease::Default, std::function<void()> onComplete = {}, Owner owner = {});

  // Counts from `from` to `to` in `seconds` along a straight line; every frame calls
  // `onStep` with the value so far, its fraction cut off (the last step gives `to`), and
  // `onDone` follows the last step.
  TweenHandle countUp(double from, double to, double seconds, std::function<void(int)> onStep,
                      std::function<void()> onDone, Owner owner);

  // Kills every tween of `target` (no completions).
  void killTweensOf(const DisplayObjectPtr& target);
  std::size_t activeCount() const;

  // The angle about the vertical axis last given to `target` (0 if never), and setting it at once
  // (scaleX becomes the cosine).
  double rotationY(const DisplayObjectPtr& target) const;
  void setRotationY(const DisplayObjectPtr& target, double degrees);

  // Moves every tween to the clock's time; the loop calls this once per frame.
  void step();

 private:
  double read(DisplayObject& target, Prop prop) const;
  void write(DisplayObject& target, Prop prop, double value);
  void update(detail::Tween& tween, double now);
  void takeOver(const DisplayObjectPtr& target, const std::vector<detail::Channel>& channels,
                bool setsVisible);

  const Clock& clock_;
  std::vector<std::shared_ptr<detail::Tween>> tweens_;
  std::map<std::weak_ptr<DisplayObject>, double, std::owner_less<std::weak_ptr<DisplayObject>>> angles_;
};

}  // namespace bc

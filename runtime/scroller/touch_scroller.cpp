#include "runtime/scroller/touch_scroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bc {

namespace {

// Movements older than this at the release say nothing about the speed of the throw.
constexpr double kVelocityWindowMs = 100;
// Past an end the content follows the finger at half speed, and never by more than half the
// visible size, so it is plain that it will come back.
constexpr double kPullFactor = 0.5;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

ScrollerSettings DefaultScrollerSettings() { return ScrollerSettings{}; }

TouchScroller::TouchScroller(Loop& loop, ScrollerSettings settings) : loop_(loop), settings_(settings) {}

void TouchScroller::setSettings(const ScrollerSettings& settings) { settings_ = settings; }

void TouchScroller::setBounds(double width, double height) {
  settings_.boundsWidth = width;
  settings_.boundsHeight = height;
}

void TouchScroller::setContent(const DisplayObjectPtr& content, std::function<double()> contentSize) {
  stop();
  dragging_ = false;
  moved_ = false;
  samples_.clear();
  content_ = content;
  contentOwner_ = content ? content->owner() : Owner{};
  contentSize_ = std::move(contentSize);
  if (!content) return;
  origin_ = position();
  double pct = settings_.axis == ScrollAxis::Vertical ? settings_.startPercentV : settings_.startPercentH;
  pct = std::clamp(finiteOr(pct, 0), 0.0, 100.0);
  setPosition(origin_ + (endPosition() - origin_) * pct / 100);
}

bool TouchScroller::contentAlive() const { return !content_.expired() && ownerAlive(contentOwner_); }

double TouchScroller::along(double stageX, double stageY) const {
  return settings_.axis == ScrollAxis::Vertical ? stageY : stageX;
}

double TouchScroller::viewportSize() const {
  double v = settings_.axis == ScrollAxis::Vertical ? settings_.boundsHeight : settings_.boundsWidth;
  return std::max(0.0, finiteOr(v, 0));
}

double TouchScroller::position() const {
  auto c = content_.lock();
  if (!c) return origin_;
  return settings_.axis == ScrollAxis::Vertical ? c->y() : c->x();
}

void TouchScroller::setPosition(double pos) {
  auto c = content_.lock();
  if (!c) return;
  if (settings_.axis == ScrollAxis::Vertical) {
    c->setY(pos);
  } else {
    c->setX(pos);
  }
}

double TouchScroller::endPosition() const {
  double size = contentSize_ ? finiteOr(contentSize_(), 0) : 0;
  return origin_ - std::max(0.0, size - viewportSize());
}

double TouchScroller::clampToRange(double pos) const { return std::clamp(pos, endPosition(), origin_); }

void TouchScroller::press(double stageX, double stageY) {
  if (!contentAlive()) return;
  double at = along(stageX, stageY);
  if (!std::isfinite(at)) return;
  stop();
  dragging_ = true;
  holdPassed_ = false;
  moved_ = false;
  pressAt_ = at;
  pressPos_ = position();
  samples_.clear();
  samples_.push_back({loop_.now(), at});
}

void TouchScroller::move(double stageX, double stageY) {
  if (!dragging_) return;
  if (!contentAlive()) {
    dragging_ = false;
    return;
  }
  double at = along(stageX, stageY);
  if (!std::isfinite(at)) return;
  double delta = at - pressAt_;
  double hold = std::max(0.0, finiteOr(settings_.holdAreaPx, 0));
  if (!holdPassed_) {
    if (std::abs(delta) < hold) return;
    holdPassed_ = true;
  }
  // The content follows from the point where the pointer left the hold area, without a jump.
  double pos = pressPos_ + delta - std::copysign(hold, delta);
  double lo = endPosition();
  double hi = origin_;
  if (settings_.stickTouch) {
    pos = std::clamp(pos, lo, hi);
  } else {
    double limit = viewportSize() / 2;
    if (pos > hi) pos = hi + std::min((pos - hi) * kPullFactor, limit);
    if (pos < lo) pos = lo - std::min((lo - pos) * kPullFactor, limit);
  }
  if (pos != position()) {
    setPosition(pos);
    moved_ = true;
  }
  double now = loop_.now();
  samples_.push_back({now, at});
  while (samples_.size() > 2 && samples_.front().timeMs < now - kVelocityWindowMs) samples_.pop_front();
}

void TouchScroller::release() {
  if (!dragging_) return;
  dragging_ = false;
  if (!contentAlive()) return;
  double now = loop_.now();
  double pos = position();
  // The speed of the finger, not of the content: content pulled past an end or brought back
  // into shrunken bounds moves at other speeds than the throw.
  double velocity = 0;  // pixels per ms
  if (!samples_.empty() && samples_.back().timeMs >= now - kVelocityWindowMs) {
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    if (last.timeMs > first.timeMs) velocity = (last.pointer - first.pointer) / (last.timeMs - first.timeMs);
  }
  samples_.clear();
  double ms = std::max(0.0, finiteOr(settings_.durationSeconds, 0)) * 1000;
  // The glide starts at the speed of the finger: the curve's opening slope times the distance
  // over the duration. Curves that start flat are treated as straight ones.
  double slope = applyEase(settings_.ease, 0.01) / 0.01;
  if (slope < 0.5) slope = 1;
  glideTo(clampToRange(pos + velocity * ms / slope));
}

void TouchScroller::glideTo(double target) {
  double pos = position();
  double ms = std::max(0.0, finiteOr(settings_.durationSeconds, 0)) * 1000;
  if (target == pos) return;
  if (ms <= 0) {
    setPosition(target);
    return;
  }
  glideFrom_ = pos;
  glideTo_ = target;
  glideStart_ = loop_.now();
  glideMs_ = ms;
  if (!glideHook_.valid())
    glideHook_ = loop_.addFrameHook([this] { glideStep(); }, lifetime_.owner(), FrameOrder::kScrollers);
}

void TouchScroller::glideStep() {
  if (!contentAlive()) {
    stop();
    return;
  }
  double share = (loop_.now() - glideStart_) / glideMs_;
  if (share < 1) {
    setPosition(glideFrom_ + (glideTo_ - glideFrom_) * applyEase(settings_.ease, share));
    return;
  }
  setPosition(glideTo_);
  stop();
  // The content may have changed size during the glide; it still comes to rest within bounds.
  double settled = clampToRange(position());
  if (settled != position()) glideTo(settled);
}

void TouchScroller::stop() {
  if (!glideHook_.valid()) return;
  loop_.removeFrameHook(glideHook_);
  glideHook_ = {};
}

}  // namespace bc

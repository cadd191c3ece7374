#include "runtime/clock/clock.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

double saneDelay(double ms) {
  // NaN and negative delays come from broken data; they run as soon as a timer may.
  if (!(ms >= Clock::kMinDelayMs)) return Clock::kMinDelayMs;
  return ms;
}

}  // namespace

Clock::Clock() : wall_([this] { return now_; }) {}

TimerId Clock::setTimeout(double ms, std::function<void()> fn, Owner owner) {
  return add(ms, 0, std::move(fn), std::move(owner));
}

TimerId Clock::setInterval(double ms, std::function<void()> fn, Owner owner) {
  return add(ms, saneDelay(ms), std::move(fn), std::move(owner));
}

TimerId Clock::add(double ms, double interval, std::function<void()> fn, Owner owner) {
  if (!fn) return {};
  std::uint64_t id = nextId_++;
  Key key{now_ + saneDelay(ms), nextSeq_++};
  queue_.emplace(key, Timer{id, interval, std::make_shared<std::function<void()>>(std::move(fn)),
                            std::move(owner)});
  byId_.emplace(id, key);
  return TimerId{id};
}

void Clock::cancel(TimerId id) {
  auto it = byId_.find(id.value);
  if (it == byId_.end()) return;
  queue_.erase(it->second);
  byId_.erase(it);
}

bool Clock::pending(TimerId id) const { return byId_.count(id.value) != 0; }

std::optional<double> Clock::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.due;
}

void Clock::runUntil(double t) {
  while (!queue_.empty() && queue_.begin()->first.due <= t) {
    auto node = queue_.extract(queue_.begin());
    Key key = node.key();
    Timer& timer = node.mapped();
    now_ = std::max(now_, key.due);
    if (!ownerAlive(timer.owner)) {
      byId_.erase(timer.id);
      continue;
    }
    auto fn = timer.fn;  // kept alive even if the timer cancels itself while running
    if (timer.interval > 0) {
      // Re-armed before it runs, so the callback can cancel it like any other pending timer.
      Key next{key.due + timer.interval, nextSeq_++};
      byId_[timer.id] = next;
      node.key() = next;
      queue_.insert(std::move(node));
    } else {
      byId_.erase(timer.id);
    }
    (*fn)();
  }
  now_ = std::max(now_, t);
}

}  // namespace bc

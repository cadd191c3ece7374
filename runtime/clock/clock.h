// Time of the loop and its timers.
//
// The clock reads milliseconds since the loop started. It never moves by itself: the loop moves it
// (by `advance` on virtual time, or towards the real time in the window), and timers fire as it
// passes their due time. Timers fire in time order; two timers due at the same instant fire in the
// order they were set. A timer is reached only through its `TimerId`, which goes stale safely:
// cancelling a timer twice, after it fired or after its owner ended does nothing.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "runtime/clock/wall_clock.h"
#include "runtime/lifetime.h"

namespace bc {

struct TimerId {
  std::uint64_t value = 0;  // 0: no timer
  bool valid() const { return value != 0; }
  auto operator<=>(const TimerId&) const = default;
};

class Clock {
 public:
  // Delays and intervals shorter than this run this long, so a repeating timer can never make
  // the loop fire it for ever within one instant.
  static constexpr double kMinDelayMs = 1.0;

  Clock();
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Milliseconds since the loop started.
  double now() const { return now_; }

  // The wall clock (system time unless a test has set it).
  WallClock& wall() { return wall_; }
  double wallMs() const { return wall_.ms(); }
  void setWallMs(double ms) { wall_.set(ms); }

  // Runs `fn` once, `ms` from now, unless cancelled or its owner has ended by then.
  TimerId setTimeout(double ms, std::function<void()> fn, Owner owner);
  // Runs `fn` every `ms`, first `ms` from now, until cancelled or its owner ends. The intervals
  // are measured from the previous due time, so a tick every 1000 ms does not drift.
  TimerId setInterval(double ms, std::function<void()> fn, Owner owner);
  // Harmless for a stale or empty id. A timer may cancel itself while it runs.
  void cancel(TimerId id);
  // True while the timer will still fire (its owner may still end first).
  bool pending(TimerId id) const;
  std::size_t pendingCount() const { return byId_.size(); }

  // The due time of the earliest timer, if any.
  std::optional<double> nextDue() const;

  // Fires, in time order, every timer due at or before `t` (timers set while firing included,
  // when they fall due by `t`). While a timer runs, `now()` reads its due time; afterwards `t`.
  // The clock never goes backwards: a `t` before `now()` fires nothing.
  void runUntil(double t);

 private:
  struct Key {
    double due;
    std::uint64_t seq;  // order of setting, for timers due at the same instant
    auto operator<=>(const Key&) const = default;
  };
  struct Timer {
    std::uint64_t id;
    double interval;  // 0 for a one-shot timer
    std::shared_ptr<std::function<void()>> fn;
    Owner owner;
  };

  TimerId add(double ms, double interval, std::function<void()> fn, Owner owner);

  double now_ = 0;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextId_ = 1;
  std::map<Key, Timer> queue_;
  std::unordered_map<std::uint64_t, Key> byId_;
  WallClock wall_;
};

}  // namespace bc

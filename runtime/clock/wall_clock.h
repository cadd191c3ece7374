// The wall clock: dates in milliseconds since 1970, for countdowns that must survive a restart.
//
// By default it reads the system's time. A test or the headless driver sets it to a chosen date;
// from then on it moves forward with the loop's own (virtual) time, so a one-hour countdown set
// up at a chosen date reads one hour later after the loop has advanced one hour.
#pragma once

#include <functional>
#include <optional>

namespace bc {

class WallClock {
 public:
  // `monotonicMs` is the loop's time since start; the set wall clock follows it.
  explicit WallClock(std::function<double()> monotonicMs);

  // Milliseconds since 1970-01-01 UTC.
  double ms() const;
  // From now on the wall clock reads `wallMs` and advances with the loop's time.
  void set(double wallMs);
  // Back to the system's time (the default).
  void useSystemTime();
  bool isSet() const { return setAt_.has_value(); }

 private:
  struct SetPoint {
    double wallMs;
    double monotonicMs;
  };
  std::function<double()> monotonicMs_;
  std::optional<SetPoint> setAt_;
};

}  // namespace bc

#include "runtime/clock/wall_clock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace bc {

WallClock::WallClock(std::function<double()> monotonicMs) : monotonicMs_(std::move(monotonicMs)) {}

double WallClock::ms() const {
  if (setAt_) return setAt_->wallMs + (monotonicMs_() - setAt_->monotonicMs);
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void WallClock::set(double wallMs) {
  // A date that is not a number would turn every countdown into NaN; keep the clock as it was.
  if (!std::isfinite(wallMs)) return;
  setAt_ = SetPoint{wallMs, monotonicMs_()};
}

void WallClock::useSystemTime() { setAt_.reset(); }

}  // namespace bc

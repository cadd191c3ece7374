// The clock of the mission day: 86,401 seconds counted down, one tick at once and then one every
// 1000 ms, so it reads 24:00:00 when a day begins and reaches 00:00:00 a full day after the day's
// start (`GsaveTime`, a wall-clock date in ms, kept in the game-data record).
//
// A start after a restart resumes from the wall clock: the whole seconds since `GsaveTime` are
// taken off (none when the clock was set back before it). A start that finds the day already
// over does not tick; it reports the end of the day once, however many days went by, and the
// next day then begins from that start. While the game runs, the day is counted by the ticks;
// the wall clock is read only when the clock starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "economy/economy_host.h"
#include "progress/shell_state.h"
#include "runtime/clock/clock.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"

namespace bc {

// Hours, minutes and seconds of the seconds left (`Gho`, `Gmi`, `Gse`).
struct ClockParts {
  std::int32_t Gho = 0;
  std::int32_t Gmi = 0;
  std::int32_t Gse = 0;

  bool zero() const { return Gho == 0 && Gmi == 0 && Gse == 0; }
};
ClockParts clockPartsOf(double secondsLeft);
// A part as the clock texts show it: at least two digits ("00", "07", "24").
std::string clockPartText(std::int32_t part);

class DayClock {
 public:
  static constexpr double kTickMs = 1000;

  struct Events {
    std::function<void()> onTick;     // after each tick has counted and shown the time
    std::function<void()> onDayOver;  // the day has ended; the clock is stopped
  };

  DayClock(ShellState& state, Loop& loop, EconomyHost& host, Events events);
  DayClock(const DayClock&) = delete;
  DayClock& operator=(const DayClock&) = delete;

  // Starts a new day (no `GsaveTime`), or resumes the current one, or reports it over. Any tick
  // already running is stopped first, so there is never more than one.
  void start();
  void stop();
  bool running() const { return running_; }
  // The parts taken at the last tick.
  const ClockParts& parts() const { return parts_; }

 private:
  void tick();
  void showTime();

  ShellState& state_;
  Loop& loop_;
  EconomyHost& host_;
  Events events_;
  TimerId timer_{};
  bool running_ = false;
  ClockParts parts_;
  Lifetime life_;
};

}  // namespace bc

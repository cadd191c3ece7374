// The level clock: counts the seconds played while the level is in play and shows them on the
// heads-up display as "mm:ss".
//
// One repeating tick a second (`GameMc::timerfun`) runs from the game screen's start until the
// level is taken down (`removel`, `removeAll`). The tick does nothing while the completion frame
// shows or while the shared pause flag holds the level (settings, dialogs, the background), so
// only time in play counts. The tick belongs to the engine clip: it ends with the level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/clock/clock.h"
#include "runtime/lifetime.h"

namespace bc {

class Loop;

inline constexpr double kClockTickMs = 1000;

class LevelClock {
 public:
  // Starts the tick; a clock already running is stopped first, so a second start never makes
  // the level count twice as fast.
  void start(Loop& loop, std::function<void()> tick, Owner owner);
  // Harmless when it does not run.
  void stop();
  bool running() const { return loop_ != nullptr; }

 private:
  Loop* loop_ = nullptr;
  TimerId id{};
};

// "mm:ss" with at least two digits each: 65 shows "01:05", 6000 shows "100:00".
std::string clockText(std::int32_t seconds);

}  // namespace bc

/*
 * Counts the mission day down and writes it into the clock texts. `start` works out the seconds
 * left from `GsaveTime`, then hands over to `tick`, which lowers `GtaotalRtime`, splits it into
 * `parts_`, shows them and reports to the two events. Display lookups that find nothing are passed
 * over, so the count goes on whether or not a panel is built.
 */
#include "economy/day_clock.h"

#include <cmath>

#include "economy/display_text.h"
#include "economy/record_writes.h"
#include "progress/save_keys.h"
#include "runtime/log.h"

namespace bc {

namespace {

// The mission list and the earn panel show the clock from the title frame on.
constexpr int kTitleFrame = 3;

// The hours text is tried as a direct child first and then searched for at any depth. The other
// two texts are looked up beside it, through its parent, so a nested holder works too. A null
// holder writes nothing.
void showParts(const DisplayContainer* holder, const ClockParts& parts) {
  TextField* hours = textAtPath(holder, {"Ttxt1"});
  if (!hours) {
    DisplayObject* found = findDescendant(holder, "Ttxt1");
    hours = found ? found->asTextField() : nullptr;
  }
  if (!hours) return;
  // The three texts sit side by side in one holder.
  const DisplayContainer* row = hours->parent();
  hours->setText(clockPartText(parts.Gho));
  if (TextField* minutes = textAtPath(row, {"Ttxt2"})) minutes->setText(clockPartText(parts.Gmi));
  if (TextField* seconds = textAtPath(row, {"Ttxt3"})) seconds->setText(clockPartText(parts.Gse));
}

}  // namespace

ClockParts clockPartsOf(double secondsLeft) {
  // NaN, infinite and negative input count as 0, which keeps the casts below on a real number.
  const double t = std::isfinite(secondsLeft) && secondsLeft > 0 ? std::floor(secondsLeft) : 0;
  ClockParts parts;
  // Hours are not wrapped at 24: 86400 gives 24, 0, 0, and 3725 gives 1, 2, 5.
  parts.Gho = static_cast<std::int32_t>(std::floor(t / 3600));
  parts.Gmi = static_cast<std::int32_t>(std::floor(std::fmod(t, 3600) / 60));
  parts.Gse = static_cast<std::int32_t>(std::fmod(t, 60));
  return parts;
}

std::string clockPartText(std::int32_t part) {
  return part >= 0 && part < 10 ? "0" + std::to_string(part) : std::to_string(part);
}

DayClock::DayClock(ShellState& state, Loop& loop, EconomyHost& host, Events events)
    : state_(state), loop_(loop), host_(host), events_(std::move(events)) {}

void DayClock::stop() {
  loop_.cancel(timer_);
  timer_ = {};
  running_ = false;
}

void DayClock::start() {
  stop();
  const double now = loop_.wallMs();
  if (!(state_.GsaveTime > 0)) {
    state_.GsaveTime = now;
    noteKey(state_, SaveRecord::GameData, "GsaveTime");
    if (Status s = host_.storeData1(); !s) log::warn("saving the start of the mission day: " + s.error());
    state_.GtaotalRtime = kMissionDaySeconds;
  } else {
    // A clock set back before the day's start counts as no time gone.
    const double elapsed = std::max(0.0, std::floor((now - state_.GsaveTime) / 1000));
    // With 3600 s gone this leaves 82801, and the immediate tick below shows 23:00:00.
    state_.GtaotalRtime = kMissionDaySeconds - elapsed;
    if (!(state_.GtaotalRtime > 0)) {
      if (events_.onDayOver) events_.onDayOver();
      return;
    }
  }
  // `running_` and `timer_` are set before the first tick because that tick can end the day: with
  // 1 second left it reaches zero, and `stop` must have a timer to cancel.
  running_ = true;
  timer_ = loop_.setInterval(kTickMs, [this] { tick(); }, life_.owner());
  tick();
}

void DayClock::tick() {
  state_.GtaotalRtime -= 1;
  noteKey(state_, SaveRecord::GameData, "GtaotalRtime");
  parts_ = clockPartsOf(state_.GtaotalRtime);
  showTime();
  if (events_.onTick) events_.onTick();
  // `onTick` has already run and may have stopped the clock; `running_` is then false and no end
  // of day is reported.
  if (parts_.zero() && running_) {
    stop();
    if (events_.onDayOver) events_.onDayOver();
  }
}

void DayClock::showTime() {
  if (host_.shellFrame() < kTitleFrame) return;
  if (const std::shared_ptr<MovieClip> list = host_.missionList(); list && list->currentFrame() == 1) {
    showParts(list.get(), parts_);
  }
  if (const std::shared_ptr<DisplayContainer> panel = host_.earnPanel()) {
    const DisplayObjectPtr free = childAtPath(panel.get(), {"freepanel"});
    if (free) showParts(free->asContainer(), parts_);
  }
}

}  // namespace bc

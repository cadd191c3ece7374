// The clock itself and the engine's two clock operations: `interaction` (start) and `timerfun`
// (the tick).
#include "level_engine/level_clock.h"

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace bc {

namespace {

std::string twoDigits(std::int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

// The call to stop() has to come first, because it needs the old loop and id to cancel the earlier
// timer and both are overwritten right after it.
void LevelClock::start(Loop& loop, std::function<void()> tick, Owner owner) {
  stop();
  loop_ = &loop;
  id = loop.setInterval(kClockTickMs, std::move(tick), std::move(owner));
}

// The loop pointer doubles as the running mark, so clearing it turns a second call into a no-op.
void LevelClock::stop() {
  if (loop_ == nullptr) return;
  loop_->cancel(id);
  loop_ = nullptr;
}

// Minutes are not carried into hours: 3725 seconds gives 62 and 5, shown as "62:05". A negative
// count shows as "00:00".
std::string clockText(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void GameMc::interaction() {
  LevelHost* shell = host();
  if (shell == nullptr) return;
  clock_.start(shell->loop(), [this] { timerfun(); }, owner());
  if (!save().hasSaved()) {
    if (auto* text = timeText()) text->setText("0:0");
  }
}

// The second is counted and stored before the text field is looked up, so time still adds up when
// there is no display to show it.
void GameMc::timerfun() {
  if (currentLabel() == "cong") return;
  if (objCommon && objCommon->pausevar) return;
  LevelData& state = data();
  state.timeCount += 1;
  store("timeCount", Value(state.timeCount), true);
  TextField* text = timeText();
  if (text == nullptr) return;
  text->setText(clockText(state.timeCount));
  // mcGamePlayUI can be dereferenced here because timeText() returns null without it.
  if (auto* slot = dynamic_cast<MovieClip*>(childAtPath(*mcGamePlayUI, "timeSlot"))) slot->gotoAndStop(slot->totalFrames());
}

TextField* GameMc::timeText() const {
  if (!mcGamePlayUI) return nullptr;
  return dynamic_cast<TextField*>(childAtPath(*mcGamePlayUI, "timeText"));
}

}  // namespace bc

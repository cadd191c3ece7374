/*
 * Turns a press on a hint button into the hint's picture on the engine's shared container. The
 * script on frame 1 prepares the button; after that a press runs checkToShowHint, which hands over
 * to showHint. Both work on the engine's live list of shown hints, so the test for an earlier view
 * has to come before the new number is appended.
 */
#include "level_engine/hints/hint_button.h"

#include <algorithm>

#include "level_engine/game_mc.h"
#include "level_engine/hints/hint_container.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "runtime/log.h"

namespace bc {

namespace {
constexpr std::string_view kPrefix = "mcHint_";
constexpr const char* kContainer = "mcHintContainer";
}  // namespace

// Only the two characters after the prefix are read: "mcHint_12" gives 1 * 10 + 2 = 12, and so
// would "mcHint_123". "mcHint_00" gives 0, which counts as having no number.
std::int32_t HintButton::idOf(std::string_view name) {
  if (name.size() < kPrefix.size() + 2 || name.substr(0, kPrefix.size()) != kPrefix) return 0;
  const char a = name[kPrefix.size()];
  const char b = name[kPrefix.size() + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

void HintButton::onSymbolApplied() {
  addFrameScript(1, [this] { setUp(); });
}

GameMc* HintButton::engine() const { return engineAbove(*this); }

void HintButton::setUp() {
  GameMc* level = engine();
  if (level == nullptr) {
    log::warn("hint button '" + name() + "' is not inside a level engine");
    return;
  }
  setHandCursor(true);
  addEventListener(EventType::Press, "checkToShowHint", [this](Event&) { checkToShowHint(); });
  // Every button adds the same listener: the container keeps the first.
  if (DisplayObject* container = childAtPath(*level, kContainer)) {
    // The handler captures nothing and works from the event's target, so it does not depend on the
    // button that added it still existing.
    container->addEventListener(EventType::Press, "hideHint", [](Event& e) {
      if (e.currentTarget != nullptr) hideHint(*e.currentTarget);
    });
  }
  if (auto* holder = dynamic_cast<DisplayContainer*>(childAtPath(*this, "btn_mc"))) {
    if (auto made = level->getClass("hint_mc"); made.ok()) {
      btn = made.value();
      holder->addChild(btn);
      if (DisplayObject* badge = childAtPath(*btn, "mcCoinCount")) {
        if (MovieClip* clip = badge->asMovieClip()) clip->stop();
        badge->setVisible(false);
      }
    } else {
      // Without a face the button still answers, because the press listener sits on the button
      // itself.
      log::warn("hint button: " + made.error());
    }
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
  }
  id = idOf(name());
  if (id == 0) log::warn("hint button '" + name() + "' has no hint number in its name; it shows nothing");
  if (level->configured() && level->arrShownHint) level->store("arrShownHint", Value(level->arrShownHint));
}

void HintButton::checkToShowHint() {
  GameMc* level = engine();
  if (level == nullptr || id == 0 || !level->configured()) return;
  level->playsound("arrowsnd");
  level->mcHintAdd();
  if (DisplayObject* container = childAtPath(*level, kContainer)) level->raiseToTop(container);
  if (!level->arrShownHint) level->arrShownHint = level->data().arrShownHint;
  const auto& shown = level->arrShownHint->items;
  // Must be worked out before showHint appends the id, or every first view would count as seen.
  const bool seen = std::any_of(shown.begin(), shown.end(), [this](const Value& v) { return v.toInt32() == id; });
  const bool hosted = level->objCommon && level->objCommon->isMobilePlatform;
  if (!seen && hosted) {
    if (LevelHost* shell = level->host()) shell->reduceHint();
  }
  showHint();
  // Reached even when the container has no frame for this hint.
  if (LevelScript* script = level->script()) script->hintShown(*level, id);
}

void HintButton::showHint() {
  GameMc* level = engine();
  if (level == nullptr || !level->arrShownHint) return;
  level->arrShownHint->items.push_back(Value(id));
  // A deep copy, so that later appends to the live list do not reach the stored value.
  level->store("arrShownHint", Value(level->arrShownHint).deepCopy());
  if (auto* container = dynamic_cast<MovieClip*>(childAtPath(*level, kContainer))) {
    if (id > container->totalFrames()) {
      log::warn("hint container has no picture of hint " + std::to_string(id));
      return;
    }
    container->setVisible(true);
    container->gotoAndStop(id);
  }
}

void HintButton::hideHint(DisplayObject& container) { container.setVisible(false); }

}  // namespace bc
